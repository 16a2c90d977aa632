/*
 * Draws a push button and turns clicks, keys and the default broadcast into its command.
 * HandleEvent decides when the button is pressed and calls Press, which sends the command;
 * DrawState paints the raised or pressed face. The default role is passed around by broadcasts: a
 * focused button without bfDefault grabs it through MakeDefault, and the bfDefault button gives it
 * up until the role is released. The disabled state follows whether the command is enabled, from
 * construction on.
 */
#include "platform/ui/dialogs/TButton.h"

#include "platform/ui/core/HotKey.h"
#include "platform/ui/core/TGroup.h"
#include "platform/ui/dialogs/TDialog.h"

namespace {
constexpr std::uint8_t shadowTop = 0xDC;    // ▄
constexpr std::uint8_t shadowSide = 0xDB;   // █
constexpr std::uint8_t shadowBottom = 0xDF; // ▀
} // namespace

TButton::TButton(const TRect& bounds, std::string_view aTitle, std::uint16_t aCommand, std::uint8_t aFlags)
    : TView(bounds), title(aTitle), command(aCommand), flags(aFlags), amDefault((aFlags & bfDefault) != 0) {
    // Pre- and post-processing let the button see keys while another view has the focus, which its
    // hot letter needs; evBroadcast is needed for the default role and for changes of the command
    // set.
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
    if (!CommandEnabled(aCommand)) state |= sfDisabled;
}

TPalette& TButton::GetPalette() const {
    static TPalette palette(cpButton);
    return palette;
}

void TButton::Draw() {
    DrawState(false);
}

void TButton::DrawState(bool down) {
    // Each pair holds the palette entry of the text in the low byte and of the hot letter in the
    // high byte. Disabled outranks everything and uses entry 4 for both; in an active window
    // selected outranks default.
    TAttrPair face = GetColor(0x0501);
    if (GetState(sfDisabled)) {
        face = GetColor(0x0404);
    } else if (GetState(sfActive)) {
        if (GetState(sfSelected))
            face = GetColor(0x0703);
        else if (amDefault)
            face = GetColor(0x0602);
    }
    auto shadow = static_cast<std::uint8_t>(GetColor(8) & 0xFF);
    // For a 10 by 2 button, last is 9 and the title row is 0. The raised face covers columns 1 to
    // 8, so a title 2 cells wide gets an indent of 3 and starts at column 4.
    int last = size.x - 1;
    int titleRow = size.y / 2 - 1;
    TDrawBuffer b;
    for (int y = 0; y + 1 < size.y; ++y) {
        b.MoveChar(0, ' ', static_cast<std::uint8_t>(face & 0xFF), size.x);
        b.PutAttribute(0, shadow);
        // Pressed, the face moves one column right onto its shadow.
        int faceStart = 1;
        if (down) {
            b.PutAttribute(1, shadow);
            faceStart = 2;
        } else {
            b.PutAttribute(last, shadow);
            b.PutChar(last, y == 0 ? shadowTop : shadowSide);
        }
        if (y == titleRow) {
            int faceWidth = last - 1;
            int indent = (flags & bfLeftJust) ? 1 : (faceWidth - CStrLen(title)) / 2;
            if (indent < 0) indent = 0;
            b.MoveCStr(faceStart + indent, title, face);
        }
        WriteLine(0, y, size.x, 1, b);
    }
    // The bottom row is all shadow and starts at column 2, one to the right of the raised face;
    // pressed, it is blank.
    b.MoveChar(0, ' ', shadow, 2);
    b.MoveChar(2, down ? ' ' : shadowBottom, shadow, last - 1);
    WriteLine(0, size.y - 1, size.x, 1, b);
}

void TButton::HandleEvent(TEvent& event) {
    TRect clickRect = GetExtent();
    clickRect.a.x++;
    clickRect.b.x--;
    clickRect.b.y--;

    // A click on the shadow or the margin is swallowed before the base class sees it.
    if (event.what == evMouseDown) {
        if (!clickRect.Contains(MakeLocal(event.mouse.where))) {
            ClearEvent(event);
            return;
        }
    }
    TView::HandleEvent(event);

    switch (event.what) {
    case evMouseDown: {
        if (GetState(sfDisabled)) break;
        bool down = false;
        // Tracks the mouse while it is held and redraws only when it crosses the edge of the face.
        // down ends up as the last position seen, so dragging out before the release cancels the
        // press.
        do {
            bool inside = clickRect.Contains(MakeLocal(event.mouse.where));
            if (inside != down) {
                down = inside;
                DrawState(down);
            }
        } while (MouseEvent(event, evMouseMove));
        if (down) {
            Press();
            DrawState(false);
        }
        ClearEvent(event);
        break;
    }
    case evKeyDown: {
        if (GetState(sfDisabled)) break;
        bool space = GetState(sfFocused) && event.keyDown.CharCode() == ' ';
        if (space || IsHotKeyPress(event.keyDown, HotKey(title), owner)) {
            Press();
            ClearEvent(event);
        }
        break;
    }
    case evBroadcast:
        switch (event.message.command) {
        case cmDefault:
            // Clearing the event keeps the same cmDefault from pressing another button.
            if (amDefault && !GetState(sfDisabled)) {
                Press();
                ClearEvent(event);
            }
            break;
        case cmGrabDefault:
        case cmReleaseDefault:
            if (flags & bfDefault) {
                amDefault = event.message.command == cmReleaseDefault;
                DrawView();
            }
            break;
        case cmCommandSetChanged:
            // Equal values mean the state is out of date: disabled with an enabled command, or
            // enabled with a disabled one.
            if (GetState(sfDisabled) == CommandEnabled(command)) {
                SetState(sfDisabled, !CommandEnabled(command));
                DrawView();
            }
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void TButton::MakeDefault(bool enable) {
    if (flags & bfDefault) return;
    Message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    amDefault = enable;
    DrawView();
}

void TButton::SetState(std::uint16_t aState, bool enable) {
    // The base class goes first so that the redraw sees the new state. Losing the focus passes
    // enable as false and so releases the default role.
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfActive)) DrawView();
    if (aState & sfFocused) MakeDefault(enable);
}

// The broadcast goes straight to the owner, while the command is put into the event queue; both
// carry this button as the sender.
void TButton::Press() {
    if (flags & bfBroadcast) {
        Message(owner, evBroadcast, command, this);
    } else {
        TEvent event;
        event.what = evCommand;
        event.message.command = command;
        event.message.infoPtr = this;
        PutEvent(event);
    }
}
