/*
 * Builds the carried lens table in three passes over one TLensTable. First, every (row, radius)
 * entry comes from lens::optics::ComputeModelEntry, rounded with lens::RoundHalfEven. Next, the
 * fixed entries are written over it. Last, for each reference rendering that the table fails to
 * reproduce and whose entry is not fixed, a search finds the integer pair nearest the model value
 * that makes every rendering using that entry come out right. FixedEntries and RenderingExamples
 * build their lists on first call and hand out the same vectors afterwards. Because fitting skips
 * fixed entries, the fixed values always reach the finished table unchanged.
 */
#include "tools/lens_table_recipe.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "lens/model_row.h"
#include "lens/pixel_arithmetic.h"

namespace {

// Telling entries (Radial, Tangential) by radius, rows 1 to 10.
struct FixedRadius {
    int radius;
    // The entry for table row r is rows[r - 1].
    lens::TLensEntry rows[lens::kLensRows];
};

const FixedRadius kFixed[] = {
    {1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    {5, {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 1}, {1, 1}}},
    {10, {{1, -1}, {1, -1}, {2, -1}, {2, -1}, {3, -1}, {3, 0}, {3, 0}, {4, 1}, {3, 2}, {3, 2}}},
    {25, {{1, -2}, {3, -3}, {4, -3}, {6, -3}, {7, -2}, {8, -1}, {9, 1}, {9, 2}, {9, 4}, {8, 6}}},
    {50,
     {{3, -4},
      {6, -5},
      {9, -6},
      {12, -5},
      {15, -4},
      {17, -1},
      {19, 2},
      {19, 5},
      {19, 8},
      {17, 12}}},
    {75,
     {{4, -6},
      {9, -8},
      {14, -9},
      {19, -8},
      {23, -6},
      {26, -2},
      {28, 3},
      {29, 8},
      {28, 13},
      {26, 18}}},
    {100,
     {{6, -8},
      {12, -11},
      {19, -12},
      {26, -11},
      {31, -7},
      {36, -2},
      {39, 5},
      {39, 12},
      {38, 19},
      {34, 25}}},
    {150,
     {{11, -13},
      {21, -18},
      {31, -18},
      {41, -15},
      {50, -9},
      {56, 0},
      {60, 10},
      {59, 21},
      {56, 32},
      {49, 41}}},
    {200,
     {{18, -21},
      {32, -25},
      {47, -25},
      {61, -19},
      {72, -8},
      {80, 5},
      {82, 21},
      {79, 36},
      {72, 50},
      {60, 61}}},
    {250,
     {{30, -30},
      {49, -34},
      {69, -30},
      {87, -19},
      {100, -2},
      {106, 18},
      {105, 39},
      {96, 59},
      {82, 75},
      {64, 85}}},
    {300,
     {{48, -42},
      {75, -42},
      {101, -32},
      {121, -12},
      {132, 14},
      {133, 43},
      {123, 70},
      {104, 91},
      {79, 104},
      {52, 108}}},
    {350,
     {{80, -55},
      {115, -46},
      {145, -23},
      {163, 11},
      {164, 50},
      {151, 86},
      {124, 113},
      {90, 127},
      {54, 128},
      {21, 116}}},
    {400,
     {{135, -63},
      {177, -33},
      {201, 14},
      {201, 67},
      {176, 113},
      {134, 143},
      {85, 152},
      {39, 140},
      {3, 113},
      {-17, 74}}},
    {424,
     {{175, -59},
      {215, -12},
      {226, 50},
      {205, 108},
      {159, 148},
      {102, 162},
      {46, 151},
      {4, 118},
      {-17, 72},
      {-13, 23}}},
    {425,
     {{177, -59},
      {217, -10},
      {227, 52},
      {205, 110},
      {158, 150},
      {100, 163},
      {45, 150},
      {3, 116},
      {-18, 69},
      {-12, 21}}},
};

// Flattens kFixed into one pin per row for each listed radius, rows in ascending order, then adds
// the two single pins below.
std::vector<PinnedEntry> MakeFixedEntries() {
    std::vector<PinnedEntry> pins;
    for (const auto& fixed : kFixed)
        for (int row = 1; row <= lens::kLensRows; ++row)
            pins.push_back({row, fixed.radius, fixed.rows[row - 1]});
    // Two more entries the table must hold.
    pins.push_back({10, 2, {0, 0}});
    pins.push_back({6, 299, {132, 42}});
    return pins;
}

// True when the example's table row maps its output pixel, with the lens at the example's
// position, to exactly the example's source pixel.
bool Reproduces(const lens::TLensTable& table, const RenderingExample& e) {
    return lens::LiteralSourcePoint(e.outX, e.outY, table[e.row], e.lensX, e.lensY) ==
           lens::PixelPoint{e.srcX, e.srcY};
}

// Moves entry (row, radius) to the integers nearest the model value that make every example
// using it come out right.
void FitEntryToExamples(lens::TLensTable& table, int row, int radius,
                        const lens::optics::ModelEntry& model) {
    // Every example in this row whose output pixel lies at this view radius reads this entry, so a
    // candidate must satisfy all of them at once.
    std::vector<RenderingExample> uses;
    for (const auto& e : RenderingExamples())
        if (e.row == row && lens::ViewRadius(e.outX, e.outY) == radius) uses.push_back(e);
    lens::TLensEntry best{};
    double bestDistance = std::numeric_limits<double>::infinity();
    // Each axis runs from floor(model - 1.5) to ceil(model + 1.5): a model value of 3.2 gives 1 to
    // 5, five values, while 3.5 gives 2 to 5, four values, so 16 to 25 pairs are tried.
    for (int a = static_cast<int>(std::floor(model.radial - 1.5));
         a <= static_cast<int>(std::ceil(model.radial + 1.5)); ++a)
        for (int b = static_cast<int>(std::floor(model.tangential - 1.5));
             b <= static_cast<int>(std::ceil(model.tangential + 1.5)); ++b) {
            // The candidate is written into the table itself because Reproduces reads the entry
            // from there.
            table[row][radius] = {a, b};
            bool all = true;
            for (const auto& e : uses) all = all && Reproduces(table, e);
            const double distance = std::hypot(a - model.radial, b - model.tangential);
            // Strict less-than keeps the first of equally near candidates, the one with the
            // smaller radial value, then the smaller tangential value.
            if (all && distance < bestDistance) {
                bestDistance = distance;
                best = {a, b};
            }
        }
    // An infinite bestDistance means no candidate satisfied every example; the error then ends the
    // whole build.
    if (!std::isfinite(bestDistance))
        throw std::runtime_error("no entry near the model reproduces the examples of row " +
                                 std::to_string(row) + ", radius " + std::to_string(radius));
    table[row][radius] = best;
}

}  // namespace

// Built on first call; later calls return the same vector.
const std::vector<PinnedEntry>& FixedEntries() {
    static const std::vector<PinnedEntry> pins = MakeFixedEntries();
    return pins;
}

// Each line gives row, outX, outY, lensX, lensY, srcX, srcY, in the field order of
// RenderingExample.
const std::vector<RenderingExample>& RenderingExamples() {
    static const std::vector<RenderingExample> examples = {
        // Focal length 5 (row 6), lens at the picture's centre.
        {6, 1, 1, 300, 300, 258, 487},
        {6, 300, 1, 300, 300, 432, 342},
        {6, 1, 300, 300, 300, 258, 432},
        {6, 599, 300, 300, 300, 342, 168},
        {6, 150, 450, 300, 300, 234, 355},
        {6, 450, 150, 300, 300, 366, 245},
        {6, 299, 300, 300, 300, 300, 300},
        {6, 301, 300, 300, 300, 300, 300},
        {6, 300, 299, 300, 300, 300, 300},
        {6, 300, 301, 300, 300, 300, 300},
        {6, 300, 300, 300, 300, 300, 300},  // the view centre: no displacement
        // Lens at (100, 500).
        {1, 1, 1, 100, 500, 264, 581},
        {1, 599, 599, 100, 500, -64, 419},
        {10, 200, 400, 100, 500, 40, 506},
    };
    return examples;
}

lens::TLensTable BuildLensTable(const lens::optics::LensModel& model) {
    lens::TLensTable table;
    for (int row = 1; row <= lens::kLensRows; ++row)
        for (int radius = 1; radius <= lens::kLensRadii; ++radius) {
            const auto entry = lens::optics::ComputeModelEntry(row, radius, model);
            table[row][radius] = {lens::RoundHalfEven(entry.radial),
                                  lens::RoundHalfEven(entry.tangential)};
        }
    // Fixed entries replace the rounded model values before any example is checked.
    for (const auto& pin : FixedEntries()) table[pin.row][pin.radius] = pin.entry;
    // When two examples share an entry, fitting for the first already satisfies the second, so its
    // Reproduces check passes and the entry is not fitted again.
    for (const auto& e : RenderingExamples()) {
        const int radius = lens::ViewRadius(e.outX, e.outY);
        bool pinned = false;
        for (const auto& pin : FixedEntries())
            pinned = pinned || (pin.row == e.row && pin.radius == radius);
        // Fixed entries are never refitted, whatever the examples give.
        if (!pinned && !Reproduces(table, e))
            FitEntryToExamples(table, e.row, radius,
                               lens::optics::ComputeModelEntry(e.row, radius, model));
    }
    return table;
}
