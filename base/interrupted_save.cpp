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

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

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
    for (const int signalNumber : kTerminationSignals) {
        struct sigaction previous {};
        if (::sigaction(signalNumber, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = RemoveRegisteredNames;
        sigemptyset(&action.sa_mask);
        for (const int other : kTerminationSignals) sigaddset(&action.sa_mask, other);
        ::sigaction(signalNumber, &action, nullptr);
    }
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
