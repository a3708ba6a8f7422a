/*
 * Maps a view's focal length to a lens strength, lets ChannelStrengthsAt spread it by voltage and
 * energy spread, and maps the red and blue strengths back to snapped focal lengths; green keeps
 * the view's own.
 */
#include "lens/view_description.h"

namespace lens {

ChannelFocalLengths ChannelFocalLengthsOf(const ViewDescription& view,
                                          const optics::LensModel& model) {
    if (view.energySpread == 0) return {view.focalLength, view.focalLength, view.focalLength};
    const optics::ChannelStrengths strengths =
        optics::ChannelStrengthsAt(optics::LensStrengthOfFocalLength(view.focalLength, model),
                                   view.voltage, view.energySpread);
    const auto focalLengthOf = [&](double kappa) {
        return optics::SnappedFocalLength(optics::FocalLengthOfLensStrength(kappa, model));
    };
    return {focalLengthOf(strengths.red), view.focalLength, focalLengthOf(strengths.blue)};
}

}  // namespace lens
