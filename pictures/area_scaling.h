#pragma once
// A picture made smaller row by row, for a picture too large to hold whole: each of its pixels
// is spread over the pixels of the smaller picture it overlaps, weighted by the area of the
// overlap (area averaging), so that every pixel of the picture counts and none more than once.

#include <QImage>
#include <QRgb>
#include <QSize>
#include <span>
#include <vector>

namespace pictures {

class AreaScaler {
public:
    // From a picture of size from to one of size to, no larger than from either way.
    AreaScaler(QSize from, QSize to);

    // Adds row y (0 at the top) of the picture, from.width() colours; each row once, in any
    // order.
    void AddRow(int y, std::span<const QRgb> colours);
    // The smaller picture, RGB32, from the rows added.
    QImage Result() const;

private:
    // Where a pixel of the picture falls along one direction: on the smaller picture's pixel
    // first with the weight firstWeight, and on the next with nextWeight.
    struct Share {
        int first = 0;
        double firstWeight = 0;
        double nextWeight = 0;
    };
    static std::vector<Share> Shares(int from, int to);

    QSize to_;
    std::vector<Share> columns_, rows_;
    std::vector<double> rowSums_;  // red, green, blue and weight a pixel of the row made smaller
    std::vector<double> sums_;     // red, green, blue and weight a pixel of the smaller picture
};

}  // namespace pictures
