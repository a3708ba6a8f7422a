#pragma once
// The language of the interface: English where the locale's language is English, German
// otherwise; "--language de" or "--language en" chooses it whatever the locale.  The German
// texts are the program's own; the English ones come from the translation carried as a
// resource.

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <optional>
#include <string>
#include <string_view>

#include "base/message.h"

namespace platform {

enum class Language { German, English };

inline constexpr std::string_view kLanguageOption = "--language";

// The variables that name the locale of messages, as the environment holds them (null where
// one is not set).
struct LocaleVariables {
    const char* lcAll = nullptr;
    const char* lcMessages = nullptr;
    const char* lang = nullptr;
    const char* language = nullptr;  // GNU's list of languages, "de:en"
};

LocaleVariables LocaleVariablesOfEnvironment();

// English where the locale of messages (LC_ALL, else LC_MESSAGES, else LANG) is English, or
// where it is another language and LANGUAGE names English before German; German otherwise.
Language LanguageOfLocale(const LocaleVariables& variables);

// "de" or "en".
std::optional<Language> LanguageNamed(std::string_view name);

// The language "--language" names among the arguments, or else the locale's.  A value that is
// no language is left for the option's check to report.
Language ChosenLanguage(int argc, char** argv, const LocaleVariables& variables);

// Installs the texts of one language into the running application for as long as it lives:
// for English the program's own translation; for German the toolkit's German texts (file
// dialogs, context menus), where they are installed.
class Translations {
public:
    explicit Translations(Language language);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

private:
    QTranslator texts_;
    bool installed_ = false;
};

// The locale numbers are written in, as the interface's language has it: German "3,7",
// English "3.7".
QLocale NumberLocale();

// The message in the language of the installed translations, as UTF-8 with its literal parts
// (paths as the system's bytes) as they are.
std::string TranslatedText(const base::Message& message);

// The same as text to show.
QString TranslatedMessage(const base::Message& message);

// What is wrong with a value of --language that is no language.
base::Message UnknownLanguageMessage(std::string_view value);

// Takes "--language de" or "--language en" out of the arguments, if there; returns what is
// wrong where its value is missing or no language.
std::optional<base::Message> TakeLanguageOption(int& argc, char** argv);

}  // namespace platform
