/*
 * Shrinks a picture by area averaging while its rows arrive one at a time. Shares, run once per
 * direction in the constructor, says which one or two smaller pixels each source column or row
 * overlaps and by how much. AddRow spreads one row across the columns into rowSums_, then adds
 * that row into sums_ with the row's weights. Result divides each summed colour by its summed
 * weight, so rows may come in any order but only Result reads the totals.
 */
#include "pictures/area_scaling.h"

#include <algorithm>
#include <cmath>

namespace pictures {

// Each source pixel i covers [i·scale, (i+1)·scale) in smaller-picture units, with scale = to/from
// ≤ 1, so it spans at most two pixels. From 3 to 2 (scale 2/3): pixel 0 gives (0, 0.667, 0), pixel
// 1 gives (0, 0.333, 0.333) and pixel 2 gives (1, 0.667, 0).
std::vector<AreaScaler::Share> AreaScaler::Shares(int from, int to) {
    std::vector<Share> shares(static_cast<std::size_t>(from));
    const double scale = static_cast<double>(to) / from;
    for (int i = 0; i < from; ++i) {
        const double start = i * scale, end = (i + 1) * scale;
        Share& share = shares[i];
        // Clamps first to the last pixel so floating-point rounding of start can never index past
        // the end.
        share.first = std::min(static_cast<int>(start), to - 1);
        const double boundary = share.first + 1;
        share.firstWeight = std::min(end, boundary) - start;
        // The part past the boundary is dropped when there is no next pixel.
        share.nextWeight = share.first + 1 < to ? std::max(0.0, end - boundary) : 0.0;
    }
    return shares;
}

AreaScaler::AreaScaler(QSize from, QSize to)
    : to_(to),
      columns_(Shares(from.width(), to.width())),
      rows_(Shares(from.height(), to.height())),
      rowSums_(static_cast<std::size_t>(to.width()) * 4),
      sums_(static_cast<std::size_t>(to.width()) * to.height() * 4) {}

void AreaScaler::AddRow(int y, std::span<const QRgb> colours) {
    // rowSums_ holds only the current row, so it is cleared on every call.
    std::fill(rowSums_.begin(), rowSums_.end(), 0.0);
    const auto add = [this](int column, double weight, QRgb colour) {
        double* sum = &rowSums_[static_cast<std::size_t>(column) * 4];
        sum[0] += weight * qRed(colour);
        sum[1] += weight * qGreen(colour);
        sum[2] += weight * qBlue(colour);
        // The fourth slot sums the weight alone; Result divides by it.
        sum[3] += weight;
    };
    for (std::size_t x = 0; x < colours.size(); ++x) {
        const Share& share = columns_[x];
        add(share.first, share.firstWeight, colours[x]);
        if (share.nextWeight > 0) add(share.first + 1, share.nextWeight, colours[x]);
    }
    const Share& share = rows_[y];
    for (const auto& [row, weight] : {std::pair{share.first, share.firstWeight},
                                      std::pair{share.first + 1, share.nextWeight}}) {
        // A zero nextWeight means the row lies wholly inside one smaller row.
        if (weight <= 0) continue;
        double* sum = &sums_[static_cast<std::size_t>(row) * to_.width() * 4];
        for (int column = 0; column < to_.width(); ++column, sum += 4) {
            for (int c = 0; c < 4; ++c) sum[c] += weight * rowSums_[column * 4 + c];
        }
    }
}

QImage AreaScaler::Result() const {
    QImage result(to_, QImage::Format_RGB32);
    const double* sum = sums_.data();
    for (int y = 0; y < to_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < to_.width(); ++x, sum += 4) {
            const auto channel = [&](int c) {
                // A pixel that received no weight comes out white; otherwise this is the weighted
                // mean, rounded and clamped to 0..255.
                return sum[3] > 0
                           ? std::clamp(static_cast<int>(std::lround(sum[c] / sum[3])), 0, 255)
                           : 255;
            };
            line[x] = qRgb(channel(0), channel(1), channel(2));
        }
    }
    return result;
}

}  // namespace pictures
