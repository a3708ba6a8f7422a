/*
 * Chooses the interface language and translates the program's messages. The choice is made from
 * --language first, then from the locale variables as gettext reads them; Translations installs
 * the matching Qt translator, and TranslatedText fills a message's places with its arguments, each
 * translated first.
 */
#include "platform/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {

namespace {

// Null and empty both count as unset.
bool IsSet(const char* value) { return value && *value; }

// The language part of a locale name: "en" of "en_US.UTF-8", "de" of "de_DE@euro".
std::string_view LanguagePart(std::string_view locale) {
    // Cut at the first of "_", "." and "@": "C.UTF-8" gives "C".
    return locale.substr(0, locale.find_first_of("_.@"));
}

// Walks a colon-separated list and returns its first language that is known: "fr:en_GB:de" skips
// fr and returns English. Empty entries are skipped.
std::optional<Language> FirstKnownLanguage(std::string_view list) {
    while (!list.empty()) {
        const auto colon = list.find(':');
        if (const auto language = LanguageNamed(LanguagePart(list.substr(0, colon))))
            return language;
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

}  // namespace

LocaleVariables LocaleVariablesOfEnvironment() {
    return {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"),
            std::getenv("LANGUAGE")};
}

Language LanguageOfLocale(const LocaleVariables& variables) {
    // The usual order: LC_ALL, then LC_MESSAGES, then LANG, each taken only if set.
    const char* locale = IsSet(variables.lcAll)        ? variables.lcAll
                         : IsSet(variables.lcMessages) ? variables.lcMessages
                                                       : variables.lang;
    if (!IsSet(locale)) return Language::German;
    const std::string_view language = LanguagePart(locale);
    // As gettext does, the C locale keeps the program's own texts whatever LANGUAGE says.
    if (language == "C" || language == "POSIX") return Language::German;
    // LANGUAGE is looked at only when some locale is set and it is not C: LANG=de_DE.UTF-8 with
    // LANGUAGE=en gives English.
    if (IsSet(variables.language))
        if (const auto listed = FirstKnownLanguage(variables.language)) return *listed;
    // Without a known LANGUAGE, only an "en" locale gives English; fr_FR, for one, gives German.
    return language == "en" ? Language::English : Language::German;
}

std::optional<Language> LanguageNamed(std::string_view name) {
    if (name == "de") return Language::German;
    if (name == "en") return Language::English;
    return std::nullopt;
}

Language ChosenLanguage(int argc, char** argv, const LocaleVariables& variables) {
    // i + 1 < argc keeps the value within argv; an unknown value is passed over and the search
    // goes on, so the first known value wins and the locale is the fallback.
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == kLanguageOption)
            if (const auto named = LanguageNamed(argv[i + 1])) return *named;
    return LanguageOfLocale(variables);
}

Translations::Translations(Language language) {
    // English loads the program's own translation; German, the language of the texts in the
    // source, loads only Qt's qtbase translations from Qt's translations folder.
    installed_ =
        language == Language::English
            ? texts_.load(QStringLiteral(":/i18n/magnetlinse_en.qm"))
            : texts_.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // installed_ is true only when both loading and installing succeeded, so the destructor
    // removes only a translator that was installed.
    if (installed_) installed_ = QCoreApplication::installTranslator(&texts_);
}

Translations::~Translations() {
    if (installed_) QCoreApplication::removeTranslator(&texts_);
}

QLocale NumberLocale() {
    //: The locale whose decimal separator the numbers shown take.
    return QLocale(QCoreApplication::translate("platform", "de_DE"));
}

std::string TranslatedText(const base::Message& message) {
    // A decimal literal holds a comma as its separator; it is replaced with the chosen locale's
    // decimal point.
    if (message.isDecimal())
        return QString::fromStdString(message.literal())
            .replace(QLatin1Char(','), NumberLocale().decimalPoint())
            .toStdString();
    if (message.isLiteral()) return message.literal();
    std::vector<std::string> arguments;
    arguments.reserve(message.arguments().size());
    // Arguments are translated one by one, nested messages included, before the translated
    // format's places are filled.
    for (const base::Message& argument : message.arguments())
        arguments.push_back(TranslatedText(argument));
    const QString format =
        QCoreApplication::translate(message.text().context, message.text().german);
    return base::FillPlaces(format.toStdString(), arguments);
}

QString TranslatedMessage(const base::Message& message) {
    return QString::fromUtf8(TranslatedText(message));
}

base::Message UnknownLanguageMessage(std::string_view value) {
    return base::Message(
        GERMAN_TEXT("platform", "--language: die Sprache ist de oder en, nicht \"%1\""),
        {base::Literal(std::string(value))});
}

std::optional<base::Message> TakeLanguageOption(int& argc, char** argv) {
    char** end = argv + argc;
    char** found = std::find_if(argv + 1, end, [](const char* a) { return a == kLanguageOption; });
    if (found == end) return std::nullopt;
    // A missing value leaves argv untouched and returns the message.
    if (found + 1 == end)
        return base::Message(GERMAN_TEXT("platform", "Der Option %1 fehlt ihr Wert %2"),
                             {base::Literal(std::string(kLanguageOption)), base::Literal("de|en")});
    const std::string value = found[1];
    // E.g. {prog, "--language", "xx", null} with argc 3 becomes {prog, null} with argc 1, and the
    // message for "xx" is returned after the removal.
    std::copy(found + 2, end + 1, found);  // argv[argc] is the null pointer; it moves too
    argc -= 2;
    if (!LanguageNamed(value)) return UnknownLanguageMessage(value);
    return std::nullopt;
}

}  // namespace platform
