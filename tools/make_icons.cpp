// Draws the program's desktop icons from the same drawing as the window icon: PNG files of
// 32, 48, 64, 128 and 256 pixels and a scalable SVG, named io.github.magnetlinse.Magnetlinse
// inside the hicolor theme's folders (SIZExSIZE/apps/, scalable/apps/).
// Usage: make-icons OUTPUT_FOLDER   (the carried copies are in data/icons/hicolor/)

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "tools/loop_icon.h"

namespace {

const QString kIconName = QStringLiteral("io.github.magnetlinse.Magnetlinse");
constexpr int kSizes[] = {32, 48, 64, 128, 256};

bool WritePng(const QString& theme, int side) {
    const QString folder = theme + QStringLiteral("/%1x%1/apps").arg(side);
    return QDir().mkpath(folder) &&
           LoopIconPicture(side).save(folder + '/' + kIconName + ".png", "PNG");
}

bool WriteSvg(const QString& theme) {
    const QString folder = theme + QStringLiteral("/scalable/apps");
    if (!QDir().mkpath(folder)) return false;
    QSvgGenerator svg;
    svg.setFileName(folder + '/' + kIconName + ".svg");
    svg.setSize(QSize(kLoopIconSide, kLoopIconSide));
    svg.setViewBox(QRect(0, 0, kLoopIconSide, kLoopIconSide));
    svg.setTitle(QStringLiteral("Magnetlinse"));
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    DrawLoopIcon(painter, GridCut::ByShape);
    return painter.end();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icons OUTPUT_FOLDER\n");
        return 2;
    }
    const QString theme = QString::fromLocal8Bit(argv[1]);
    bool written = WriteSvg(theme);
    for (int side : kSizes) written = written && WritePng(theme, side);
    if (!written) std::fprintf(stderr, "make-icons: could not write to %s\n", argv[1]);
    return written ? 0 : 1;
}
