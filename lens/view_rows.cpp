/*
 * Holds each field's rows behind one shared Fields, so copies of ViewRows share them. The current
 * loop's rows are made at construction. The bell's rows are made by the first Of that asks for any
 * other field, under a mutex, and are then returned by value to every caller. WithLoopTable swaps
 * only the loop's table, keeping the loop's grid and any bell rows already made.
 */
#include "lens/view_rows.h"

#include <mutex>
#include <optional>

namespace lens {

struct ViewRows::Fields {
    Grids grids;
    std::shared_ptr<optics::ModelRowGrid> loopGrid;
    LensRows loop;
    std::mutex bellMade;
    std::optional<LensRows> bell;  // made on first use

    static std::shared_ptr<optics::ModelRowGrid> GridOf(const optics::LensModel& model,
                                                        Grids grids) {
        switch (grids) {
            case Grids::None: return nullptr;
            case Grids::FilledOnThread: return std::make_shared<optics::ModelRowGrid>(model);
            case Grids::FilledByOwner:
                return std::make_shared<optics::ModelRowGrid>(
                    model, optics::ModelRowGrid::FilledByOwner{});
        }
        // Reached only for a Grids value outside the enumerators.
        return nullptr;
    }

    // loopGrid is declared before loop, so it copies grid before loop's initializer moves it away;
    // reordering the members would leave loopGrid null.
    Fields(Grids grids, std::shared_ptr<const TLensTable> table,
           std::shared_ptr<optics::ModelRowGrid> grid)
        : grids(grids),
          loopGrid(grid),
          loop(optics::CurrentLoopLens(), std::move(table), std::move(grid)) {}
};

ViewRows::ViewRows(std::shared_ptr<const TLensTable> loopTable, Grids grids)
    : fields_(std::make_shared<Fields>(
          grids, std::move(loopTable), Fields::GridOf(optics::CurrentLoopLens(), grids))) {}

LensRows ViewRows::Of(optics::LensFieldKind field) const {
    // The loop's rows never change after construction, so they are read without the lock.
    if (field == optics::LensFieldKind::CurrentLoop) return fields_->loop;
    const std::lock_guard lock(fields_->bellMade);
    if (!fields_->bell) {
        const optics::LensModel bell = optics::BellShapedLens();
        // The page's worker fills only the loop's grid: there the bell's rows are computed.
        const Grids grids =
            fields_->grids == Grids::FilledOnThread ? Grids::FilledOnThread : Grids::None;
        fields_->bell.emplace(bell, nullptr, Fields::GridOf(bell, grids));
    }
    return *fields_->bell;
}

LensRows ViewRows::Of(const ViewDescription& view) const {
    if (!view.secondLens) return Of(view.field);
    // A column's rows are built afresh on every call, with neither a table nor a grid.
    return LensRows(optics::ColumnLensModel(optics::LensOfField(view.field), view.focalLength,
                                            view.reversedCurrent, *view.secondLens),
                    nullptr, nullptr);
}

ViewRows ViewRows::WithLoopTable(std::shared_ptr<const TLensTable> table) const {
    ViewRows rows = *this;
    rows.fields_ = std::make_shared<Fields>(fields_->grids, std::move(table), fields_->loopGrid);
    const std::lock_guard lock(fields_->bellMade);
    rows.fields_->bell = fields_->bell;
    return rows;
}

bool ViewRows::hasLoopTable() const { return fields_->loop.hasTable(); }

std::shared_ptr<optics::ModelRowGrid> ViewRows::loopGrid() const { return fields_->loopGrid; }

}  // namespace lens
