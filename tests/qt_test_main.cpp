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

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}
