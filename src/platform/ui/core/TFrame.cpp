/*
 * Draws a window's border and turns mouse presses on it into commands or drags. Draw builds the
 * top, middle and bottom rows one after the other in a single buffer and writes each before
 * reusing it. HandleEvent tests the same columns at which Draw puts the icons, so the two must
 * change together. Both take the flags from the owner, and without a TWindow as owner the frame is
 * plain and ignores the mouse.
 */
#include "platform/ui/core/TFrame.h"

#include <algorithm>

#include "platform/ui/core/TWindow.h"

namespace {

// Corners and lines of the single and the double frame.
struct FrameChars {
    std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr FrameChars singleFrame{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr FrameChars doubleFrame{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

// Only the part between the '~' marks takes the high attribute, so the brackets look like the
// frame. The marks are not shown: this icon fills three cells.
constexpr std::string_view closeIcon = "[~\xFE~]";
constexpr std::string_view zoomIcon = "[~\x18~]";
constexpr std::string_view unZoomIcon = "[~\x12~]";
constexpr std::string_view dragIcon = "~\xC4\xD9~";

} // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask |= evBroadcast;
}

void TFrame::Draw() {
    auto* window = dynamic_cast<TWindow*>(owner);
    std::uint8_t flags = window ? window->flags : 0;
    // These start as pairs of palette indices and become attributes through GetColor. The low byte
    // of cFrame colours the lines, its high byte the hot parts of the icons.
    TAttrPair cFrame, cTitle;
    const FrameChars* f;
    // Dragging is tested first because a window being dragged can be active too.
    if (state & sfDragging) {
        cFrame = 0x0505;
        cTitle = 0x0005;
        f = &singleFrame;
    } else if (!(state & sfActive)) {
        cFrame = 0x0101;
        cTitle = 0x0002;
        f = &singleFrame;
    } else {
        cFrame = 0x0503;
        cTitle = 0x0004;
        f = &doubleFrame;
    }
    cFrame = GetColor(cFrame);
    cTitle = GetColor(cTitle);
    auto frameAttr = static_cast<std::uint8_t>(cFrame & 0xFF);
    int width = size.x;
    bool active = (state & (sfActive | sfDragging)) == sfActive;

    TDrawBuffer b;
    b.MoveChar(0, f->horizontal, frameAttr, width);
    b.PutChar(0, f->topLeft);
    b.PutChar(width - 1, f->topRight);
    // The title keeps clear of the icons and of the window number on both sides.
    int room = width - 2 * ((flags & (wfClose | wfZoom)) ? 7 : 4);
    if (window && room > 0) {
        std::string title = window->GetTitle(room);
        int len = std::min(static_cast<int>(title.size()), room);
        if (len > 0) {
            int i = (width - len) / 2;
            b.PutChar(i - 1, ' ');
            b.MoveStr(i, std::string_view(title).substr(0, static_cast<std::size_t>(len)),
                      static_cast<std::uint8_t>(cTitle & 0xFF));
            b.PutChar(i + len, ' ');
        }
    }
    if (window && window->number != wnNoNumber && window->number < 10) {
        // The number moves left to make way for the zoom icon: at width 30 it stands in column 23
        // and the icon in 25 to 27. Without wfZoom it stands in column 27.
        int x = width - ((flags & wfZoom) ? 7 : 3);
        if (x > 0) b.PutChar(x, static_cast<std::uint8_t>('0' + window->number));
    }
    // Icons go on last, over the line already drawn, and only in an active window, the same
    // condition under which HandleEvent accepts clicks on them.
    if (active && window) {
        if (flags & wfClose) b.MoveCStr(2, closeIcon, cFrame);
        if (flags & wfZoom) {
            TPoint min, max;
            window->SizeLimits(min, max);
            // A window at its maximum size shows the icon for going back.
            b.MoveCStr(width - 5, window->size == max ? unZoomIcon : zoomIcon, cFrame);
        }
    }
    WriteLine(0, 0, width, 1, b);

    b.MoveChar(0, ' ', frameAttr, width);
    b.PutChar(0, f->vertical);
    b.PutChar(width - 1, f->vertical);
    // One buffer serves all rows between the top and the bottom line.
    WriteLine(0, 1, width, size.y - 2, b);

    b.MoveChar(0, f->horizontal, frameAttr, width);
    b.PutChar(0, f->bottomLeft);
    b.PutChar(width - 1, f->bottomRight);
    if (active && window && (flags & wfGrow)) b.MoveCStr(width - 2, dragIcon, cFrame);
    // In a frame one row high this would overwrite the top line.
    if (size.y > 1) WriteLine(0, size.y - 1, width, 1, b);
}

TPalette& TFrame::GetPalette() const {
    static TPalette palette(cpFrame);
    return palette;
}

void TFrame::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    auto* window = dynamic_cast<TWindow*>(owner);
    // Tested after the base class has run, so an event it has changed to something else goes no
    // further.
    if (event.what != evMouseDown || window == nullptr) return;
    TPoint mouse = MakeLocal(event.mouse.where);
    std::uint8_t flags = window->flags;
    bool active = (state & sfActive) != 0;
    // The command is queued and not handled here, so the window acts on it only after this mouse
    // event is done.
    auto post = [&](std::uint16_t command) {
        TEvent commandEvent;
        commandEvent.what = evCommand;
        commandEvent.message.command = command;
        commandEvent.message.infoPtr = window;
        PutEvent(commandEvent);
    };
    // An icon acts only when the button is released over it.
    auto icon = [&](int from, std::uint16_t command) {
        // Takes events until the button is let go; event then holds the place of release, which
        // the next test needs.
        while (MouseEvent(event, evMouseMove | evMouseAuto)) {
        }
        TPoint at = MakeLocal(event.mouse.where);
        if (at.y == 0 && at.x >= from && at.x <= from + 2) post(command);
        ClearEvent(event);
    };
    auto drag = [&](std::uint8_t mode) {
        TPoint min, max;
        window->SizeLimits(min, max);
        window->DragView(event, window->dragMode | mode, window->owner->GetExtent(), min, max);
        ClearEvent(event);
    };
    // The order of the cases matters: icons come before the rest of the line, and the double click
    // before moving, or it would start a drag instead of zooming.
    if (mouse.y == 0) {
        if (active && (flags & wfClose) && mouse.x >= 2 && mouse.x <= 4) {
            icon(2, cmClose);
        } else if (active && (flags & wfZoom) && mouse.x >= size.x - 5 && mouse.x <= size.x - 3) {
            icon(size.x - 5, cmZoom);
        } else if ((flags & wfZoom) && (event.mouse.eventFlags & meDoubleClick)) {
            post(cmZoom);
            ClearEvent(event);
        } else if ((flags & wfMove) && window->owner) {
            drag(dmDragMove);
        }
    } else if (active && (flags & wfGrow) && window->owner && mouse.x >= size.x - 2 &&
               mouse.y >= size.y - 1) {
        drag(dmDragGrow);
    }
}

void TFrame::SetState(std::uint16_t aState, bool enable) {
    // The base class comes first, because Draw chooses its colours and lines from the updated
    // state.
    TView::SetState(aState, enable);
    if (aState & (sfActive | sfDragging)) DrawView();
}
