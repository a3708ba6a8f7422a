// Scene files: comments, the query line, a picture named relative to the file's folder, what is
// refused, and files written and read back.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lens/scene_file.h"

namespace lens {
namespace {

// The first line that is neither blank nor begins with # (after leading spaces) is taken as the
// query, with CRLF endings and comments before and after it; the sample name "sample2" is kept as
// it is and not joined to the folder "/f".
TEST(SceneFileTest, TheFirstLineThatIsNoCommentIsTheQuery) {
    const Scene scene =
        SceneOfFileText("# a lesson\n\n  # more\r\nsource=sample2&focal=3.7\r\n# end\n", "/f")
            .scene;
    EXPECT_EQ(scene.source, "sample2");
    EXPECT_EQ(scene.focalLength, 3.7);
}

// Reading joins a relative source to the folder after decoding its percent escapes and keeps an
// absolute one as given. Writing goes the other way: a source under the folder is written relative
// and escaped, its space as %20. "/home/ab" shares the prefix "/home/a" but is not inside that
// folder, so it stays absolute.
TEST(SceneFileTest, APictureIsNamedRelativeToTheFilesFolder) {
    EXPECT_EQ(SceneOfFileText("source=bilder/m%C3%BCnze.bmp", "/home/a").scene.source,
              "/home/a/bilder/m\xC3\xBCnze.bmp");
    EXPECT_EQ(SceneOfFileText("source=/tmp/x.bmp", "/home/a").scene.source, "/tmp/x.bmp");
    Scene scene;
    scene.source = "/home/a/bilder/x y.bmp";
    EXPECT_EQ(SceneFileText(scene, "/home/a"),
              "# Magnetlinse\nsource=bilder/x%20y.bmp&lens=300,300&focal=5\n");
    scene.source = "/home/ab/x.bmp";
    EXPECT_EQ(SceneFileText(scene, "/home/a"),
              "# Magnetlinse\nsource=/home/ab/x.bmp&lens=300,300&focal=5\n");
}

// One refused file text and the German message its SceneError must carry.
struct RefusedText {
    std::string text;
    const char* message;
};

class SceneFileRefusalTest : public testing::TestWithParam<RefusedText> {};

// Passes only if SceneOfFileText throws SceneError with exactly this message; a normal return is
// recorded as a failure that names the text.
TEST_P(SceneFileRefusalTest, SaysWhy) {
    try {
        SceneOfFileText(GetParam().text, "/f");
        ADD_FAILURE() << GetParam().text << " was taken";
    } catch (const SceneError& e) {
        EXPECT_EQ(e.message().German(), GetParam().message);
    }
}

// An empty text and a comment-only text share one message, and a second query line is refused.
// Malformed UTF-8 is refused before the query is read. A value out of range gives the same message
// the query itself gives.
INSTANTIATE_TEST_SUITE_P(
    Texts, SceneFileRefusalTest,
    testing::Values(
        RefusedText{"", "sie hat keine Zeile außer Kommentaren (die mit # beginnen)"},
        RefusedText{"# only\n\n", "sie hat keine Zeile außer Kommentaren (die mit # beginnen)"},
        RefusedText{"focal=3\nfocal=4\n",
                    "sie hat mehr als eine Zeile außer Kommentaren (die mit # beginnen)"},
        RefusedText{"source=\xFF", "sie ist kein UTF-8-Text"},
        RefusedText{"source=\xC0\xAF", "sie ist kein UTF-8-Text"},
        RefusedText{"source=\xED\xA0\x80", "sie ist kein UTF-8-Text"},
        RefusedText{"focal=12", "focal: 1 bis 10, nicht \"12\""}));

// Each test gets a fresh folder made by mkdtemp, which TearDown removes with everything in it.
class SceneFileOnDiskTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the trailing XXXXXX in place, so the pattern must be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/magnetlinse-scene-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string Text(const std::filesystem::path& path) {
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
    std::filesystem::path folder_;
};

// Only lensX leaves its default, so lens is written as 17,300. The second lens is written as
// field, focal length, distance and then the reversed flag. The picture beside the file is written
// as "bild.bmp" and must read back as the full path for the scenes to compare equal.
TEST_F(SceneFileOnDiskTest, WrittenAndReadBackItIsTheSameScene) {
    Scene scene;
    scene.source = (folder_ / "bild.bmp").string();
    scene.lensX = 17;
    scene.focalLength = 6.3;
    scene.energySpreadPercent = 2;
    scene.field = optics::LensFieldKind::Bell;
    scene.secondLens = {{optics::LensFieldKind::CurrentLoop, 2.5, true, 7.5}, {}};
    const std::string path = (folder_ / "szene.magnetlinse").string();
    // WriteSceneFile returns an empty result when the write succeeds.
    EXPECT_TRUE(WriteSceneFile(path, scene).empty());
    EXPECT_EQ(Text(path),
              "# Magnetlinse\nsource=bild.bmp&lens=17,300&focal=6.3&spread=2&field=bell"
              "&lens2=loop:2.5:7.5:reversed\n");
    EXPECT_EQ(ReadSceneFile(path), scene);
}

// A file's refusal wraps the query's message with the quoted file path; a missing file also throws
// SceneError.
TEST_F(SceneFileOnDiskTest, AFileThatIsNoSceneIsNamedInTheMessage) {
    const std::filesystem::path path = folder_ / "kaputt.magnetlinse";
    std::ofstream(path) << "focal=0\n";
    try {
        ReadSceneFile(path.string());
        ADD_FAILURE();
    } catch (const SceneError& e) {
        EXPECT_EQ(e.message().German(), "Die Datei \"" + path.string() +
                                            "\" ist keine Szenendatei: focal: 1 bis 10, nicht "
                                            "\"0\"");
    }
    EXPECT_THROW(ReadSceneFile((folder_ / "fehlt.magnetlinse").string()), SceneError);
    // trunc drops the earlier text. The new one is kLongestSceneFile + 1 bytes of '#', which holds
    // no query line either, so only the throw is checked.
    std::ofstream(path, std::ios::trunc) << std::string(kLongestSceneFile + 1, '#');
    EXPECT_THROW(ReadSceneFile(path.string()), SceneError);
}

}  // namespace
}  // namespace lens
