#pragma once
// The right view's coloured view of an energy spread: each colour channel at its own energy,
// with the rows of the settings' focal length, voltage and spread, kept until one changes.

#include <memory>
#include <optional>

#include "lens/coloured_view.h"
#include "lens/lens_table.h"
#include "lens/pixels.h"

class LensSettings;

class ColouredResult {
public:
    ColouredResult();
    ~ColouredResult();

    // Renders the coloured view of source with the lens centre and rows of settings into
    // result, as lens::optics::ColouredViewRenderer does.
    void Render(const LensSettings& settings, const lens::TLensTable& table,
                const lens::SourcePixels& source, lens::ResultPixels result,
                const lens::RowDone& rowDone);

private:
    struct KeptRows {
        int focalTenths;
        double voltageKV, energySpreadPercent;
        lens::optics::ChannelRows rows;
    };
    std::optional<KeptRows> kept_;
    std::unique_ptr<lens::optics::ColouredViewRenderer> renderer_;

    const lens::optics::ChannelRows& RowsOf(const LensSettings& settings,
                                            const lens::TLensTable& table);
};
