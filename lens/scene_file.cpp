/*
 * Reads and writes scene files. ReadSceneFile reads at most one byte beyond the limit.
 * SceneOfFileText then checks the UTF-8, takes the single line that is not a comment, parses it as
 * a query, and completes a relative picture path with the file's folder. SceneFileText does the
 * reverse, naming a picture relative to the folder where it lies in it. ReadSceneFile catches
 * parse errors and rethrows them with the file's full path in the message.
 */
#include "lens/scene_file.h"

#include <filesystem>
#include <span>

#include "base/errors.h"

namespace lens {

namespace {

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or values beyond U+10FFFF).
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A lead byte's length. Bytes 0x80 to 0xC1 (continuation bytes and the overlong leads C0
        // and C1) and 0xF5 and above give 0 and are rejected.
        int length = byte < 0x80 ? 1 : byte >= 0xC2 && byte < 0xE0 ? 2
                                   : byte >= 0xE0 && byte < 0xF0   ? 3
                                   : byte >= 0xF0 && byte < 0xF5   ? 4
                                                                   : 0;
        if (length == 0 || i + length > text.size()) return false;
        // 0x7F >> length keeps the lead byte's payload bits: five for two bytes, four for three,
        // three for four. For E2 82 AC: 0x2, then 0x82, then 0x20AC.
        std::uint32_t point = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = point << 6 | (next & 0x3F);
        }
        // The least value each length may encode, so overlong forms fail: E0 80 80 decodes to 0,
        // below 0x800.
        const std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < shortest[length] || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000))
            return false;
        i += length;
    }
    return true;
}

std::string_view Trimmed(std::string_view line) {
    // A trailing '\r' is dropped with the blanks, so lines ending in CRLF read like lines ending
    // in LF.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

[[noreturn]] void NoScene(const std::string& path, const base::Message& why) {
    throw SceneError(base::Message(
        GERMAN_TEXT("scene", "Die Datei \"%1\" ist keine Szenendatei: %2"),
        {base::Literal(base::FullPath(path)), why}));
}

std::string FolderOf(const std::string& path) {
    const std::string folder =
        std::filesystem::absolute(std::filesystem::path(path)).parent_path().string();
    return folder;
}

}  // namespace

SceneQuery SceneOfFileText(std::string_view text, const std::string& folder) {
    if (!IsUtf8(text)) throw SceneError(GERMAN_TEXT("scene", "sie ist kein UTF-8-Text"));
    std::optional<std::string_view> queryLine;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // On the last line without a newline, find gives npos, the substr takes the rest, and the
        // empty text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.starts_with('#')) continue;
        // A second query line is rejected even if it repeats the first.
        if (queryLine)
            throw SceneError(GERMAN_TEXT(
                "scene", "sie hat mehr als eine Zeile außer Kommentaren (die mit # beginnen)"));
        queryLine = line;
    }
    if (!queryLine)
        throw SceneError(
            GERMAN_TEXT("scene", "sie hat keine Zeile außer Kommentaren (die mit # beginnen)"));
    SceneQuery query = ReadSceneQuery(*queryLine);
    Scene& scene = query.scene;
    // Any path not starting with '/' counts as relative to the scene file's folder; the two sample
    // names are left as they are.
    if (!scene.showsSample() && !scene.source.starts_with('/'))
        scene.source = folder + "/" + scene.source;
    return query;
}

std::string SceneFileText(const Scene& scene, const std::string& folder) {
    Scene written = scene;
    const std::string inFolder = folder + "/";
    // The folder is matched with its slash: for folder /a/b, /a/b/p.png is written as p.png, but
    // /a/bc/p.png stays whole.
    if (!scene.showsSample() && scene.source.starts_with(inFolder))
        written.source = scene.source.substr(inFolder.size());
    return "# Magnetlinse\n" + WriteSceneQuery(written) + "\n";
}

Scene ReadSceneFile(const std::string& path) {
    // Reading one byte past the limit tells a file longer than the limit apart from one exactly at
    // it.
    const base::ReadResult read = base::ReadFileStart(path, kLongestSceneFile + 1);
    if (read.error != 0)
        throw SceneError(base::Message(
            GERMAN_TEXT("scene", "Die Szenendatei \"%1\" kann nicht gelesen werden. %2"),
            {base::Literal(base::FullPath(path)), base::SystemReason(read.error)}));
    if (read.bytes.size() > kLongestSceneFile)
        NoScene(path, base::Message(GERMAN_TEXT("scene", "sie ist länger als 64 KiB")));
    try {
        return SceneOfFileText(
                   std::string_view(reinterpret_cast<const char*>(read.bytes.data()),
                                    read.bytes.size()),
                   FolderOf(path))
            .scene;
    } catch (const SceneError& e) {
        // The inner message does not name the file; NoScene adds the full path.
        NoScene(path, e.message());
    }
}

base::NotKept WriteSceneFile(const std::string& path, const Scene& scene) {
    const std::string text = SceneFileText(scene, FolderOf(path));
    return base::WriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace lens
