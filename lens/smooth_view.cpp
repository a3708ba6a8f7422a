#include "lens/smooth_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace lens {

namespace {

constexpr int kMostTaps = 4;
// The footprint table has an entry every quarter pixel of radius.
constexpr int kStepsPerPixel = 4;
constexpr int kLargestRadius = lens::kLensRadii;  // beyond the view's corners (424.3)
constexpr int kFootprintSteps = kLargestRadius * kStepsPerPixel + 1;

// How the pixels at one radius sample the source: along the long side of their patch (as the
// source vector majorA e1 + majorB e2, with e1 = (sin phi, cos phi), e2 = (-cos phi, sin phi)),
// at taps points spread over it, from a level between two of the mipmap.
struct Footprint {
    float majorA = 0, majorB = 0;
    int taps = 1;
    int level = 0;
    float fraction = 0;   // of the way to the next level
    float halfWidth = 0;  // half the patch's width, at least half a source pixel
    // One bilinear sample of the picture itself: where the lens magnifies both ways.
    bool plain() const { return taps == 1 && level == 0 && fraction == 0; }
};

// The row's displacements at the whole radii 0 .. 425 (none at 0), their changes per pixel of
// radius, and the footprints of the pixels every quarter pixel of radius.
class RadialProfile {
public:
    RadialProfile(const optics::ModelRow& row, int levels) {
        for (int r = 1; r <= lens::kLensRadii; ++r) {
            radial_[r] = static_cast<float>(row[r].radial);
            tangential_[r] = static_cast<float>(row[r].tangential);
        }
        for (int r = 0; r < lens::kLensRadii; ++r) {
            radialStep_[r] = radial_[r + 1] - radial_[r];
            tangentialStep_[r] = tangential_[r + 1] - tangential_[r];
        }
        for (int i = 0; i < kFootprintSteps; ++i)
            footprints_[i] = FootprintAt(static_cast<float>(i) / kStepsPerPixel, levels);
    }

    // The displacement (A, B) at radius r, 0 <= r <= 425.
    void DisplacementAt(float r, float& a, float& b) const {
        const int index = std::min(static_cast<int>(r), lens::kLensRadii - 1);
        const float t = r - static_cast<float>(index);
        a = radial_[index] + t * radialStep_[index];
        b = tangential_[index] + t * tangentialStep_[index];
    }

    const Footprint& FootprintNear(float r) const {
        return footprints_[std::min(static_cast<int>(r * kStepsPerPixel + 0.5f),
                                    kFootprintSteps - 1)];
    }

private:
    // The change of the displacement per pixel of radius: the mean of the steps on both sides
    // of a whole radius, linear between them.
    void ChangeAt(float r, float& da, float& db) const {
        const auto at = [&](int whole, float& ca, float& cb) {
            const int before = std::max(whole - 1, 0), after = std::min(whole, kLensRadii - 1);
            ca = (radialStep_[before] + radialStep_[after]) / 2;
            cb = (tangentialStep_[before] + tangentialStep_[after]) / 2;
        };
        const int index = std::min(static_cast<int>(r), lens::kLensRadii - 1);
        const float t = r - static_cast<float>(index);
        float a0, b0, a1, b1;
        at(index, a0, b0);
        at(index + 1, a1, b1);
        da = a0 + t * (a1 - a0);
        db = b0 + t * (b1 - b0);
    }

    Footprint FootprintAt(float r, int levels) const {
        float a, b, da, db;
        DisplacementAt(r, a, b);
        ChangeAt(r, da, db);
        // Radially the source point moves by (da, db) a pixel, around the centre by (b, -a) / r.
        const float around = 1 / std::max(r, 1.0f);
        const float radialLength = std::hypot(da, db);
        const float aroundLength = std::hypot(a, b) * around;
        const float area = std::abs(a * da + b * db) * around;
        Footprint f;
        const float major = std::max(radialLength, aroundLength);
        if (radialLength >= aroundLength)
            f.majorA = da, f.majorB = db;
        else
            f.majorA = b * around, f.majorB = -a * around;
        const float minor = major > 0 ? area / major : 0;
        f.taps =
            std::clamp(static_cast<int>(std::ceil(major / std::max(minor, 1.0f))), 1, kMostTaps);
        const float width = std::max({major / static_cast<float>(f.taps), minor, 1.0f});
        const float level = std::min(std::log2(width), static_cast<float>(std::max(levels - 2, 0)));
        f.level = static_cast<int>(level);
        f.fraction = level - static_cast<float>(f.level);
        f.halfWidth = std::max(major, 1.0f) / 2;
        return f;
    }

    std::array<float, lens::kLensRadii + 1> radial_{}, tangential_{}, radialStep_{},
        tangentialStep_{};
    std::array<Footprint, kFootprintSteps> footprints_;
};

// The share of [centre - half, centre + half] within [-0.5, size - 0.5].
float ShareInside(float centre, float half, int size) {
    const float inside =
        std::min(centre + half, static_cast<float>(size) - 0.5f) - std::max(centre - half, -0.5f);
    return std::clamp(inside / (2 * half), 0.0f, 1.0f);
}

Channels Trilinear(const SourceMipmap& mipmap, float x, float y, const Footprint& f) {
    const Channels finer = mipmap.Sample(x, y, f.level);
    if (f.fraction == 0) return finer;
    return finer + (mipmap.Sample(x, y, f.level + 1) - finer) * f.fraction;
}

std::uint32_t ColourOf(Channels c) {
    using Whole = std::int32_t __attribute__((vector_size(16)));
    // The channels are means of 0 .. 255 and stay within 0 .. 255.5 after the half.
    const Whole w = __builtin_convertvector(c + 0.5f, Whole);
    return lens::kBlackPixel | static_cast<std::uint32_t>(w[0]) << 16 |
           static_cast<std::uint32_t>(w[1]) << 8 | static_cast<std::uint32_t>(w[2]);
}

// One line of the view: first the directions and displacements of all its pixels, in passes
// the compiler can vectorise, then the samples.
class LineRenderer {
public:
    LineRenderer(const RadialProfile& profile, const SourceMipmap& mipmap, float lensX, float lensY)
        : profile_(profile),
          mipmap_(mipmap),
          lensX_(lensX),
          lensY_(lensY),
          lastX_(static_cast<float>(mipmap.width() - 1)),
          lastY_(static_cast<float>(mipmap.height() - 1)) {}

    // The pixels of line y show the per-pixel arithmetic's source offsets reflected, as
    // ViewSourcePoint does: with p = (x - 300) - 0.001 and q = y - 300 for the whole line,
    // e = (p, q) / |(p, q)| and e' = (e_y, -e_x), the displacement (A, B) shows lens + A e + B e'.
    void Render(int y, std::uint32_t* out) {
        const float q = static_cast<float>(y - lens::kViewCentre);
        for (int x = 0; x < lens::kViewSize; ++x) {
            const float k = static_cast<float>(x - lens::kViewCentre);
            const float p = k - 0.001f;
            const float inverse = 1 / std::sqrt(p * p + q * q);
            radius_[x] = std::sqrt(k * k + q * q);
            ex_[x] = p * inverse;
            ey_[x] = q * inverse;
        }
        for (int x = 0; x < lens::kViewSize; ++x) {
            float a, b;
            profile_.DisplacementAt(radius_[x], a, b);
            sourceX_[x] = lensX_ + a * ex_[x] + b * ey_[x];
            sourceY_[x] = lensY_ + a * ey_[x] - b * ex_[x];
            footprint_[x] = &profile_.FootprintNear(radius_[x]);
        }
        for (int x = 0; x < lens::kViewSize; ++x) {
            const float sx = sourceX_[x], sy = sourceY_[x];
            const bool inside = sx >= 0 && sx <= lastX_ && sy >= 0 && sy <= lastY_;
            out[x] = inside && footprint_[x]->plain() ? ColourOf(mipmap_.SampleInside(sx, sy))
                                                      : Pixel(x);
        }
    }

private:
    std::uint32_t Pixel(int x) const {
        const Footprint& f = *footprint_[x];
        const float sx = sourceX_[x], sy = sourceY_[x];
        const float share = ShareInside(sx, f.halfWidth, mipmap_.width()) *
                            ShareInside(sy, f.halfWidth, mipmap_.height());
        if (share == 0) return lens::kBlackPixel;
        if (f.taps == 1) return ColourOf(Trilinear(mipmap_, sx, sy, f) * share);
        // The major vector in the source: majorA e + majorB e'.
        const float mx = f.majorA * ex_[x] + f.majorB * ey_[x];
        const float my = f.majorA * ey_[x] - f.majorB * ex_[x];
        Channels sum{};
        for (int k = 0; k < f.taps; ++k) {
            const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(f.taps) - 0.5f;
            sum += Trilinear(mipmap_, sx + t * mx, sy + t * my, f);
        }
        return ColourOf(sum * (share / static_cast<float>(f.taps)));
    }

    const RadialProfile& profile_;
    const SourceMipmap& mipmap_;
    float lensX_, lensY_, lastX_, lastY_;
    std::array<float, lens::kViewSize> radius_, ex_, ey_, sourceX_, sourceY_;
    std::array<const Footprint*, lens::kViewSize> footprint_;
};

}  // namespace

void RenderSmoothView(const optics::ModelRow& row, const lens::SourcePixels& source,
                      std::int32_t lensX, std::int32_t lensY, lens::ResultPixels result) {
    SmoothViewRenderer().Render(row, source, lensX, lensY, result);
}

void SmoothViewRenderer::Render(const optics::ModelRow& row, const SourcePixels& source,
                                std::int32_t lensX, std::int32_t lensY, ResultPixels result) {
    mipmap_.Build(source);
    RenderKeptSource(row, lensX, lensY, result);
}

void SmoothViewRenderer::RenderKeptSource(const optics::ModelRow& row, std::int32_t lensX,
                                          std::int32_t lensY, ResultPixels result) const {
    if (mipmap_.empty()) {
        for (int y = 0; y < lens::kViewSize; ++y)
            std::fill_n(result.row(y), lens::kViewSize, lens::kBlackPixel);
        return;
    }
    const auto profile = std::make_unique<RadialProfile>(row, mipmap_.levels());
    const auto lines = [&](int yBegin, int yEnd) {
        LineRenderer line(*profile, mipmap_, static_cast<float>(lensX), static_cast<float>(lensY));
        for (int y = yBegin; y < yEnd; ++y) line.Render(y, result.row(y));
    };
    if (bands_)
        bands_->Split(0, lens::kViewSize, lines);
    else
        lines(0, lens::kViewSize);
}

}  // namespace lens
