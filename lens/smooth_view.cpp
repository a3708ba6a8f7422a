#include "lens/smooth_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

using namespace lens;

namespace {

// Bilinear weights are whole sixteenths, so the four weights of a ray sum to 256.  A source
// pixel is four 16-bit channels (red, green, blue, unused); two neighbouring pixels fill one
// vector of eight, so one vector multiply weighs both of a ray's pixels in one source line.
// The weights of the left and of the right column each sum to a multiple of 16, so dropping
// four bits of each column's sum loses nothing of a uniform colour, and a pixel's sixteen rays
// then sum to at most 16 * 4080 = 65280 a channel: no lane overflows.
constexpr int kFractionBits = 4;
constexpr int kFractionOne = 1 << kFractionBits;
constexpr int kRaysPerPixel = kSmoothRaysPerSide * kSmoothRaysPerSide;
static_assert(kRaysPerPixel == 16);

using Vector16 = std::uint16_t __attribute__((vector_size(16)));
using Pixel16 = std::array<std::uint16_t, 4>;

std::uint32_t ColourOfMean(const Vector16& sum) {
    // Left and right column parts of each channel; all weights of a pixel sum to 256 * 16 / 16.
    const auto channel = [&](int i) -> std::uint32_t { return (sum[i] + sum[i + 4] + 128u) >> 8; };
    return kBlackPixel | channel(0) << 16 | channel(1) << 8 | channel(2);
}

Pixel16 Channels(std::uint32_t colour) {
    return {static_cast<std::uint16_t>(colour >> 16 & 0xff),
            static_cast<std::uint16_t>(colour >> 8 & 0xff),
            static_cast<std::uint16_t>(colour & 0xff), 0};
}

// The bilinear weights of each fraction pair (fx, fy): for the upper source line
// (left x4, right x4), and for the lower one.
struct WeightTable {
    std::array<Vector16, kFractionOne * kFractionOne> upper, lower;
    WeightTable() {
        for (int fy = 0; fy < kFractionOne; ++fy)
            for (int fx = 0; fx < kFractionOne; ++fx) {
                const auto w = [](int a) { return static_cast<std::uint16_t>(a); };
                const std::uint16_t left = w(kFractionOne - fx), right = w(fx);
                const std::uint16_t top = w(kFractionOne - fy), bottom = w(fy);
                const int i = fy * kFractionOne + fx;
                for (int c = 0; c < 4; ++c) {
                    upper[i][c] = left * top;
                    upper[i][c + 4] = right * top;
                    lower[i][c] = left * bottom;
                    lower[i][c + 4] = right * bottom;
                }
            }
    }
};

// The source as channels with a black frame one pixel wide, so that a ray near the edge reads
// its four pixels without a test.
class ChannelSource {
public:
    explicit ChannelSource(const SourcePixels& source)
        : width_(source.width),
          height_(source.height),
          stride_(source.width + 2),
          pixels_(static_cast<std::size_t>(stride_) * (source.height + 2), Pixel16{}) {
        switch (source.format) {
            case SourceFormat::Indexed8:
                Convert(source, 1, [&](const std::uint8_t* p) { return source.palette[*p]; });
                break;
            case SourceFormat::Rgb888:
                Convert(source, 3, [](const std::uint8_t* p) {
                    return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
                });
                break;
            case SourceFormat::Rgb32:
                Convert(source, 4, [](const std::uint8_t* p) {
                    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                           std::uint32_t{p[2]} << 16;
                });
                break;
        }
    }

    // The sample at (x + fx / 16, y + fy / 16) as left and right column parts; black where
    // it lies wholly outside.
    Vector16 Sample(int x, int y, int fx, int fy) const {
        if (x < -1 || y < -1 || x >= width_ || y >= height_) return Vector16{};
        const Pixel16* p = &pixels_[Index(x, y)];
        Vector16 upper, lower;
        std::memcpy(&upper, p, sizeof upper);
        std::memcpy(&lower, p + stride_, sizeof lower);
        const int i = fy * kFractionOne + fx;
        return (upper * weights_.upper[i] + lower * weights_.lower[i]) >> kFractionBits;
    }

private:
    // colourAt(p) is the colour 0x??RRGGBB of the pixel whose bytes begin at p.
    template <typename ColourAt>
    void Convert(const SourcePixels& source, int bytesPerPixel, ColourAt colourAt) {
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* p = source.bits + y * source.bytesPerLine;
            Pixel16* out = &pixels_[Index(0, y)];
            for (int x = 0; x < width_; ++x, p += bytesPerPixel) out[x] = Channels(colourAt(p));
        }
    }

    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y + 1) * stride_ + (x + 1);
    }
    int width_, height_, stride_;
    std::vector<Pixel16> pixels_;
    WeightTable weights_;
};

// The row's displacements at radius 0 .. 425 (none at 0), and their steps to the next radius,
// for interpolation at any radius in 0 .. 425.
struct RadialProfile {
    std::array<float, kLensRadii + 1> radial{}, tangential{}, radialStep{}, tangentialStep{};

    explicit RadialProfile(const optics::ModelRow& row) {
        for (int r = 1; r <= kLensRadii; ++r) {
            radial[r] = static_cast<float>(row[r].radial);
            tangential[r] = static_cast<float>(row[r].tangential);
        }
        radial[0] = tangential[0] = 0;
        for (int r = 0; r < kLensRadii; ++r) {
            radialStep[r] = radial[r + 1] - radial[r];
            tangentialStep[r] = tangential[r + 1] - tangential[r];
        }
    }
};

// The rays lie on a grid of quarter pixels: ray g (0 .. 2399) of a line of the view lies at
// g / 4 - 0.375, that is u = 300.375 - g / 4, in pixel g / 4.  Ray 2403 - g lies at -u.
constexpr int kRaysPerLine = kViewSize * kSmoothRaysPerSide;
constexpr int kMirrorSum = 2403;
static_assert(kSmoothRaysPerSide == 4 && kRaysPerLine == 2400);
// The rays with u > 0 (or v > 0): g = 0 .. 1201; those from g = 4 on have a mirror image.
constexpr int kPositiveRays = 1202;
constexpr int kFirstMirrored = kMirrorSum - (kRaysPerLine - 1);

float RayCoordinate(int g) { return 300.375f - 0.25f * static_cast<float>(g); }

// Positions in sixteenths of a pixel, biased so that truncation is a floor, and clamped to a
// range where a float holds sixteenths and the conversion cannot overflow; whatever is
// clamped lies outside any source the view is rendered from.
constexpr int kBiasPixels = 4096;
constexpr float kBias = kBiasPixels * kFractionOne;
constexpr float kHighest = (32768 + kBiasPixels) * kFractionOne;

int ToSixteenths(float biased) { return static_cast<int>(std::clamp(biased, 0.0f, kHighest)); }

// The rays (u, v) of one line of the quadrant u, v > 0 and their mirror images: with the
// displacement (A, B) at the ray's radius and its direction d = (d_u, d_v), the products
// P = A d_v, Q = B d_u, R = A d_u, S = B d_v give the source offsets (P - Q, R + S) of (u, v),
// (P + Q, S - R) of (-u, v), (Q - P, -R - S) of (-u, -v) and (-P - Q, R - S) of (u, -v).  The
// direction is that of (u, v): the per-pixel arithmetic's 0.001 keeps its divisor off u = 0,
// where no ray lies, and would move no ray by as much as a thousandth of a pixel.  The work
// is done in passes over the line that the compiler can vectorise, apart from the look-up of
// the displacements.
enum Image { kAsIs, kMirroredU, kMirroredBoth, kMirroredV, kImages };

struct QuadrantLine {
    std::array<float, kPositiveRays> radius, du, dv, a, b;
    std::array<std::array<int, kPositiveRays>, kImages> x, y;  // biased sixteenths

    void Compute(const RadialProfile& profile, float v, float lensX, float lensY) {
        for (int g = 0; g < kPositiveRays; ++g) {
            const float u = RayCoordinate(g);
            const float length = std::sqrt(u * u + v * v);
            radius[g] = std::min(length, float{kLensRadii});
            du[g] = u * (kFractionOne / length);
            dv[g] = v * (kFractionOne / length);
        }
        for (int g = 0; g < kPositiveRays; ++g) {
            const int index = std::min(static_cast<int>(radius[g]), kLensRadii - 1);
            const float t = radius[g] - static_cast<float>(index);
            a[g] = profile.radial[index] + t * profile.radialStep[index];
            b[g] = profile.tangential[index] + t * profile.tangentialStep[index];
        }
        for (int g = 0; g < kPositiveRays; ++g) {
            const float p = a[g] * dv[g], q = b[g] * du[g], r = a[g] * du[g], s = b[g] * dv[g];
            x[kAsIs][g] = ToSixteenths(lensX + p - q);
            y[kAsIs][g] = ToSixteenths(lensY + r + s);
            x[kMirroredU][g] = ToSixteenths(lensX + p + q);
            y[kMirroredU][g] = ToSixteenths(lensY + s - r);
            x[kMirroredBoth][g] = ToSixteenths(lensX - p + q);
            y[kMirroredBoth][g] = ToSixteenths(lensY - r - s);
            x[kMirroredV][g] = ToSixteenths(lensX - p - q);
            y[kMirroredV][g] = ToSixteenths(lensY + r - s);
        }
    }
};

Vector16 SampleAt(const ChannelSource& source, int x, int y) {
    return source.Sample((x >> kFractionBits) - kBiasPixels, (y >> kFractionBits) - kBiasPixels,
                         x & (kFractionOne - 1), y & (kFractionOne - 1));
}

// Adds the rays first .. last of one line of the view to the sums of their pixels (ray g lies
// in pixel g / 4); ray g is entry quadrantRay(g) of the quadrant line's positions.
template <typename QuadrantRay>
void AddRays(const ChannelSource& source, const std::array<int, kPositiveRays>& x,
             const std::array<int, kPositiveRays>& y, int first, int last, QuadrantRay quadrantRay,
             Vector16* sums) {
    while (first <= last) {
        const int pixel = first >> 2;
        const int end = std::min(last, 4 * pixel + 3);
        Vector16 sum{};
        for (int g = first; g <= end; ++g) {
            const int i = quadrantRay(g);
            sum += SampleAt(source, x[i], y[i]);
        }
        sums[pixel] += sum;
        first = end + 1;
    }
}

// Adds the rays of one image of a quadrant line: the rays at u > 0 are the line's first
// 1202, their mirror images at -u the rest, ray 2403 - g the image of ray g.
void AddImage(const ChannelSource& source, const QuadrantLine& line, Image image, Vector16* sums) {
    const auto& x = line.x[image];
    const auto& y = line.y[image];
    if (image == kAsIs || image == kMirroredV)
        AddRays(
            source, x, y, 0, kPositiveRays - 1, [](int g) { return g; }, sums);
    else
        AddRays(
            source, x, y, kPositiveRays, kRaysPerLine - 1, [](int g) { return kMirrorSum - g; },
            sums);
}

std::uint32_t* ResultLine(ResultPixels result, int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(result.bits) +
                                            y * result.bytesPerLine);
}

void WriteLine(ResultPixels result, int y, const std::vector<Vector16>& sums) {
    std::uint32_t* line = ResultLine(result, y);
    for (int x = 0; x < kViewSize; ++x) line[x] = ColourOfMean(sums[x]);
}

}  // namespace

// Pixel line y (0 .. 300) and line 600 - y hold mirror images of each other's rays; line 300
// is its own mirror image, line 600 lies outside the view.
void RenderSmoothView(const optics::ModelRow& row, const SourcePixels& source, std::int32_t lensX,
                      std::int32_t lensY, ResultPixels result) {
    const ChannelSource channels(source);
    const RadialProfile profile(row);
    const float biasedX = static_cast<float>(lensX) * kFractionOne + kBias;
    const float biasedY = static_cast<float>(lensY) * kFractionOne + kBias;
    auto line = std::make_unique<QuadrantLine>();
    std::vector<Vector16> upper(kViewSize), lower(kViewSize);
    for (int y = 0; y <= kViewCentre; ++y) {
        std::fill(upper.begin(), upper.end(), Vector16{});
        std::fill(lower.begin(), lower.end(), Vector16{});
        Vector16* mirror = y == kViewCentre ? upper.data() : lower.data();
        for (int h = 4 * y; h < 4 * y + kSmoothRaysPerSide && h < kPositiveRays; ++h) {
            line->Compute(profile, RayCoordinate(h), biasedX, biasedY);
            AddImage(channels, *line, kAsIs, upper.data());
            AddImage(channels, *line, kMirroredU, upper.data());
            if (h < kFirstMirrored) continue;
            AddImage(channels, *line, kMirroredBoth, mirror);
            AddImage(channels, *line, kMirroredV, mirror);
        }
        WriteLine(result, y, upper);
        if (y > 0 && y < kViewCentre) WriteLine(result, kViewSize - y, lower);
    }
}
