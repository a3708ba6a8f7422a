// The channels' rows computed ahead, and the rows kept once computed, are the rows a view would
// compute for itself: the same numbers.

#include "lens/channel_rows_ahead.h"

#include <gtest/gtest.h>

#include "lens/lens_model.h"
#include "lens/model_row.h"
#include "lens/view_rows.h"

namespace {

using namespace lens::optics;

// Exact equality at every radius, since rows computed ahead must carry the same numbers as rows a
// view computes itself.
void ExpectSameRow(const ModelRow& a, const ModelRow& b) {
    for (int radius = 1; radius <= lens::kLensRadii; ++radius) {
        EXPECT_EQ(a[radius].radial, b[radius].radial) << radius;
        EXPECT_EQ(a[radius].tangential, b[radius].tangential) << radius;
    }
}

// The row index is 11 minus the focal length, so focal length 9.9 gives row 1.1 and 2.0 gives row
// 9.
ModelRow Computed(double focalLength, const LensModel& model) {
    return ComputeModelRowOfStrength(LensStrengthOfRow(11 - focalLength, model), model);
}

// ahead is destroyed before the rows are read, so only rows kept in rows count. ASSERT_NE makes
// sure the spread gives the channels focal lengths other than the view's own. Focal length 2.0 was
// never passed to Prepare, yet it must match as well.
TEST(ChannelRowsAheadTest, GivesTheRowsAViewComputesOfTheChannelsOfEachTenth) {
    const lens::ViewRows rows(nullptr, lens::ViewRows::Grids::None);
    lens::ViewDescription view;
    view.focalLength = 9.9;
    view.energySpread = 0.03;
    view.field = LensFieldKind::Bell;
    {
        lens::ChannelRowsAhead ahead;
        ahead.Prepare(view, rows);
        ahead.WaitUntilIdle();
    }
    const lens::LensRows bell = rows.Of(LensFieldKind::Bell);
    for (const double focal : {9.9, 2.0}) {
        view.focalLength = focal;
        const lens::ChannelFocalLengths channels = lens::ChannelFocalLengthsOf(view, bell.model());
        ASSERT_NE(channels.red, focal);
        ExpectSameRow(bell.ModelRow(channels.red), Computed(channels.red, bell.model()));
        ExpectSameRow(bell.ModelRow(channels.blue), Computed(channels.blue, bell.model()));
    }
}

// Destroys ahead at once after Prepare without waiting for it to go idle; the test passes when
// destruction returns.
TEST(ChannelRowsAheadTest, StopsWhenDestroyedWhileComputing) {
    const lens::ViewRows rows(nullptr, lens::ViewRows::Grids::None);
    lens::ViewDescription view;
    view.energySpread = 0.1;
    lens::ChannelRowsAhead ahead;
    ahead.Prepare(view, rows);
}

}  // namespace
