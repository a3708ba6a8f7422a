/*
 * Renders the right view's coloured view of an energy spread through one renderer held for the
 * object's life. RowsOf hands the renderer its channel rows, recomputed only when the settings'
 * focal tenths, voltage or spread differ from those kept.
 */
#include "ui/coloured_result.h"

#include "ui/lens_settings.h"

ColouredResult::ColouredResult()
    : renderer_(std::make_unique<lens::optics::ColouredViewRenderer>()) {}

ColouredResult::~ColouredResult() = default;

const lens::optics::ChannelRows& ColouredResult::RowsOf(const LensSettings& settings,
                                                        const lens::TLensTable& table) {
    // The key compares focalTenths, so a change of focalLength that leaves focalTenths the same
    // reuses the kept rows.
    if (!kept_ || kept_->focalTenths != settings.focalTenths() ||
        kept_->voltageKV != settings.voltageKV() ||
        kept_->energySpreadPercent != settings.energySpreadPercent()) {
        kept_.reset();
        kept_.emplace(KeptRows{
            settings.focalTenths(), settings.voltageKV(), settings.energySpreadPercent(),
            lens::optics::ChannelRowsAt(table, settings.focalLength(), settings.voltageKV() * 1e3,
                                        settings.energySpreadPercent() / 100)});
    }
    return kept_->rows;
}

void ColouredResult::Render(const LensSettings& settings, const lens::TLensTable& table,
                            const lens::SourcePixels& source, lens::ResultPixels result,
                            const lens::RowDone& rowDone) {
    renderer_->Render(source, RowsOf(settings, table), settings.LensX(), settings.LensY(), result,
                      rowDone);
}
