#include <QFile>
#include <QString>
#include <cstdio>
#include <optional>

#include "base/errors.h"
#include "base/interrupted_save.h"
#include "platform/application.h"
#include "platform/cache_folder.h"
#include "ui/form1.h"
#include "ui/lens_table.h"
#include "ui/remembered_settings.h"
#include "ui/scene_sharing.h"

int main(int argc, char** argv) {
    const platform::Language language =
        platform::ChosenLanguage(argc, argv, platform::LocaleVariablesOfEnvironment());
    const std::optional<base::Message> languageFailure = platform::TakeLanguageOption(argc, argv);
    // Before the window exists, so that the table file is written in the cache folder.  Where
    // that folder cannot be used, the window starts all the same and says why, as it does when
    // the table file cannot be written.
    std::optional<base::Error> cacheFolderFailure;
    if (platform::TakeOption(argc, argv, platform::kCacheFolderOption)) {
        try {
            platform::EnterCacheFolder();
        } catch (const base::Error& error) {
            cacheFolderFailure = error;
        }
    }
    platform::Application app(argc, argv, language);
    base::RemoveTemporaryFilesOnTermination();
    if (languageFailure) {
        std::fprintf(stderr, "magnetlinse: %s\n",
                     platform::TranslatedMessage(*languageFailure).toLocal8Bit().constData());
        return 2;
    }
    TForm1 form([&]() -> lens::TLensTable {
        if (cacheFolderFailure) throw *cacheFolderFailure;
        return LoadLensTable();
    });  // its creation handler runs here
    if (auto store = RememberedSettings::ProgramStore()) form.RememberSettings(std::move(store));
    form.show();
    // "magnetlinse FILE.magnetlinse": the window starts as usual, with the lens set as the scene
    // says; a file that is no scene is said so, and the window starts as without it.
    if (argc > 1 && SceneSharing::IsSceneFile(QString::fromLocal8Bit(argv[1]))) {
        const QString scene = QFile::decodeName(argv[1]);
        platform::RunHandler([&] { form.sceneSharing->StartWithScene(scene); });
    }
    return app.exec();
}
