#include "edit/TWordInputLine.h"

bool TWordInputLine::IsWordCharAt(int index) const {
    return InputWordChars.find(Data[static_cast<std::size_t>(index)]) != std::string_view::npos;
}

void TWordInputLine::SkipWordRight() {
    const int length = static_cast<int>(Data.size());
    while (CurPos < length && IsWordCharAt(CurPos))
        ++CurPos;
    while (CurPos < length && !IsWordCharAt(CurPos))
        ++CurPos;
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
        while (CurPos > 0 && !IsWordCharAt(CurPos - 1))
            --CurPos;
        while (CurPos > 0 && IsWordCharAt(CurPos - 1))
            --CurPos;
        if (CurPos < FirstPos) FirstPos = CurPos;
        break;
    case kbCtrlRight:
        SkipWordRight();
        // Three, not two: the cursor stops short of the right scroll marker's column.
        if (FirstPos + size.x - 3 < CurPos) FirstPos = CurPos - size.x + 3;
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
