// Every German text of the program has its finished English translation: the translation file
// in the repository, and the same file brought up to date with the sources as they are now (a
// German text added without its English translation shows there as unfinished).

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <vector>

#include "tests/translation_file.h"

namespace {

QSet<QString> Places(const QString& text) {
    QSet<QString> places;
    static const QRegularExpression place(QStringLiteral("%[1-9]"));
    for (const auto& match : place.globalMatch(text)) places.insert(match.captured());
    return places;
}

void ExpectEveryTextFinished(const QString& path) {
    const std::vector<TranslatedText> texts = ReadTranslationFile(path);
    EXPECT_GT(texts.size(), 100u) << path.toStdString();
    for (const TranslatedText& text : texts) {
        const std::string where = (text.context + QStringLiteral(": ") + text.source).toStdString();
        EXPECT_TRUE(text.type.isEmpty()) << text.type.toStdString() << " " << where;
        EXPECT_FALSE(text.translation.trimmed().isEmpty()) << where;
        EXPECT_EQ(Places(text.translation), Places(text.source)) << where;
        EXPECT_EQ(text.translation.count('\n'), text.source.count('\n')) << where;
        EXPECT_EQ(text.translation.count('\t'), text.source.count('\t')) << where;
    }
}

TEST(TranslationsTest, EveryTextHasItsFinishedEnglishTranslation) {
    ExpectEveryTextFinished(QStringLiteral(ENGLISH_TS));
}

TEST(TranslationsTest, EveryTextOfTheSourcesIsInTheTranslationFile) {
    ExpectEveryTextFinished(QStringLiteral(REFRESHED_ENGLISH_TS));
}

}  // namespace
