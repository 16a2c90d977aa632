// Moving and resizing a view with the mouse or the keyboard (TView::DragView).
#include <algorithm>

#include "platform/ui/core/TGroup.h"
#include "platform/ui/core/TView.h"

namespace {

// Where a drag may put the view: its mode's limits, the smallest and largest size. Limits that are
// the owner's extent, and a largest size that is the owner's size, follow the owner when the
// terminal is resized meanwhile.
class DragRules {
public:
    DragRules(TView& view, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize)
        : view_(view), mode_(mode), limits_(limits), minSize_(minSize), maxSize_(maxSize),
          followOwner_(view.owner && limits == view.owner->GetExtent()),
          maxFollowsOwner_(followOwner_ && maxSize == view.owner->size) {}

    std::uint8_t Mode() const { return mode_; }

    /// The limits as they are now.
    const TRect& Limits() {
        if (followOwner_) limits_ = view_.owner->GetExtent();
        return limits_;
    }

    /// Puts the view at p with size s, as far as the rules allow.
    void MoveGrow(TPoint p, TPoint s) {
        const TRect& limits = Limits();
        if (maxFollowsOwner_) maxSize_ = view_.owner->size;
        s.x = std::min(std::max(s.x, minSize_.x), maxSize_.x);
        s.y = std::min(std::max(s.y, minSize_.y), maxSize_.y);
        p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
        p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
        if (mode_ & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
        if (mode_ & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
        if (mode_ & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
        if (mode_ & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
        view_.Locate(TRect(p.x, p.y, p.x + s.x, p.y + s.y));
    }

private:
    TView& view_;
    std::uint8_t mode_;
    TRect limits_;
    TPoint minSize_;
    TPoint maxSize_;
    bool followOwner_;
    bool maxFollowsOwner_;
};

// Follows the mouse until the button is let go: the view's corner moves, or its size changes.
void DragByMouse(TView& view, TEvent& event, DragRules& rules) {
    if (rules.Mode() & dmDragMove) {
        const TPoint offset = view.origin - event.mouse.where;
        do {
            rules.MoveGrow(event.mouse.where + offset, view.size);
        } while (view.MouseEvent(event, evMouseMove));
    } else {
        const TPoint offset = view.size - event.mouse.where;
        do {
            rules.MoveGrow(view.origin, event.mouse.where + offset);
        } while (view.MouseEvent(event, evMouseMove));
    }
}

// One key of a keyboard drag: the arrows move (with Shift: resize) by one, Ctrl-Left and Ctrl-Right
// by eight, Home, End, PgUp and PgDn to the edges of the limits.
void StepByKey(const KeyDownEvent& key, DragRules& rules, TPoint& p, TPoint& s) {
    const bool shift = (key.controlKeyState & kbShift) != 0;
    auto change = [&](int dx, int dy) {
        if ((rules.Mode() & dmDragMove) && !shift) {
            p.x += dx;
            p.y += dy;
        } else if ((rules.Mode() & dmDragGrow) && shift) {
            s.x += dx;
            s.y += dy;
        }
    };
    const TRect& limits = rules.Limits();
    switch (key.keyCode & 0xFF00) {
    case kbLeft:
        change(-1, 0);
        break;
    case kbRight:
        change(1, 0);
        break;
    case kbUp:
        change(0, -1);
        break;
    case kbDown:
        change(0, 1);
        break;
    case kbCtrlLeft:
        change(-8, 0);
        break;
    case kbCtrlRight:
        change(8, 0);
        break;
    case kbHome:
        p.x = limits.a.x;
        break;
    case kbEnd:
        p.x = limits.b.x - s.x;
        break;
    case kbPgUp:
        p.y = limits.a.y;
        break;
    case kbPgDn:
        p.y = limits.b.y - s.y;
        break;
    default:
        break;
    }
}

// Takes keys until Enter keeps the place or Esc puts the view back.
void DragByKeys(TView& view, TEvent& event, DragRules& rules) {
    TRect saveBounds = view.GetBounds();
    const bool savedInside = TRect(saveBounds).MoveInside(rules.Limits()) == saveBounds;
    do {
        view.KeyEvent(event);
        // Taken after the key: a resize while waiting for it may have laid the view out anew.
        TPoint p = view.origin;
        TPoint s = view.size;
        StepByKey(event.keyDown, rules, p, s);
        rules.MoveGrow(p, s);
    } while (event.keyDown.keyCode != kbEsc && event.keyDown.keyCode != kbEnter);
    if (event.keyDown.keyCode == kbEsc) {
        // Back where it was, within the limits as they are now: a resize meanwhile may have left
        // less room than there was.
        if (savedInside) saveBounds.MoveInside(rules.Limits());
        rules.MoveGrow(saveBounds.a, saveBounds.b - saveBounds.a);
    }
}

} // namespace

void TView::DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
    DragRules rules(*this, mode, limits, minSize, maxSize);
    SetState(sfDragging, true);
    if (event.what == evMouseDown)
        DragByMouse(*this, event, rules);
    else
        DragByKeys(*this, event, rules);
    SetState(sfDragging, false);
}
