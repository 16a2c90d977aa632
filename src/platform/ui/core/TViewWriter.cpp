#include "platform/ui/core/TViewWriter.h"

#include <algorithm>

#include "platform/ui/core/TGroup.h"
#include "platform/ui/core/TProgram.h"

namespace {

// A run of cells on one row; base is the column that cells[0] belongs to.
struct Span {
    int y;
    int x1;
    int x2;
    int base;
    bool shadow;
};

struct Sink {
    const term::Cell* cells = nullptr; // none: only find out whether anything is visible
    bool found = false;
};

void Up(const TView* v, Span s, Sink& sink);

// Splits the span around the views in front of it in g, from f towards the front.
void Across(const TGroup* g, const TView* f, Span s, Sink& sink) {
    for (; f != nullptr; f = f->Prev()) {
        if (!(f->state & sfVisible)) continue;
        const TRect b(f->origin, f->origin + f->size);
        struct Part {
            int a, b;
            bool shadow;
        } parts[2];
        int count = 0;
        if (s.y >= b.a.y && s.y < b.b.y) parts[count++] = {b.a.x, b.b.x, false};
        if (f->state & sfShadow) {
            if (s.y >= b.a.y + ShadowSize.y && s.y < b.b.y)
                parts[count++] = {b.b.x, b.b.x + ShadowSize.x, true};
            else if (s.y >= b.b.y && s.y < b.b.y + ShadowSize.y)
                parts[count++] = {b.a.x + ShadowSize.x, b.b.x + ShadowSize.x, true};
        }
        for (int i = 0; i < count; ++i) {
            const Part& p = parts[i];
            if (s.x2 <= p.a) break;
            if (s.x1 >= p.b) continue;
            if (s.x1 < p.a) {
                Span left = s;
                left.x2 = p.a;
                Across(g, f->Prev(), left, sink);
                s.x1 = p.a;
            }
            int end = std::min(s.x2, p.b);
            if (p.shadow) {
                Span dark = s;
                dark.x2 = end;
                dark.shadow = true;
                Across(g, f->Prev(), dark, sink);
            }
            s.x1 = end;
            if (s.x1 >= s.x2) return;
        }
    }
    Up(g, s, sink);
}

// True when f or its shadow may cover part of r (in f's owner's coordinates).
bool MayCover(const TView* f, const TRect& r) {
    if (!(f->state & sfVisible)) return false;
    const bool shadow = (f->state & sfShadow) != 0;
    TRect b(f->origin, f->origin + f->size);
    if (shadow) b.b += ShadowSize;
    b.Intersect(r);
    return !b.Empty();
}

// Takes a span in v's coordinates up level by level, onto the screen at the top. Where a view in
// front may cover it, Across splits it; a span nothing covers goes straight on.
void Up(const TView* v, Span s, Sink& sink) {
    for (;;) {
        if (!(v->state & sfVisible)) return;
        s.y += v->origin.y;
        s.x1 += v->origin.x;
        s.x2 += v->origin.x;
        s.base += v->origin.x;
        const TGroup* g = v->owner;
        if (g == nullptr) break;
        const TRect& clip = g->clip;
        if (s.y < clip.a.y || s.y >= clip.b.y) return;
        s.x1 = std::max(s.x1, clip.a.x);
        s.x2 = std::min(s.x2, clip.b.x);
        if (s.x1 >= s.x2) return;
        for (const TView* f = v->Prev(); f != nullptr; f = f->Prev())
            if (MayCover(f, TRect(s.x1, s.y, s.x2, s.y + 1))) return Across(g, f, s, sink);
        v = g;
    }
    TProgram* app = TProgram::Application;
    if (v != app || !(v->state & sfExposed)) return;
    term::ScreenBuffer& screen = app->Terminal().Screen();
    if (s.y < 0 || s.y >= screen.Height()) return;
    const int x1 = std::max(s.x1, 0);
    const int x2 = std::min(s.x2, screen.Width());
    if (x1 >= x2) return;
    sink.found = true;
    if (sink.cells == nullptr) return;
    const term::Cell* from = sink.cells + (x1 - s.base);
    term::Cell* to = screen.WriteRow(s.y) + x1;
    if (!s.shadow) {
        std::copy(from, from + (x2 - x1), to);
        return;
    }
    for (int x = x1; x < x2; ++x)
        *to++ = {from[x - x1].ch, ShadowAttr};
}

// True when nothing covers the cells of r (view coordinates) on their way to the screen; r becomes
// the part that reaches it (screen coordinates) and offset the view's place on the screen.
bool Uncovered(const TView* v, TRect& r, TPoint& offset) {
    offset = {0, 0};
    for (;;) {
        if (!(v->state & sfVisible)) return false;
        r.Move(v->origin.x, v->origin.y);
        offset += v->origin;
        const TGroup* g = v->owner;
        if (g == nullptr) break;
        if (r.Intersect(g->clip).Empty()) return false;
        for (const TView* f = v->Prev(); f != nullptr; f = f->Prev())
            if (MayCover(f, r)) return false;
        v = g;
    }
    TProgram* app = TProgram::Application;
    if (v != app || !(v->state & sfExposed)) return false;
    const term::ScreenBuffer& screen = app->Terminal().Screen();
    return !r.Intersect(TRect(0, 0, screen.Width(), screen.Height())).Empty();
}

} // namespace

void TViewWriter::Write(const TView* view, int x, int y, int count, const term::Cell* cells) {
    if (y < 0 || y >= view->size.y) return;
    Span s{y, std::max(x, 0), std::min(x + count, view->size.x), x, false};
    if (s.x1 >= s.x2) return;
    Sink sink;
    sink.cells = cells;
    Up(view, s, sink);
}

void TViewWriter::WriteRows(const TView* view, int x, int y, int count, int rows, const term::Cell* cells,
                            int stride) {
    const int first = std::max(y, 0);
    const int end = std::min(y + rows, view->size.y);
    if (rows > 1 && first < end) {
        // A block that nothing covers goes onto the screen without a walk for every row.
        TRect r(std::max(x, 0), first, std::min(x + count, view->size.x), end);
        TPoint offset;
        if (!r.Empty() && Uncovered(view, r, offset)) {
            term::ScreenBuffer& screen = TProgram::Application->Terminal().Screen();
            for (int row = r.a.y; row < r.b.y; ++row) {
                const term::Cell* from =
                    cells + static_cast<std::ptrdiff_t>(row - offset.y - y) * stride + (r.a.x - offset.x - x);
                std::copy(from, from + r.Width(), screen.WriteRow(row) + r.a.x);
            }
            return;
        }
    }
    for (int row = first; row < end; ++row)
        Write(view, x, row, count, cells + static_cast<std::ptrdiff_t>(row - y) * stride);
}

bool TViewWriter::Exposed(const TView* view) {
    if (!(view->state & sfExposed)) return false;
    for (int y = 0; y < view->size.y; ++y) {
        Sink sink;
        Up(view, Span{y, 0, view->size.x, 0, false}, sink);
        if (sink.found) return true;
    }
    return false;
}

bool TViewWriter::CellVisible(const TView* view, TPoint p) {
    if (!(view->state & sfExposed) || !view->GetExtent().Contains(p)) return false;
    Sink sink;
    Up(view, Span{p.y, p.x, p.x + 1, p.x, false}, sink);
    return sink.found;
}
