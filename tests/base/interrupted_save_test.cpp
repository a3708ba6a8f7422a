// A signal whose default action ends the process, during a save: the temporary file goes, the
// process ends as the signal ends it, and a signal the process was started to ignore stays
// ignored.

#include "base/interrupted_save.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "base/file.h"
#include "test_support.h"
#include "tests/temporary_working_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> FolderEntries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs inChild in a child process and answers its wait status.  The child leaves no core file.
int StatusOfChild(const std::function<void()>& inChild) {
    const pid_t child = ::fork();
    if (child == 0) {
        const struct rlimit noCore { 0, 0 };
        ::setrlimit(RLIMIT_CORE, &noCore);
        inChild();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Every signal whose default action ends the process, as signal(7) lists them, but SIGKILL.
std::vector<int> TerminationSignals() {
    std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                                SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE,
                                SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                                SIGPROF, SIGIO,   SIGPWR,    SIGSYS};
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
    return signals;
}
const std::vector<int> kTerminationSignals = TerminationSignals();

// The exit status of a child whose signal has a handler already (a sanitizer's): the handler
// stays theirs, and the case says nothing.
constexpr int kHandledElsewhere = 77;

void ExitIfHandledElsewhere(int signalNumber) {
    struct sigaction current {};
    ::sigaction(signalNumber, nullptr, &current);
    if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL)
        ::_exit(kHandledElsewhere);
}

bool WasHandledElsewhere(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == kHandledElsewhere;
}

class InterruptedSaveTest : public ::testing::Test {
protected:
    TemporaryWorkingFolder working_{"magnetlinse-interrupted-save"};
};

TEST_F(InterruptedSaveTest, ARegisteredNameIsRemovedAndTheSignalEndsTheProcess) {
    for (const int signalNumber : kTerminationSignals) {
        const int status = StatusOfChild([signalNumber] {
            ExitIfHandledElsewhere(signalNumber);
            base::RemoveTemporaryFilesOnTermination();
            const int folder = ::open(".", O_PATH | O_DIRECTORY);
            WriteFile(".a.gif.x1y2z3", "part");
            // The folder's name no longer matters once it is held open.
            fs::create_directory("moved");
            const base::RegisteredTemporaryName registered(folder, ".a.gif.x1y2z3");
            ::raise(signalNumber);
        });
        if (WasHandledElsewhere(status)) continue;  // the child made nothing
        ASSERT_TRUE(WIFSIGNALED(status)) << signalNumber;
        EXPECT_EQ(WTERMSIG(status), signalNumber);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"moved"}) << signalNumber;
        fs::remove("moved");
    }
}

TEST_F(InterruptedSaveTest, ASaveEndedBySignalLeavesTheOldFileAndNothingElse) {
    WriteFile("a.gif", "old");
    for (const int signalNumber : kTerminationSignals) {
        const int status = StatusOfChild([signalNumber] {
            ExitIfHandledElsewhere(signalNumber);
            base::RemoveTemporaryFilesOnTermination();
            base::AtomicFileWriter writer("a.gif");
            const std::string part = "new frames";
            writer.Write({reinterpret_cast<const std::uint8_t*>(part.data()), part.size()});
            ::raise(signalNumber);
        });
        if (WasHandledElsewhere(status)) continue;
        ASSERT_TRUE(WIFSIGNALED(status)) << signalNumber;
        EXPECT_EQ(WTERMSIG(status), signalNumber);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"a.gif"}) << signalNumber;
        EXPECT_EQ(ReadFile("a.gif"), "old");
    }
}

TEST_F(InterruptedSaveTest, AnIgnoredSignalStaysIgnored) {
    const int status = StatusOfChild([] {
        ::signal(SIGHUP, SIG_IGN);
        base::RemoveTemporaryFilesOnTermination();
        ::raise(SIGHUP);
        ::_exit(7);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
