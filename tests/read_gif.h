/*
 * ReadGifFile decodes the whole file at once and fills one ReadGif. When the file cannot be opened
 * or read, it returns with opened false and every vector empty. Each frame is rebuilt pixel by
 * pixel through its own colour table, or else the global one. Each frame also gets a delay and a
 * table size, kept in step with it.
 */
#pragma once
// An animated GIF read back with giflib's reader: its frames as RGB32 images, each frame's
// delay and whether it loops forever.

#include <gif_lib.h>

#include <QImage>
#include <string>
#include <vector>

struct ReadGif {
    bool opened = false;
    int width = 0, height = 0;
    std::vector<QImage> frames;
    std::vector<int> delays;            // hundredths of a second
    std::vector<int> colourTableSizes;  // of each frame's own table
    bool loopsForever = false;          // a NETSCAPE2.0 extension with loop count 0
};

inline ReadGif ReadGifFile(const std::string& path) {
    ReadGif read;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return read;
    // DGifSlurp reads every frame and extension into memory; on failure the handle is still closed
    // before returning.
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return read;
    }
    read.opened = true;
    read.width = gif->SWidth;
    read.height = gif->SHeight;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const ColorMapObject* colours =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        QImage frame(image.ImageDesc.Width, image.ImageDesc.Height, QImage::Format_RGB32);
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const GifColorType c =
                    colours->Colors[image.RasterBits[y * image.ImageDesc.Width + x]];
                frame.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
            }
        read.frames.push_back(frame);
        read.colourTableSizes.push_back(
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap->ColorCount : 0);
        GraphicsControlBlock control{};
        read.delays.push_back(
            DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK ? control.DelayTime : -1);
        // Looks at adjacent pairs of blocks: the application block naming NETSCAPE2.0 must be
        // followed by the sub-block 1, 0, 0, a loop count of zero.
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            const ExtensionBlock& next = image.ExtensionBlocks[e + 1];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0" &&
                next.ByteCount == 3 && next.Bytes[0] == 1 && next.Bytes[1] == 0 &&
                next.Bytes[2] == 0)
                read.loopsForever = true;
        }
    }
    DGifCloseFile(gif, &error);
    return read;
}
