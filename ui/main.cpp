#include <cstdio>

#include "platform/application.h"
#include "platform/cache_folder.h"
#include "base/errors.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
    // Before the window exists, so that the table file is written in the cache folder.
    if (platform::TakeOption(argc, argv, platform::kCacheFolderOption)) {
        try {
            platform::EnterCacheFolder();
        } catch (const base::Error& error) {
            std::fprintf(stderr, "magnetlinse: %s\n", error.what());
            return 1;
        }
    }
    platform::Application app(argc, argv);
    TForm1 form;  // its creation handler runs here
    form.show();
    return app.exec();
}
