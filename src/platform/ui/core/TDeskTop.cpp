/*
 * Builds a desktop whose background lies behind its windows, and arranges those windows. Cascade
 * and Tile both collect the visible tileable windows from front to back, check the space before
 * moving anything, then place each window while an index counts down to 0 for the backmost.
 * Commands go through the group first, and the desktop acts on what is left.
 */
#include "platform/ui/core/TDeskTop.h"

#include <cstdlib>

#include "platform/ui/core/TWindow.h"

TBackground::TBackground(const TRect& bounds, std::uint8_t aPattern) : TView(bounds), pattern(aPattern) {
    growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, pattern, static_cast<std::uint8_t>(GetColor(1)), size.x);
    WriteLine(0, 0, size.x, size.y, b);
}

TPalette& TBackground::GetPalette() const {
    static TPalette palette(cpBackground);
    return palette;
}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    // Both far edges follow the owner, so the desktop keeps filling it after a resize.
    growMode = gfGrowHiX | gfGrowHiY;
    // Windows squeezed below their smallest size would lose their places.
    minLayoutSize = minWinSize;
    background = new TBackground(GetExtent(), defaultBkgrnd);
    Insert(background);
}

namespace {

bool IsTileable(const TView* p) {
    return (p->options & ofTileable) && (p->state & sfVisible);
}

// The largest divisor pair of n that is closest to a square, as the tiling grid.
void MostEqualDivisors(int n, int& x, int& y, bool favorY) {
    int root = 1;
    while ((root + 1) * (root + 1) <= n)
        ++root;
    int i = root;
    if (n % i != 0 && n % (i + 1) == 0) ++i;
    // Takes the larger factor, which becomes the rows with favorY and the columns without. Eight
    // windows give root 2, then i = 4: 2 columns of 4 rows with favorY. Five give 2 by 2, and Tile
    // fits the fifth in.
    if (i < n / i) i = n / i;
    if (favorY) {
        x = n / i;
        y = i;
    } else {
        y = n / i;
        x = i;
    }
}

// Neighbouring cells compute their common edge from the same numbers, so rounding leaves no gap or
// overlap: 80 columns in three parts divide at 0, 26, 53 and 80. The product is formed in long
// long so that it cannot overflow int.
int DividerLoc(int lo, int hi, int num, int pos) {
    return static_cast<int>(static_cast<long long>(hi - lo) * pos / num + lo);
}

} // namespace

void TDeskTop::Cascade(const TRect& r) {
    std::vector<TView*> windows;
    for (TView* p = First(); p != nullptr; p = p->Next())
        if (IsTileable(p)) windows.push_back(p);
    if (windows.empty()) return;
    int count = static_cast<int>(windows.size());
    TPoint min, max;
    windows.back()->SizeLimits(min, max);
    if (min.x > r.Width() - count || min.y > r.Height() - count) {
        TileError();
        return;
    }
    // The frontmost window gets the largest offset and so ends on top of the stack.
    int offset = count - 1;
    for (TView* p : windows) {
        // Only the top left corner shifts. Three windows in an area 80 wide get widths of 78, 79
        // and 80 from front to back, all ending at the same lower right corner.
        TRect bounds = r;
        bounds.a.x += offset;
        bounds.a.y += offset;
        p->Locate(bounds);
        --offset;
    }
}

void TDeskTop::Tile(const TRect& r) {
    std::vector<TView*> windows;
    for (TView* p = First(); p != nullptr; p = p->Next())
        if (IsTileable(p)) windows.push_back(p);
    if (windows.empty()) return;
    int count = static_cast<int>(windows.size());
    int cols, rows;
    MostEqualDivisors(count, cols, rows, !tileColumnsFirst);
    if (r.Width() / cols == 0 || r.Height() / rows == 0) {
        TileError();
        return;
    }
    // Columns on the right take one more row each when the windows do not fill the grid.
    int leftOver = count % cols;
    int evenCells = (cols - leftOver) * rows;
    int pos = count - 1;
    for (TView* p : windows) {
        int x, y, rowsHere;
        if (pos < evenCells) {
            x = pos / rows;
            y = pos % rows;
            rowsHere = rows;
        } else {
            x = (pos - evenCells) / (rows + 1) + (cols - leftOver);
            y = (pos - evenCells) % (rows + 1);
            rowsHere = rows + 1;
        }
        TRect bounds(DividerLoc(r.a.x, r.b.x, cols, x), DividerLoc(r.a.y, r.b.y, rowsHere, y),
                     DividerLoc(r.a.x, r.b.x, cols, x + 1), DividerLoc(r.a.y, r.b.y, rowsHere, y + 1));
        p->Locate(bounds);
        --pos;
    }
}

void TDeskTop::TileError() {}

void TDeskTop::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
    case cmNext:
        if (Valid(cmReleasedFocus)) SelectNext(false);
        break;
    case cmPrev:
        // In front of the background means behind every other window; the background itself must
        // stay last.
        if (Valid(cmReleasedFocus) && current) current->PutInFrontOf(background);
        break;
    default:
        return;
    }
    // Reached even when Valid refused the change, so the command counts as handled either way.
    ClearEvent(event);
}
