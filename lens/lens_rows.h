#pragma once
// Where the rows of a view come from: the carried table's own row at a whole focal length, and
// between them (and beyond them, for the colour channels of an energy spread) the model's row
// computed for exactly that focal length, which a grid of model rows may hold already.  The smooth view
// takes the model's real-valued rows at every focal length.

#include <memory>

#include "lens/lens_table.h"
#include "lens/model_row.h"
#include "lens/model_row_grid.h"

namespace lens {

// A small value, shared by the views of one window or command: copies share the table and the
// grid, which live as long as any copy does.
class LensRows {
public:
    // table and grid may be none; the grid is one of the same model.  model is that of the
    // current's forward direction.
    LensRows(const optics::LensModel& model, std::shared_ptr<const TLensTable> table,
             std::shared_ptr<const optics::ModelRowGrid> grid);

    // The same rows for a current in the given direction.  A reversed current mirrors every
    // path across the plane it starts in: each row is the forward one with its tangential
    // entries negated, the table's rows at whole focal lengths too.
    LensRows ForCurrent(bool reversed) const {
        LensRows rows = *this;
        rows.reversed_ = reversed;
        return rows;
    }
    bool reversedCurrent() const { return reversed_; }

    // The model of the forward current.
    const optics::LensModel& model() const { return model_; }
    bool hasTable() const { return table_ != nullptr; }
    // Whether both give their rows from the same model (equal, the same field and numbers),
    // table and grid.
    bool SameSourcesAs(const LensRows& other) const {
        return model_ == other.model_ && table_ == other.table_ && grid_ == other.grid_ &&
               reversed_ == other.reversed_;
    }

    // The whole-pixel row of a focal length: the table's own row at a whole one from 1 to 10,
    // else the model row rounded as the table's entries are.
    TLensRow WholePixelRow(double focalLength) const;
    // The model's real-valued row of a focal length: the grid's own row at exactly one of its
    // focal lengths, else computed; the same row either way.  The rows computed last (those of
    // the colour channels of a slider drag) are kept, shared by the copies, and given again.
    optics::ModelRow ModelRow(double focalLength) const;

private:
    class ComputedRows;

    optics::LensModel model_;
    std::shared_ptr<const TLensTable> table_;
    std::shared_ptr<const optics::ModelRowGrid> grid_;
    std::shared_ptr<ComputedRows> computed_;  // of the forward current
    bool reversed_ = false;
};

}  // namespace lens
