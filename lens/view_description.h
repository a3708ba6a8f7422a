#pragma once
// What one view through the lens shows: the picture, where the lens stands on it, which lens
// it is and how strong, the electrons' energy spread and whether the view is smooth.  The window,
// the live view, animations, magnetlinse-render and the benchmarks describe each view with it, and
// one ViewRenderer makes them all.

#include <cstdint>
#include <memory>
#include <optional>

#include "lens/electron_energy.h"
#include "lens/lens_column.h"
#include "lens/lens_model.h"
#include "lens/pixels.h"

namespace lens {

// A source picture's pixels, kept alive by their owner: a description can be handed to another
// thread and outlive the picture it was made of.
struct SourcePicture {
    SourcePixels pixels;
    std::shared_ptr<const void> owner;
    // The same for the same pixels, so that what is made of them can be kept; 0 when unknown.
    std::uint64_t key = 0;
};

struct ViewDescription {
    SourcePicture picture;
    std::int32_t lensX = kViewCentre, lensY = kViewCentre;  // on the picture
    // The lens strength on the program's scale of focal lengths: 1 (strongest) .. 10.
    double focalLength = 5;
    double voltage = optics::kDefaultVoltageKV * 1e3;  // volts
    // dU/U: above 0 each colour channel shows the view of electrons of its own energy.
    double energySpread = 0;
    // The smooth view of the lens model instead of the whole-pixel view.
    bool smooth = false;
    // The lens's field, and whether the current through its coil runs the other way (the view
    // is focused as before and turned the other way).
    optics::LensFieldKind field = optics::LensFieldKind::CurrentLoop;
    bool reversedCurrent = false;
    // A second lens behind the first, towards the pinhole: the view is the column's.
    std::optional<optics::SecondLens> secondLens = std::nullopt;
};

// The focal lengths (on the same scale, and beyond it) whose strengths the three colour
// channels see: red at U (1 - spread), green at U, blue at U (1 + spread), each snapped to a
// tenth it lies within a millionth of.  At a spread of 0 all three are the focal length.
struct ChannelFocalLengths {
    double red = 0, green = 0, blue = 0;
    bool allEqual() const { return red == green && blue == green; }
    friend bool operator==(const ChannelFocalLengths&, const ChannelFocalLengths&) = default;
};
ChannelFocalLengths ChannelFocalLengthsOf(const ViewDescription& view,
                                          const optics::LensModel& model);

}  // namespace lens
