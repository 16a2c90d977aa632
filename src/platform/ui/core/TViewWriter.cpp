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
        TRect b = f->GetBounds();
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

// Takes a span in v's coordinates one level up, or onto the screen at the top.
void Up(const TView* v, Span s, Sink& sink) {
    if (!(v->state & sfVisible)) return;
    s.y += v->origin.y;
    s.x1 += v->origin.x;
    s.x2 += v->origin.x;
    s.base += v->origin.x;
    const TGroup* g = v->owner;
    if (g == nullptr) {
        TProgram* app = TProgram::Application;
        if (v != app || !(v->state & sfExposed)) return;
        term::ScreenBuffer& screen = app->Terminal().Screen();
        if (s.y < 0 || s.y >= screen.Height()) return;
        int x1 = std::max(s.x1, 0);
        int x2 = std::min(s.x2, screen.Width());
        if (x1 >= x2) return;
        sink.found = true;
        if (sink.cells == nullptr) return;
        for (int x = x1; x < x2; ++x) {
            term::Cell cell = sink.cells[x - s.base];
            if (s.shadow) cell.attr = ShadowAttr;
            screen.At(x, s.y) = cell;
        }
        return;
    }
    const TRect& clip = g->clip;
    if (s.y < clip.a.y || s.y >= clip.b.y) return;
    s.x1 = std::max(s.x1, clip.a.x);
    s.x2 = std::min(s.x2, clip.b.x);
    if (s.x1 >= s.x2) return;
    Across(g, v->Prev(), s, sink);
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
