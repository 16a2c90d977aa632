/*
 * Draws a caption and passes a click or its hot key on to the linked control. Focus broadcasts
 * keep the light flag in step with that control, and Draw picks its colours by the flag.
 */
#include "platform/ui/dialogs/TLabel.h"

#include "platform/ui/core/HotKey.h"

TLabel::TLabel(const TRect& bounds, std::string_view aText, TView* aLink)
    : TStaticText(bounds, aText), link(aLink), light(false) {
    options |= ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
}

TPalette& TLabel::GetPalette() const {
    static TPalette palette(cpLabel);
    return palette;
}

void TLabel::Draw() {
    // Each value packs two palette entries: the low byte is for the text, the high byte for the
    // hot letter.
    TAttrPair color = light ? GetColor(0x0402) : GetColor(0x0301);
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(color & 0xFF), size.x);
    b.MoveCStr(1, text, color);
    WriteLine(0, 0, size.x, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
    if (link != nullptr && (link->options & ofSelectable) && !link->GetState(sfDisabled)) link->Select();
    // The event is used up even when the link is missing, disabled or not selectable.
    ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    if (event.what == evMouseDown) {
        FocusLink(event);
    } else if (event.what == evKeyDown) {
        if (IsHotKeyPress(event.keyDown, HotKey(text), owner)) FocusLink(event);
    } else if (event.what == evBroadcast && link != nullptr &&
               (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus)) {
        // The link's own state is asked, so the broadcast's sender does not matter and the label
        // redraws only on a real change.
        bool focused = link->GetState(sfFocused);
        if (focused != light) {
            light = focused;
            DrawView();
        }
    }
}
