// The memory a picture's decoding takes, told from its header before it is decoded: a small
// JPEG file declaring a huge progressive picture is refused with its size, whichever way it is
// opened, and the frame header is read as the JPEG standard lays it out.

#include "pictures/decoding_memory.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "base/errors.h"
#include "pictures/jpeg_frame.h"
#include "pictures/picture_fitting.h"
#include "pictures/picture_loader.h"
#include "test_files.h"
#include "test_support.h"

namespace {

using test_files::ByteVector;

constexpr std::uint64_t kMegabyte = 1024 * 1024;

struct JpegContent {
    QSize size;
    bool grey = false;
    bool progressive = false;
};

ByteVector Jpeg(const JpegContent& content) {
    QImage image(content.size, content.grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    for (int y = 0; y < content.size.height(); ++y)
        for (int x = 0; x < content.size.width(); ++x)
            image.setPixel(x, y,
                           content.grey ? (x * 7 + y) % 256 : qRgb(x * 9 % 256, y * 5 % 256, 90));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(content.progressive);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return {data.begin(), data.end()};
}

// The offset of the first start-of-frame marker's segment, found by walking the segments.
std::size_t FrameHeaderOffset(const ByteVector& file) {
    std::size_t at = 2;
    while (at + 4 <= file.size()) {
        const std::uint8_t marker = file[at + 1];
        if (marker >= 0xC0 && marker <= 0xC2) return at + 4;
        at += 2 + std::size_t(file[at + 2] << 8 | file[at + 3]);
    }
    ADD_FAILURE() << "no frame header";
    return 0;
}

// The same file declaring another size, its data left as it is.
ByteVector WithDeclaredSize(ByteVector file, int width, int height) {
    const std::size_t frame = FrameHeaderOffset(file);
    file[frame + 1] = std::uint8_t(height >> 8);
    file[frame + 2] = std::uint8_t(height);
    file[frame + 3] = std::uint8_t(width >> 8);
    file[frame + 4] = std::uint8_t(width);
    return file;
}

TEST(JpegFrame, ReadsBaselineAndProgressiveFrames) {
    const auto baseline = pictures::ReadJpegFrame(Jpeg({{40, 24}}));
    ASSERT_TRUE(baseline);
    EXPECT_EQ(baseline->width, 40u);
    EXPECT_EQ(baseline->height, 24u);
    EXPECT_EQ(baseline->components, 3);
    EXPECT_FALSE(baseline->HoldsAllCoefficients());

    const auto progressive = pictures::ReadJpegFrame(Jpeg({{40, 24}, true, true}));
    ASSERT_TRUE(progressive);
    EXPECT_TRUE(progressive->progressive);
    EXPECT_EQ(progressive->components, 1);
    // One component of 5 x 3 blocks of 64 two-byte coefficients.
    EXPECT_EQ(progressive->coefficientBytes, 5u * 3u * 128u);
}

TEST(JpegFrame, CountsSubsampledComponentsByTheirBlocks) {
    // libjpeg's writer samples colour as 4:2:0: luminance at 2 x 2, each chroma at 1 x 1.
    // 40 x 24 pixels: luminance 5 x 3 blocks rounded up to 6 x 4, each chroma 3 x 2 blocks.
    const auto frame = pictures::ReadJpegFrame(Jpeg({{40, 24}, false, true}));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->coefficientBytes, (6u * 4u + 2u * 3u * 2u) * 128u);
}

TEST(JpegFrame, NothingForFilesThatAreNotJpeg) {
    const ByteVector file = Jpeg({{16, 16}});
    for (const ByteVector& bytes : {ByteVector{}, ByteVector{0xFF}, ByteVector(100, 0x55),
                                    ByteVector(file.begin(), file.begin() + 30)})
        EXPECT_FALSE(pictures::ReadJpegFrame(bytes));
}

struct BudgetCase {
    const char* name;
    QByteArray format;
    JpegContent jpeg;  // the file's content, for JPEG
    QSize declared;
    QSize scaledSize;  // invalid: decoded at the declared size
    bool withinBudget;
};
void PrintTo(const BudgetCase& c, std::ostream* os) { *os << c.name; }

class DecodingBudget : public testing::TestWithParam<BudgetCase> {};

TEST_P(DecodingBudget, HoldsWhatTheHeaderDeclares) {
    const BudgetCase& c = GetParam();
    const ByteVector file =
        c.format == "jpeg" ? WithDeclaredSize(Jpeg(c.jpeg), c.declared.width(), c.declared.height())
                           : ByteVector{};
    const std::uint64_t bytes = pictures::DecodingBytes(c.format, file, c.declared, c.scaledSize);
    EXPECT_EQ(bytes <= pictures::kDecodingBudgetBytes, c.withinBudget)
        << bytes / kMegabyte << " MB";
}

const QSize kFitted(600, 600);

INSTANTIATE_TEST_SUITE_P(
    Readers, DecodingBudget,
    testing::Values(
        // A baseline file is decoded a row of blocks at a time, at an eighth of its size.
        BudgetCase{"baseline_40000_fitted", "jpeg", {{16, 16}}, {40000, 40000}, kFitted, true},
        // 40000 x 40000 x 2 bytes of coefficients: 3 GB.
        BudgetCase{"progressive_grey_40000_fitted",
                   "jpeg",
                   {{16, 16}, true, true},
                   {40000, 40000},
                   kFitted,
                   false},
        BudgetCase{"progressive_colour_4096_fitted",
                   "jpeg",
                   {{16, 16}, false, true},
                   {4096, 4096},
                   kFitted,
                   true},
        // Unscaled, as the typed path reads it: 64 MB of colours and 32 MB of coefficients.
        BudgetCase{
            "progressive_grey_4096_whole", "jpeg", {{16, 16}, true, true}, {4096, 4096}, {}, true},
        // 14000 x 14000 colours alone are 748 MB.
        BudgetCase{"baseline_14000_whole", "jpeg", {{16, 16}}, {14000, 14000}, {}, false},
        BudgetCase{"png_5000", "png", {}, {5000, 5000}, kFitted, true},
        BudgetCase{"png_10000", "png", {}, {10000, 10000}, kFitted, false},
        BudgetCase{"webp_16383", "webp", {}, {16383, 16383}, kFitted, false},
        BudgetCase{"gif_65535", "gif", {}, {65535, 65535}, kFitted, false},
        BudgetCase{"svg_100000_fitted", "svg", {}, {100000, 100000}, kFitted, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The megabytes a message names, 0 if it names none.
std::uint64_t NamedMegabytes(const std::string& message) {
    const std::size_t at = message.find("bräuchte ");
    return at == std::string::npos ? 0 : std::stoull(message.substr(at + 10));
}

class JpegBomb : public testing::Test {
protected:
    QString Put(const QString& name, const ByteVector& bytes) {
        return test_files::WriteFile(dir_.filePath(name), bytes);
    }
    QTemporaryDir dir_;
};

TEST_F(JpegBomb, IsRefusedWithItsSizeWhenOpenedAndFitted) {
    const ByteVector bomb = WithDeclaredSize(Jpeg({{16, 16}, true, true}), 40000, 40000);
    ASSERT_LT(bomb.size(), 2000u);
    const std::string message =
        MessageOf<base::Error>([&] { pictures::OpenFittedPicture(Put("bombe.jpg", bomb)); });
    EXPECT_EQ(message.rfind("JPEG-Bild ist zu groß (40000 × 40000 Pixel): es zu entschlüsseln "
                            "bräuchte ",
                            0),
              0u)
        << message;
    EXPECT_GE(NamedMegabytes(message), 40000ull * 40000 * 2 / kMegabyte) << message;
    EXPECT_NE(message.find("mehr als die erlaubten 256 MB"), std::string::npos) << message;
}

TEST_F(JpegBomb, IsRefusedWhenLoadedByItsTypedPath) {
    const ByteVector bomb = WithDeclaredSize(Jpeg({{16, 16}, false, true}), 30000, 20000);
    const std::string message =
        MessageOf<base::Error>([&] { pictures::LoadPicture(Put("bombe.jpeg", bomb)); });
    EXPECT_EQ(message.rfind("JPEG-Bild ist zu groß (30000 × 20000 Pixel)", 0), 0u) << message;
    // Colours and coefficients of luminance and two quarter-size chroma components.
    EXPECT_GE(NamedMegabytes(message), 30000ull * 20000 * (4 + 3) / kMegabyte) << message;
}

TEST_F(JpegBomb, AnHonestProgressiveFileStillOpens) {
    const QString path = Put("foto.jpg", Jpeg({{800, 600}, false, true}));
    EXPECT_EQ(pictures::OpenFittedPicture(path).originalSize, QSize(800, 600));
    EXPECT_EQ(pictures::LoadPicture(path).image.size(), QSize(800, 600));
}

}  // namespace
