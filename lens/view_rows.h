#pragma once
// The rows of every view, of each field: made once by the window, magnetlinse-render and the
// browser edition, and handed with each view's description to lens::ViewRenderer, which takes
// the rows of the view's field and current from it.  Each field's rows behave alike everywhere:
// the carried table's own row at a whole focal length (the current loop's, when a table is
// given), else the row the lens model computes for exactly that focal length.  A grid of model
// rows only saves the computing: it gives its own row at exactly one of its focal lengths, the
// same row computed once, and never one interpolated between.

#include <memory>

#include "lens/lens_model.h"
#include "lens/lens_rows.h"
#include "lens/lens_table.h"
#include "lens/view_description.h"

namespace lens {

// A small value: copies share the rows, which live as long as any copy does, and may be used
// on any thread.
class ViewRows {
public:
    enum class Grids {
        None,           // every row between the table's is computed when a view needs it
        FilledOnThread, // each field's grid fills on a thread of its own, the bell's when first used
        FilledByOwner,  // the loop's grid is filled by its owner (the page, with a worker's rows)
    };
    // The current loop's rows come from table (if any) and its grid, the bell's from its grid.
    ViewRows(std::shared_ptr<const TLensTable> loopTable, Grids grids);

    // The rows of a field, for the current's forward direction.  The bell's are made on first
    // use.
    LensRows Of(optics::LensFieldKind field) const;
    // The rows a view is made of: its field's, or with a second lens the column's, which are
    // computed (valid at the view's focal length and the strengths of its energy spread).
    LensRows Of(const ViewDescription& view) const;
    // The same rows with another current loop table.
    ViewRows WithLoopTable(std::shared_ptr<const TLensTable> table) const;
    bool hasLoopTable() const;
    // The loop's grid, for its owner to fill (FilledByOwner) or wait for; none with Grids::None.
    std::shared_ptr<optics::ModelRowGrid> loopGrid() const;

private:
    struct Fields;
    std::shared_ptr<Fields> fields_;
};

}  // namespace lens
