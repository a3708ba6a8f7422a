// Draws the program's two sample pictures and writes them as Windows bitmaps.
// Usage: make-sample-pictures PHOTO_PNG OUTPUT_FOLDER
//   (the carried copies are resources/sample1.bmp and resources/sample2.bmp; the photograph is
//   the 512 × 512 grey camera picture, see resources/ATTRIBUTION.md)
//
// sample1.bmp: 600 × 600, 8 bits per pixel, a 256-entry grey palette (index = grey level):
//   graph paper with fine lines 8.5 pixels apart and darker ones 42.5 pixels apart, the first
//   at x = 1 and y = 1, and the word "LINSE" in black across the middle.
// sample2.bmp: 600 × 600, 24 bits per pixel: the photograph centred on black.

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kSide = 600;
constexpr double kFineStep = 8.5;
constexpr int kFinePerCoarse = 5;
constexpr int kPaper = 255, kFineLine = 200, kCoarseLine = 120, kInk = 0;
const QRectF kWordBox(QPointF(209, 267), QPointF(392, 327));  // x 209..391, y 267..326

void PutU16(QByteArray& out, int value) {
    out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}
void PutU32(QByteArray& out, quint32 value) {
    PutU16(out, int(value & 0xFFFF));
    PutU16(out, int(value >> 16));
}

// A bottom-up bitmap with a 40-byte header: 8 bits with a grey palette, or 24 bits.
QByteArray BitmapFile(const QImage& image, int bitCount) {
    const int stride = (image.width() * bitCount + 31) / 32 * 4;
    const int paletteBytes = bitCount == 8 ? 256 * 4 : 0;
    const int offset = 14 + 40 + paletteBytes;
    QByteArray out;
    out.append("BM");
    PutU32(out, offset + stride * image.height());
    PutU32(out, 0);
    PutU32(out, offset);
    for (quint32 v : {40u, quint32(image.width()), quint32(image.height())}) PutU32(out, v);
    PutU16(out, 1);
    PutU16(out, bitCount);
    for (quint32 v : {0u, quint32(stride * image.height()), 3780u, 3780u, 0u, 0u}) PutU32(out, v);
    for (int i = 0; i < paletteBytes / 4; ++i) PutU32(out, quint32(i * 0x010101));
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (bitCount == 8) {
                row[x] = char(qGray(c));
            } else {
                row[3 * x] = char(qBlue(c));
                row[3 * x + 1] = char(qGreen(c));
                row[3 * x + 2] = char(qRed(c));
            }
        }
        out.append(row);
    }
    return out;
}

void DrawGrid(QImage& paper, int everyNth, int grey) {
    for (int k = 0; 1 + k * kFineStep < kSide; k += everyNth) {
        const int at = 1 + int(std::lround(k * kFineStep));
        for (int i = 0; i < kSide; ++i) {
            paper.scanLine(i)[at] = uchar(grey);
            paper.scanLine(at)[i] = uchar(grey);
        }
    }
}

QImage GraphPaper() {
    QImage paper(kSide, kSide, QImage::Format_Grayscale8);
    paper.fill(QColor(kPaper, kPaper, kPaper));
    DrawGrid(paper, 1, kFineLine);
    DrawGrid(paper, kFinePerCoarse, kCoarseLine);

    QFont font("Liberation Sans", 100, QFont::Bold);
    QPainterPath word;
    word.addText(0, 0, font, "LINSE");
    const QRectF from = word.boundingRect();
    QTransform fit;
    fit.translate(kWordBox.left(), kWordBox.top());
    fit.scale(kWordBox.width() / from.width(), kWordBox.height() / from.height());
    fit.translate(-from.left(), -from.top());
    QPainter painter(&paper);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(fit.map(word), QColor(kInk, kInk, kInk));
    return paper;
}

QImage Framed(const QImage& photo) {
    QImage canvas(kSide, kSide, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.drawImage((kSide - photo.width()) / 2, (kSide - photo.height()) / 2,
                      photo.convertToFormat(QImage::Format_Grayscale8));
    return canvas;
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-sample-pictures PHOTO_PNG OUTPUT_FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QImage photo(QString::fromLocal8Bit(argv[1]));
    if (photo.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (!Write(folder + "/sample1.bmp", BitmapFile(GraphPaper(), 8)) ||
        !Write(folder + "/sample2.bmp", BitmapFile(Framed(photo), 24))) {
        std::fprintf(stderr, "cannot write into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
