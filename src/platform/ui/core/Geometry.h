#pragma once
// Points and rectangles in cells; a rectangle's second corner is exclusive.
#include <algorithm>

struct TPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TPoint&) const = default;
    TPoint operator+(TPoint o) const { return {x + o.x, y + o.y}; }
    TPoint operator-(TPoint o) const { return {x - o.x, y - o.y}; }
    TPoint& operator+=(TPoint o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    TPoint& operator-=(TPoint o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
};

struct TRect {
    TPoint a; ///< top left, inclusive
    TPoint b; ///< bottom right, exclusive

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

    bool operator==(const TRect&) const = default;
    int Width() const { return b.x - a.x; }
    int Height() const { return b.y - a.y; }
    bool Empty() const { return a.x >= b.x || a.y >= b.y; }
    bool Contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }

    TRect& Move(int dx, int dy) {
        a.x += dx;
        a.y += dy;
        b.x += dx;
        b.y += dy;
        return *this;
    }
    TRect& Grow(int dx, int dy) {
        a.x -= dx;
        a.y -= dy;
        b.x += dx;
        b.y += dy;
        return *this;
    }
    /// Shrinks to the part shared with r.
    TRect& Intersect(const TRect& r) {
        a.x = std::max(a.x, r.a.x);
        a.y = std::max(a.y, r.a.y);
        b.x = std::min(b.x, r.b.x);
        b.y = std::min(b.y, r.b.y);
        return *this;
    }
    /// Moves left and up as far as needed to end inside area, but never before area's top left
    /// corner (and back to it when it started before it): what does not fit sticks out at the right
    /// and bottom, so a window's title stays in view.
    TRect& MoveInside(const TRect& area) {
        return Move(std::max(std::min(area.b.x - b.x, 0), area.a.x - a.x),
                    std::max(std::min(area.b.y - b.y, 0), area.a.y - a.y));
    }
    /// Grows to cover r as well.
    TRect& Union(const TRect& r) {
        a.x = std::min(a.x, r.a.x);
        a.y = std::min(a.y, r.a.y);
        b.x = std::max(b.x, r.b.x);
        b.y = std::max(b.y, r.b.y);
        return *this;
    }
};
