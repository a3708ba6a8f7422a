#pragma once
// A save interrupted by a signal whose default action ends the process (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGPIPE, the real-time signals, ...; all but SIGKILL)
// leaves no temporary file behind: while a temporary file has a name, that name is registered
// with the folder it was made in, and the handlers remove every registered name before the
// process ends as the signal would end it.

#include <string>

namespace base {

// Installs the handlers for those signals that have their default action now; a signal the
// process was started to ignore (nohup) stays ignored, and one handled already keeps its
// handler.  Each handler removes the registered names, then restores the
// default action and raises the signal again, so that the exit status is the usual one.
void RemoveTemporaryFilesOnTermination();

// A name in a folder, held open as folderFd, registered for removal on those signals as long
// as this object lives.  folderFd must stay open meanwhile.  Registers nothing when all of the
// few places are taken (more saves at once than the program makes).
class RegisteredTemporaryName {
public:
    RegisteredTemporaryName(int folderFd, const std::string& name);
    ~RegisteredTemporaryName();
    RegisteredTemporaryName(const RegisteredTemporaryName&) = delete;
    RegisteredTemporaryName& operator=(const RegisteredTemporaryName&) = delete;

private:
    int slot_ = -1;
};

}  // namespace base
