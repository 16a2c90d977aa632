#include "platform/ui/dialogs/TInputLine.h"

#include <algorithm>
#include <cstring>

#include "platform/text/Wipe.h"
#include "platform/ui/core/PasteText.h"
#include "platform/ui/dialogs/CtrlToArrow.h"
#include "platform/ui/dialogs/PasteNote.h"

namespace {
constexpr std::uint8_t leftArrow = 0x11;  // ◄
constexpr std::uint8_t rightArrow = 0x10; // ►
} // namespace

TInputLine::TInputLine(const TRect& bounds, int aMaxLen)
    : TView(bounds), MaxLen(std::clamp(aMaxLen, 1, 255)) {
    state |= sfCursorVis;
    options |= ofSelectable | ofFirstClick;
    eventMask |= evPaste;
}

TPalette& TInputLine::GetPalette() const {
    static TPalette palette(cpInputLine);
    return palette;
}

bool TInputLine::CanScroll(int delta) const {
    if (delta < 0) return FirstPos > 0;
    if (delta > 0) return static_cast<int>(Data.size()) - FirstPos + 2 > size.x;
    return false;
}

void TInputLine::Draw() {
    TAttrPair color = GetState(sfFocused) ? GetColor(2) : GetColor(1);
    auto normal = static_cast<std::uint8_t>(color & 0xFF);
    TDrawBuffer b;
    b.MoveChar(0, ' ', normal, size.x);
    int shown = std::max(0, std::min(static_cast<int>(Data.size()) - FirstPos, size.x - 2));
    if (masked)
        b.MoveChar(1, maskChar, normal, shown);
    else
        b.MoveStr(1,
                  std::string_view(Data).substr(static_cast<std::size_t>(FirstPos),
                                                static_cast<std::size_t>(shown)),
                  normal);
    auto arrows = static_cast<std::uint8_t>(GetColor(4) & 0xFF);
    if (CanScroll(1)) b.MoveChar(size.x - 1, rightArrow, arrows, 1);
    if (CanScroll(-1)) b.MoveChar(0, leftArrow, arrows, 1);
    if (GetState(sfSelected)) {
        int l = std::max(0, SelStart - FirstPos);
        int r = std::min(size.x - 2, SelEnd - FirstPos);
        if (l < r) b.MoveChar(l + 1, 0, static_cast<std::uint8_t>(GetColor(3) & 0xFF), r - l);
    }
    WriteLine(0, 0, size.x, size.y, b);
    SetCursor(CurPos - FirstPos + 1, 0);
}

int TInputLine::MouseDelta(const TEvent& event) const {
    TPoint mouse = MakeLocal(event.mouse.where);
    if (mouse.x <= 0) return -1;
    if (mouse.x >= size.x - 1) return 1;
    return 0;
}

int TInputLine::MousePos(const TEvent& event) const {
    TPoint mouse = MakeLocal(event.mouse.where);
    int pos = std::max(mouse.x, 1) + FirstPos - 1;
    return std::clamp(pos, 0, static_cast<int>(Data.size()));
}

void TInputLine::DeleteSelect() {
    if (SelStart >= SelEnd) return;
    Data.erase(static_cast<std::size_t>(SelStart), static_cast<std::size_t>(SelEnd - SelStart));
    CurPos = SelStart;
}

// The first line of the paste goes in at the cursor in place of the selection, as much as there is
// room for; overwrite does not apply to it.
void TInputLine::InsertPaste(std::string_view utf8) {
    DeleteSelect();
    const std::size_t room =
        static_cast<std::size_t>(MaxLen) - std::min(Data.size(), static_cast<std::size_t>(MaxLen));
    PasteText paste = Cp437Paste(FirstPastedLine(utf8), room);
    Data.insert(static_cast<std::size_t>(CurPos), paste.text);
    CurPos += static_cast<int>(paste.text.size());
    text::WipeText(paste.text); // the line may be a password
    SelStart = 0;
    SelEnd = 0;
    MakeCursorVisible();
    DrawView();
    if (paste.replaced > 0) ReportReplacedCharacters(paste.replaced);
}

void TInputLine::MakeCursorVisible() {
    FirstPos = std::min(FirstPos, CurPos);
    FirstPos = std::max(FirstPos, CurPos - size.x + 2);
    FirstPos = std::max(FirstPos, 0);
}

void TInputLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!GetState(sfSelected)) return;
    switch (event.what) {
    case evMouseDown:
        TrackPress(event);
        ClearEvent(event);
        break;
    case evPaste:
        if (event.paste.text) InsertPaste(*event.paste.text);
        ClearEvent(event);
        break;
    case evKeyDown:
        if (!EditByKey(event.keyDown)) return;
        SelStart = 0;
        SelEnd = 0;
        MakeCursorVisible();
        DrawView();
        ClearEvent(event);
        break;
    default:
        break;
    }
}

void TInputLine::TrackPress(TEvent& event) {
    int delta = MouseDelta(event);
    if (CanScroll(delta)) {
        // Holding the button on a scroll arrow keeps scrolling.
        do {
            if (CanScroll(delta)) {
                FirstPos += delta;
                DrawView();
            }
        } while (MouseEvent(event, evMouseAuto));
    } else if (event.mouse.eventFlags & meDoubleClick) {
        SelectAll(true);
    } else {
        const int anchor = MousePos(event);
        do {
            if (event.what == evMouseAuto) {
                delta = MouseDelta(event);
                if (CanScroll(delta)) FirstPos += delta;
            }
            CurPos = MousePos(event);
            SelStart = std::min(anchor, CurPos);
            SelEnd = std::max(anchor, CurPos);
            DrawView();
        } while (MouseEvent(event, evMouseMove | evMouseAuto));
    }
}

bool TInputLine::EditByKey(const KeyDownEvent& key) {
    const int length = static_cast<int>(Data.size());
    switch (CtrlToArrow(key.keyCode)) {
    case kbLeft:
        if (CurPos > 0) --CurPos;
        return true;
    case kbRight:
        if (CurPos < length) ++CurPos;
        return true;
    case kbHome:
        CurPos = 0;
        return true;
    case kbEnd:
        CurPos = length;
        return true;
    case kbBack:
        if (SelStart < SelEnd) {
            DeleteSelect();
        } else if (CurPos > 0) {
            Data.erase(static_cast<std::size_t>(CurPos - 1), 1);
            --CurPos;
            if (FirstPos > 0) --FirstPos;
        }
        return true;
    case kbDel:
        if (SelStart < SelEnd)
            DeleteSelect();
        else if (CurPos < length)
            Data.erase(static_cast<std::size_t>(CurPos), 1);
        return true;
    case kbIns:
        SetState(sfCursorIns, !GetState(sfCursorIns));
        return true;
    default:
        return TypeCharacter(key);
    }
}

bool TInputLine::TypeCharacter(const KeyDownEvent& key) {
    if (key.keyCode == 0 && key.text != 0) {
        ReportCharacterWithoutForm();
        return true;
    }
    const std::uint8_t ch = key.CharCode();
    const bool typed =
        ch >= ' ' && key.keyCode != kbCtrlBack && (key.controlKeyState & (kbAltShift | kbCtrlShift)) == 0;
    if (!typed) return false;
    DeleteSelect();
    if (GetState(sfCursorIns) && CurPos < static_cast<int>(Data.size())) {
        Data[static_cast<std::size_t>(CurPos)] = static_cast<char>(ch);
        ++CurPos;
    } else if (static_cast<int>(Data.size()) < MaxLen) {
        Data.insert(static_cast<std::size_t>(CurPos), 1, static_cast<char>(ch));
        ++CurPos;
    }
    return true;
}

void TInputLine::SelectAll(bool enable) {
    SelStart = 0;
    CurPos = SelEnd = enable ? static_cast<int>(Data.size()) : 0;
    FirstPos = std::max(0, CurPos - size.x + 2);
    DrawView();
}

void TInputLine::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState == sfSelected || (aState == sfActive && GetState(sfSelected)))
        SelectAll(enable);
    else if (aState & sfFocused)
        DrawView();
}

std::size_t TInputLine::DataSize() {
    return static_cast<std::size_t>(MaxLen) + 1;
}

void TInputLine::GetData(void* rec) {
    auto* out = static_cast<std::uint8_t*>(rec);
    std::memset(out, 0, DataSize());
    // The record has room for MaxLen bytes; a longer text the program put in is not for it.
    const std::size_t length = std::min(Data.size(), static_cast<std::size_t>(MaxLen));
    out[0] = static_cast<std::uint8_t>(length);
    std::memcpy(out + 1, Data.data(), length);
}

void TInputLine::SetData(const void* rec) {
    const auto* in = static_cast<const std::uint8_t*>(rec);
    std::size_t length = std::min<std::size_t>(in[0], static_cast<std::size_t>(MaxLen));
    Data.assign(reinterpret_cast<const char*>(in + 1), length);
    SelectAll(true);
}
