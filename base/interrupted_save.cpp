#include "base/interrupted_save.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace base {

namespace {

// Read by the signal handler, which may only use lock-free atomics and plain memory: a slot's
// name is written before its folder is published.
struct Slot {
    std::atomic<bool> taken{false};
    std::atomic<int> folder{-1};
    char name[NAME_MAX + 1] = {};
};

constexpr int kSlots = 16;
std::array<Slot, kSlots> slots;

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// Every signal whose default action ends the process, but SIGKILL, which cannot be caught;
// the real-time signals too, which are only known at run time.
constexpr int kTerminationSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                                       SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE,
                                       SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                                       SIGPROF, SIGIO,   SIGPWR,    SIGSYS};

template <class Each>
void ForEachTerminationSignal(const Each& each) {
    for (const int signalNumber : kTerminationSignals) each(signalNumber);
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) each(signalNumber);
}

void RemoveRegisteredNames(int signalNumber) {
    const int savedErrno = errno;
    for (Slot& slot : slots) {
        const int folder = slot.folder.load(std::memory_order_acquire);
        if (folder >= 0) ::unlinkat(folder, slot.name, 0);
    }
    errno = savedErrno;
    // Blocked while this handler runs, the signal is delivered again, with its default action,
    // as soon as the handler returns.
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

}  // namespace

void RemoveTemporaryFilesOnTermination() {
    struct sigaction action {};
    action.sa_handler = RemoveRegisteredNames;
    sigemptyset(&action.sa_mask);
    ForEachTerminationSignal([&](int signalNumber) { sigaddset(&action.sa_mask, signalNumber); });
    ForEachTerminationSignal([&](int signalNumber) {
        // An ignored signal stays ignored, and a handler of someone else's (a sanitizer's,
        // a debugger's) stays theirs.
        struct sigaction previous {};
        if (::sigaction(signalNumber, nullptr, &previous) != 0 ||
            (previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL)
            return;
        ::sigaction(signalNumber, &action, nullptr);
    });
}

RegisteredTemporaryName::RegisteredTemporaryName(int folderFd, const std::string& name) {
    if (name.size() > NAME_MAX) return;
    for (int i = 0; i < kSlots; ++i) {
        if (slots[i].taken.exchange(true)) continue;
        std::memcpy(slots[i].name, name.c_str(), name.size() + 1);
        slots[i].folder.store(folderFd, std::memory_order_release);
        slot_ = i;
        return;
    }
}

RegisteredTemporaryName::~RegisteredTemporaryName() {
    if (slot_ < 0) return;
    slots[slot_].folder.store(-1, std::memory_order_release);
    slots[slot_].taken.store(false);
}

}  // namespace base
