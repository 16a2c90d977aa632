/*
 * Turns a group of views into a framed, titled window that can be moved, resized, zoomed and
 * closed. Events pass through the group first, and the window acts on what is left. Selection
 * drives the command set shared by all views: the commands that flags permit go on when the window
 * is selected and off when it is deselected. Dragging and zooming both take their largest size
 * from SizeLimits.
 */
#include "platform/ui/core/TWindow.h"

#include "platform/ui/core/TFrame.h"
#include "platform/ui/core/TScrollBar.h"

TWindow::TWindow(const TRect& bounds, std::string_view aTitle, short aNumber)
    : TGroup(bounds), zoomRect(GetBounds()), number(aNumber), title(aTitle) {
    state |= sfShadow;
    // A press on a window that is not yet active also acts, so it can be dragged at once.
    options |= ofSelectable | ofTopSelect | ofFirstClick;
    growMode = gfGrowAll | gfGrowRel;
    frame = new TFrame(GetExtent());
    Insert(frame);
}

void TWindow::Close() {
    if (Valid(cmClose)) {
        // Destroy may put the deletion off until event dispatch is over, so the window can outlive
        // this call with frame already cleared.
        frame = nullptr;
        Destroy(this);
    }
}

std::string TWindow::GetTitle(int) const {
    return title;
}

TPalette& TWindow::GetPalette() const {
    static TPalette palettes[3] = {TPalette(cpBlueWindow), TPalette(cpCyanWindow), TPalette(cpGrayWindow)};
    return palettes[palette >= wpBlueWindow && palette <= wpGrayWindow ? palette : wpBlueWindow];
}

void TWindow::HandleEvent(TEvent& event) {
    // Neither brought forward nor reaching its views.
    TGroup::HandleEvent(event);
    bool forMe = event.message.infoPtr == nullptr || event.message.infoPtr == this;
    if (event.what == evCommand) {
        switch (event.message.command) {
        case cmResize:
            if ((flags & (wfMove | wfGrow)) && owner) {
                TPoint min, max;
                SizeLimits(min, max);
                // The wfMove and wfGrow bits go straight into the drag mode, so their values must
                // match dmDragMove and dmDragGrow.
                DragView(event, dragMode | (flags & (wfMove | wfGrow)), owner->GetExtent(), min, max);
                ClearEvent(event);
            }
            break;
        case cmClose:
            if ((flags & wfClose) && forMe) {
                // Cleared before Close, because outside a dispatch Destroy deletes the window at
                // once and no member may be touched afterwards.
                ClearEvent(event);
                if (!(state & sfModal)) {
                    Close();
                } else {
                    // A modal window closes by ending its loop.
                    TEvent cancel;
                    cancel.what = evCommand;
                    cancel.message.command = cmCancel;
                    PutEvent(cancel);
                }
            }
            break;
        case cmZoom:
            if ((flags & wfZoom) && forMe) {
                Zoom();
                ClearEvent(event);
            }
            break;
        default:
            break;
        }
    } else if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == kbTab) {
            FocusNext(false);
            ClearEvent(event);
        } else if (event.keyDown.keyCode == kbShiftTab) {
            FocusNext(true);
            ClearEvent(event);
        }
    } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
               event.message.InfoLong() == number && number != wnNoNumber && (options & ofSelectable)) {
        Select();
        ClearEvent(event);
    }
}

void TWindow::SetState(std::uint16_t aState, bool enable) {
    TGroup::SetState(aState, enable);
    if (aState & sfSelected) {
        // This nested call goes one level deep, since sfActive does not contain sfSelected.
        SetState(sfActive, enable);
        TCommandSet windowCommands{cmNext, cmPrev};
        if (flags & (wfGrow | wfMove)) windowCommands += cmResize;
        if (flags & wfClose) windowCommands += cmClose;
        if (flags & wfZoom) windowCommands += cmZoom;
        // When selection passes between windows, the old one must be deselected first, or it would
        // disable what the new one has just enabled.
        SetCmdState(windowCommands, enable);
    }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
    TView::SizeLimits(min, max);
    min = minWinSize;
}

void TWindow::CalcBounds(TRect& bounds, TPoint delta) {
    TView::CalcBounds(bounds, delta);
    // Growing back by its proportions, or held at its smallest size, a window can end up beyond
    // the owner's edges; it comes back in, title first.
    if (owner) bounds.MoveInside(owner->GetExtent());
}

TScrollBar* TWindow::StandardScrollBar(std::uint16_t aOptions) {
    TRect r = GetExtent();
    if (aOptions & sbVertical)
        r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
    else
        r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    // In a 40 by 12 window the vertical bar takes column 39, rows 1 to 10, and the horizontal one
    // row 11, columns 2 to 37, leaving the frame's corners free.
    auto* bar = new TScrollBar(r);
    Insert(bar);
    if (aOptions & sbHandleKeyboard) bar->options |= ofPostProcess;
    return bar;
}

void TWindow::Zoom() {
    TPoint min, max;
    SizeLimits(min, max);
    // Size alone decides: a window dragged to full size counts as zoomed and returns to the last
    // zoomRect, at first its construction bounds.
    if (size != max) {
        zoomRect = GetBounds();
        Locate(TRect(0, 0, max.x, max.y));
    } else {
        // The owner may have shrunk since the window was zoomed.
        Locate(owner ? TRect(zoomRect).MoveInside(owner->GetExtent()) : zoomRect);
    }
}
