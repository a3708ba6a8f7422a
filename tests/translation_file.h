#pragma once
// The texts of a Qt translation file (.ts): each German text with its English translation.

#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <vector>

struct TranslatedText {
    QString context;
    QString source;
    QString translation;
    QString type;  // "unfinished", "vanished", "obsolete"; empty when finished
};

// The texts, in the file's order; empty where the file cannot be read.
inline std::vector<TranslatedText> ReadTranslationFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<TranslatedText> texts;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            texts.push_back({context, {}, {}, {}});
        } else if (name == QLatin1String("source") && !texts.empty()) {
            texts.back().source = xml.readElementText();
        } else if (name == QLatin1String("translation") && !texts.empty()) {
            texts.back().type = xml.attributes().value(QLatin1String("type")).toString();
            texts.back().translation = xml.readElementText();
        }
    }
    if (xml.hasError()) return {};
    return texts;
}
