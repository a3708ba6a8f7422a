// The language of the interface: chosen by the locale or by --language; messages of the
// program's own exceptions shown in it, and in German exactly as they were.

#include "platform/language.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/message.h"
#include "platform/error_box.h"

namespace {

using platform::Language;

// The four locale variables as read from the environment; nullptr stands for an unset variable.
struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
    Language expected;
};

// By these cases LC_ALL wins over LC_MESSAGES and that over LANG, and empty values count as unset.
// Only the language code en, alone or with a territory, encoding or modifier, gives English; eng,
// fr, C, POSIX and no locale at all give German.
TEST(LanguageTest, FollowsTheLocaleOfMessages) {
    const LocaleCase cases[] = {
        {nullptr, nullptr, "en_US.UTF-8", nullptr, Language::English},
        {nullptr, nullptr, "en_GB", nullptr, Language::English},
        {nullptr, nullptr, "en", nullptr, Language::English},
        {"en_US.UTF-8", nullptr, "de_DE.UTF-8", nullptr, Language::English},
        {nullptr, "en_US.UTF-8", "de_DE.UTF-8", nullptr, Language::English},
        {"", "", "en_IE.UTF-8@euro", "", Language::English},
        {nullptr, nullptr, "de_DE.UTF-8", nullptr, Language::German},
        {"de_AT.UTF-8", "en_US.UTF-8", "en_US.UTF-8", nullptr, Language::German},
        {nullptr, nullptr, "C", nullptr, Language::German},
        {nullptr, nullptr, "C.UTF-8", nullptr, Language::German},
        {nullptr, nullptr, "POSIX", nullptr, Language::German},
        {nullptr, nullptr, "fr_FR.UTF-8", nullptr, Language::German},
        {nullptr, nullptr, "eng", nullptr, Language::German},
        {nullptr, nullptr, nullptr, nullptr, Language::German},
        // GNU's LANGUAGE: its first language the program has decides, except in the C locale.
        {nullptr, nullptr, "fr_FR.UTF-8", "fr:en", Language::English},
        {nullptr, nullptr, "en_US.UTF-8", "de_DE:de", Language::German},
        {nullptr, nullptr, "en_US.UTF-8", "fr", Language::English},
        {nullptr, nullptr, "C", "en_US:en", Language::German},
    };
    // An unset variable prints as "-", so a failure names all four values.
    for (const LocaleCase& c : cases)
        EXPECT_EQ(platform::LanguageOfLocale({c.lcAll, c.lcMessages, c.lang, c.language}),
                  c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-") << " " << (c.language ? c.language : "-");
}

// --language beats the locale either way. The unknown value fr falls back to the English locale,
// and with a count of 1 only the program name is read, so the locale's German applies.
TEST(LanguageTest, TheOptionWinsOverTheLocale) {
    const platform::LocaleVariables english{nullptr, nullptr, "en_US.UTF-8", nullptr};
    const platform::LocaleVariables german{nullptr, nullptr, "de_DE.UTF-8", nullptr};
    std::string program = "magnetlinse", option = "--language", de = "de", en = "en", fr = "fr";
    char* chooseGerman[] = {program.data(), option.data(), de.data(), nullptr};
    char* chooseEnglish[] = {program.data(), option.data(), en.data(), nullptr};
    char* chooseFrench[] = {program.data(), option.data(), fr.data(), nullptr};
    EXPECT_EQ(platform::ChosenLanguage(3, chooseGerman, english), Language::German);
    EXPECT_EQ(platform::ChosenLanguage(3, chooseEnglish, german), Language::English);
    EXPECT_EQ(platform::ChosenLanguage(3, chooseFrench, english), Language::English);
    EXPECT_EQ(platform::ChosenLanguage(1, chooseEnglish, german), Language::German);
}

// Taking the option removes both it and its value: later arguments move down by two, the count
// falls from 4 to 2, and the null that ends the array moves along with them.
TEST(LanguageTest, TheWindowTakesTheOptionOutOfItsArguments) {
    std::string program = "magnetlinse", cache = "--cache-folder", option = "--language", en = "en",
                fr = "fr";
    char* arguments[] = {program.data(), option.data(), en.data(), cache.data(), nullptr};
    int count = 4;
    EXPECT_FALSE(platform::TakeLanguageOption(count, arguments));
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(arguments[1], "--cache-folder");
    EXPECT_EQ(arguments[2], nullptr);

    char* wrong[] = {program.data(), option.data(), fr.data(), nullptr};
    count = 3;
    // A failure comes back as a message, here for a value other than de or en.
    const auto failure = platform::TakeLanguageOption(count, wrong);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->German(), "--language: die Sprache ist de oder en, nicht \"fr\"");
    char* missing[] = {program.data(), option.data(), nullptr};
    count = 2;
    // An option with no value after it gives its own message.
    EXPECT_EQ(platform::TakeLanguageOption(count, missing)->German(),
              "Der Option --language fehlt ihr Wert de|en");
}

TEST(MessageTest, PlacesAreFilledOnceEachAndArgumentsStayAsTheyAre) {
    // Places are filled in one pass, so the "%2" inside the first argument is not filled again,
    // and %1 may appear twice.
    EXPECT_EQ(base::FillPlaces("%2 und %1, %1", {"a%2", "b"}), "b und a%2, a%2");
    // %3 has no argument and stays as it is, as does a % that no digit follows.
    EXPECT_EQ(base::FillPlaces("100% von %3", {"x"}), "100% von %3");
    const base::Message nested(GERMAN_TEXT("base", "Datei \"%1\" kann nicht erstellt werden. %2"),
                               {base::Literal("/x/%1"), base::SystemReason(EACCES)});
    // The Literal argument keeps its %1, and SystemReason(EACCES) turns into its German text.
    EXPECT_EQ(nested.German(), "Datei \"/x/%1\" kann nicht erstellt werden. Zugriff verweigert");
}

// The messages of the program's own exceptions, as the error box shows them.
std::vector<QString> ShownMessages() {
    // Turns three of the program's exceptions into the text the error box would show: a file that
    // cannot be created, InOutError 2, and InOutError 1234, which has no text of its own.
    std::vector<QString> shown;
    for (const auto& error : {std::make_exception_ptr(base::FileCreateError("/x/y.png", EACCES)),
                              std::make_exception_ptr(base::InOutError(2)),
                              std::make_exception_ptr(base::InOutError(1234))})
        shown.push_back(platform::ExceptionMessage(error));
    return shown;
}

TEST(MessageTest, TheProgramsOwnMessagesAreShownInTheLanguageOfTheInterface) {
    // The test program's application object has the German texts installed.
    EXPECT_EQ(
        ShownMessages(),
        (std::vector<QString>{
            QStringLiteral("Datei \"/x/y.png\" kann nicht erstellt werden. Zugriff verweigert"),
            QStringLiteral("Datei nicht gefunden"), QStringLiteral("E/A-Fehler 1234")}));
    // While english exists the same exceptions come out in English; afterwards what() still gives
    // the German text.
    const platform::Translations english(Language::English);
    EXPECT_EQ(
        ShownMessages(),
        (std::vector<QString>{QStringLiteral("File \"/x/y.png\" cannot be created. Access denied"),
                              QStringLiteral("File not found"), QStringLiteral("I/O error 1234")}));
    EXPECT_EQ(std::string(base::InOutError(2).what()), "Datei nicht gefunden");
}

}  // namespace
