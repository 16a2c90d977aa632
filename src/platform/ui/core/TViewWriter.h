#pragma once
// Writes a view's cells to the screen where nothing covers them: clipped by every owner's
// clip rectangle and by the views in front at each level, darkened in their shadows.
#include "platform/term/ScreenBuffer.h"
#include "platform/ui/core/Geometry.h"

class TView;

class TViewWriter {
public:
    /// Writes count cells to row y from column x (view coordinates).
    static void Write(const TView* view, int x, int y, int count, const term::Cell* cells);
    /// Writes count cells to each of the rows y .. y + rows - 1 from column x, row i from
    /// cells + i * stride (a stride of 0 repeats one row).
    static void WriteRows(const TView* view, int x, int y, int count, int rows, const term::Cell* cells,
                          int stride);
    /// True when any cell of the view reaches the screen.
    static bool Exposed(const TView* view);
    /// True when the cell at p (view coordinates) reaches the screen.
    static bool CellVisible(const TView* view, TPoint p);
};
