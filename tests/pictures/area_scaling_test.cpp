// Pictures made smaller row by row: each pixel weighted by the area it shares with the pixels
// of the smaller picture.

#include "pictures/area_scaling.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QImage Scaled(const std::vector<std::vector<QRgb>>& rows, QSize to) {
    const QSize from(int(rows[0].size()), int(rows.size()));
    pictures::AreaScaler scaler(from, to);
    // Bottom-up, as a bitmap file holds its rows.
    for (int y = from.height() - 1; y >= 0; --y) scaler.AddRow(y, rows[y]);
    return scaler.Result();
}

TEST(AreaScalingTest, EachPixelCountsByTheAreaItShares) {
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), red = qRgb(255, 0, 0);
    struct Case {
        const char* what;
        std::vector<std::vector<QRgb>> rows;
        QSize to;
        std::vector<QRgb> expected;  // row by row
    };
    const Case cases[] = {
        {"halves",
         {{black, white, red, red}, {black, white, red, red}},
         {2, 1},
         {qRgb(128, 128, 128), red}},
        {"a third across a border", {{black, black, white}}, {2, 1}, {black, qRgb(170, 170, 170)}},
        {"rows as columns", {{white}, {white}, {black}, {red}}, {1, 2}, {white, qRgb(128, 0, 0)}},
        {"unchanged size", {{red, white}}, {2, 1}, {red, white}},
    };
    for (const Case& c : cases) {
        const QImage result = Scaled(c.rows, c.to);
        ASSERT_EQ(result.size(), c.to) << c.what;
        std::vector<QRgb> pixels;
        for (int y = 0; y < c.to.height(); ++y)
            for (int x = 0; x < c.to.width(); ++x) pixels.push_back(result.pixel(x, y));
        EXPECT_EQ(pixels, c.expected) << c.what;
    }
}

}  // namespace
