#include "edit/TWordInputLine.h"

#include <cstdint>

#include "platform/text/Cp437.h"
#include "platform/text/Unicode.h"

bool TWordInputLine::IsWordCharAt(int index) const {
    if (utf8) {
        const text::Utf8Char ch =
            text::DecodeUtf8(std::string_view(Data).substr(static_cast<std::size_t>(index)));
        return ch.code && text::IsLetterOrDigit(*ch.code);
    }
    // ASCII digits and letters and the CP437 letters 80h-9Ah, A0h-A6h and E0h-EEh make up a word;
    // the underscore and every other byte separate words.
    const auto c = static_cast<std::uint8_t>(Data[static_cast<std::size_t>(index)]);
    const auto in = [c](int first, int last) { return c >= first && c <= last; };
    return in('0', '9') || in('A', 'Z') || in('a', 'z') || in(0x80, 0x9A) || in(0xA0, 0xA6) || in(0xE0, 0xEE);
}

void TWordInputLine::SkipWordRight() {
    const int length = static_cast<int>(Data.size());
    while (CurPos < length && IsWordCharAt(CurPos))
        CurPos = NextPos(CurPos);
    while (CurPos < length && !IsWordCharAt(CurPos))
        CurPos = NextPos(CurPos);
}

void TWordInputLine::HandleEvent(TEvent& event) {
    // The plain input line would take Ctrl-A as Home and Ctrl-F as End.
    if (event.what == evKeyDown) {
        if (event.keyDown.CharCode() == 0x01)
            event.keyDown.keyCode = kbCtrlLeft;
        else if (event.keyDown.CharCode() == 0x06)
            event.keyDown.keyCode = kbCtrlRight;
    }
    TInputLine::HandleEvent(event);
    if (event.what != evKeyDown) return;

    switch (event.keyDown.keyCode) {
    case kbCtrlLeft:
        while (CurPos > 0 && !IsWordCharAt(PrevPos(CurPos)))
            CurPos = PrevPos(CurPos);
        while (CurPos > 0 && IsWordCharAt(PrevPos(CurPos)))
            CurPos = PrevPos(CurPos);
        if (CurPos < FirstPos) FirstPos = CurPos;
        break;
    case kbCtrlRight:
        SkipWordRight();
        // Three, not two: the cursor stops short of the right scroll marker's column.
        while (Columns(FirstPos, CurPos) > size.x - 3)
            FirstPos = NextPos(FirstPos);
        break;
    case kbCtrlT: {
        const int start = CurPos;
        SkipWordRight();
        if (CurPos > start) {
            Data.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(CurPos - start));
            CurPos = start;
        }
        break;
    }
    default:
        return;
    }
    SelStart = 0;
    SelEnd = 0;
    DrawView();
    ClearEvent(event);
}
