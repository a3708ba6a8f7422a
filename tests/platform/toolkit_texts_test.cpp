// The toolkit's own texts appear in German, as the program's do.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <memory>

TEST(ToolkitTexts, AreGerman) {
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(texts.contains(QStringLiteral("&Rückgängig"))) << texts.join(", ").toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Alles auswählen")));
}
