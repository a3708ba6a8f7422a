// The main of the test programs that need the application object.  It is made only when the
// tests run, not when they are listed, so listing needs no display.  The tests run in a
// temporary folder of their own, so that the window's "daten" lands there.

#include <gtest/gtest.h>

#include <memory>

#include "platform/application.h"
#include "tests/temporary_working_folder.h"

namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
    ApplicationEnvironment(int argc, char** argv) : argc_(argc), argv_(argv) {}
    void SetUp() override {
        folder_ = std::make_unique<TemporaryWorkingFolder>("magnetlinse-tests");
        app_ = std::make_unique<platform::Application>(argc_, argv_);
    }
    void TearDown() override {
        app_.reset();
        folder_.reset();
    }

private:
    int argc_;
    char** argv_;
    std::unique_ptr<TemporaryWorkingFolder> folder_;
    std::unique_ptr<platform::Application> app_;
};

}  // namespace

// LeakSanitizer's check at exit reads the dynamic thread-local storage of every module, and on
// this system's C library it can find a stale entry left by a plug-in the toolkit loaded and
// unloaded, and crash after all tests have passed.  Without following __tls_get_addr it reads
// no such entry; leaks are found as before.  The sanitizer runtime calls this when it starts.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}
