/*
 * Edits one line of text held in Data as CP437 or UTF-8. CurPos, FirstPos, SelStart and SelEnd are
 * byte offsets into it; NextPos and PrevPos step by whole characters, and Columns and PosAtColumn
 * convert to and from screen columns. HandleEvent passes clicks, pastes and keys to their own
 * methods; after an edit the selection is dropped, the view scrolls to the cursor and is redrawn.
 * GetData and SetData exchange the text as a length byte followed by its bytes.
 */
#include "platform/ui/dialogs/TInputLine.h"

#include <algorithm>
#include <cstring>

#include "platform/text/Cp437.h"
#include "platform/text/Unicode.h"
#include "platform/text/Wipe.h"
#include "platform/ui/core/PasteText.h"
#include "platform/ui/dialogs/CtrlToArrow.h"
#include "platform/ui/dialogs/PasteNote.h"

namespace {
constexpr std::uint8_t leftArrow = 0x11;  // ◄
constexpr std::uint8_t rightArrow = 0x10; // ►
} // namespace

// The length has to fit one byte of the data record, hence the limit of 255. MaxLen counts bytes,
// also in UTF-8.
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

// Stays at the end of the text. The loops that call it rely on a step of at least one byte
// anywhere before that.
int TInputLine::NextPos(int i) const {
    const int length = static_cast<int>(Data.size());
    if (i >= length) return length;
    if (!utf8) return i + 1;
    return i + static_cast<int>(
                   text::DecodeUtf8(std::string_view(Data).substr(static_cast<std::size_t>(i))).length);
}

// Tries sequences of 4 down to 2 bytes. With "aé" in UTF-8 and i = 3, a start at 0 leads to 1, but
// a start at 1 leads to 3, so the answer is 1. Bytes that form no sequence are stepped over
// singly.
int TInputLine::PrevPos(int i) const {
    if (i <= 0) return 0;
    if (!utf8) return i - 1;
    // Back to the start of the longest sequence that ends at i.
    for (int back = std::min(4, i); back > 1; --back)
        if (NextPos(i - back) == i) return i - back;
    return i - 1;
}

// Gives 0 when to lies before from. A UTF-8 byte that does not decode counts as one column.
int TInputLine::Columns(int from, int to) const {
    if (!utf8) return std::max(0, to - from);
    int columns = 0;
    for (std::string_view rest = std::string_view(Data).substr(
             static_cast<std::size_t>(from), static_cast<std::size_t>(std::max(0, to - from)));
         !rest.empty();) {
        const text::Utf8Char ch = text::DecodeUtf8(rest);
        columns += ch.code ? text::CharWidth(*ch.code) : 1;
        rest.remove_prefix(ch.length);
    }
    return columns;
}

// Stops before the character that would pass column, so a point on the right half of a two-column
// character gives the position before it.
int TInputLine::PosAtColumn(int from, int column) const {
    if (!utf8) return std::clamp(from + column, 0, static_cast<int>(Data.size()));
    int i = from;
    while (i < static_cast<int>(Data.size()) && Columns(from, NextPos(i)) <= column)
        i = NextPos(i);
    return i;
}

// The 2 stands for the edge columns kept for the arrows: a field 12 wide shows 10 columns, so 11
// columns of text can scroll and 10 cannot. A delta of 0 never scrolls.
bool TInputLine::CanScroll(int delta) const {
    if (delta < 0) return FirstPos > 0;
    if (delta > 0) return Columns(FirstPos, static_cast<int>(Data.size())) + 2 > size.x;
    return false;
}

void TInputLine::Draw() {
    TAttrPair color = GetState(sfFocused) ? GetColor(2) : GetColor(1);
    auto normal = static_cast<std::uint8_t>(color & 0xFF);
    TDrawBuffer b;
    b.MoveChar(0, ' ', normal, size.x);
    // Bytes from FirstPos on, limited to the columns between the arrows.
    int shown = std::max(0, std::min(static_cast<int>(Data.size()) - FirstPos, size.x - 2));
    if (masked)
        b.MoveChar(1, maskChar, normal, shown);
    else if (utf8)
        b.MoveText(1, std::string_view(Data).substr(static_cast<std::size_t>(FirstPos)), normal, size.x - 2);
    else
        b.MoveStr(1,
                  std::string_view(Data).substr(static_cast<std::size_t>(FirstPos),
                                                static_cast<std::size_t>(shown)),
                  normal);
    auto arrows = static_cast<std::uint8_t>(GetColor(4) & 0xFF);
    if (CanScroll(1)) b.MoveChar(size.x - 1, rightArrow, arrows, 1);
    if (CanScroll(-1)) b.MoveChar(0, leftArrow, arrows, 1);
    if (GetState(sfSelected)) {
        // Both ends are cut to the visible part. In CP437 with FirstPos 2 and a selection from 1
        // to 6, l is 0 and r is 4, so cells 1 to 4 are coloured; character 0 changes only the
        // attribute.
        int l = SelStart > FirstPos ? Columns(FirstPos, SelStart) : 0;
        int r = std::min(size.x - 2, SelEnd > FirstPos ? Columns(FirstPos, SelEnd) : 0);
        if (l < r) b.MoveChar(l + 1, 0, static_cast<std::uint8_t>(GetColor(3) & 0xFF), r - l);
    }
    WriteLine(0, 0, size.x, size.y, b);
    SetCursor(Columns(FirstPos, CurPos) + 1, 0);
}

// Tells which scroll arrow the mouse is at or beyond: -1 left, 1 right, 0 over the text.
int TInputLine::MouseDelta(const TEvent& event) const {
    TPoint mouse = MakeLocal(event.mouse.where);
    if (mouse.x <= 0) return -1;
    if (mouse.x >= size.x - 1) return 1;
    return 0;
}

// Text starts in column 1, so a point further left counts as the first visible character.
int TInputLine::MousePos(const TEvent& event) const {
    TPoint mouse = MakeLocal(event.mouse.where);
    return PosAtColumn(FirstPos, std::max(mouse.x, 1) - 1);
}

// Leaves SelStart and SelEnd as they were; the caller must reset them, or a second call would
// erase more text.
void TInputLine::DeleteSelect() {
    if (SelStart >= SelEnd) return;
    Data.erase(static_cast<std::size_t>(SelStart), static_cast<std::size_t>(SelEnd - SelStart));
    CurPos = SelStart;
}

// The first line of the paste goes in at the cursor in place of the selection, as much as there is
// room for; overwrite does not apply to it.
void TInputLine::InsertPaste(std::string_view pasted) {
    // The selection goes first, so that its bytes count as room for the paste.
    DeleteSelect();
    // The min keeps the subtraction from wrapping when the program has put in a text longer than
    // MaxLen.
    const std::size_t room =
        static_cast<std::size_t>(MaxLen) - std::min(Data.size(), static_cast<std::size_t>(MaxLen));
    PasteText paste;
    if (utf8) {
        // As it came, as far as whole characters fit.
        const std::string_view line = FirstPastedLine(pasted);
        std::size_t end = 0;
        // With room for 3 bytes, "aéé" gives "aé"; the next character would need 2 more.
        while (end < line.size()) {
            const std::size_t length = text::DecodeUtf8(line.substr(end)).length;
            if (end + length > room) break;
            end += length;
        }
        paste.text = line.substr(0, end);
    } else {
        paste = Cp437Paste(FirstPastedLine(pasted), room);
    }
    Data.insert(static_cast<std::size_t>(CurPos), paste.text);
    CurPos += static_cast<int>(paste.text.size());
    text::WipeText(paste.text); // the line may be a password
    SelStart = 0;
    SelEnd = 0;
    MakeCursorVisible();
    DrawView();
    // Comes last because the box is modal: the field already shows the result behind it.
    if (paste.replaced > 0) ReportReplacedCharacters(paste.replaced);
}

// First goes left if the cursor is before the view, then right until it fits. In CP437 with a
// field 10 wide, CurPos 12 and FirstPos 0 end with FirstPos 4.
void TInputLine::MakeCursorVisible() {
    FirstPos = std::max(std::min(FirstPos, CurPos), 0);
    while (Columns(FirstPos, CurPos) > size.x - 2)
        FirstPos = NextPos(FirstPos);
}

void TInputLine::HandleEvent(TEvent& event) {
    // The base class may select the view on a click, so it runs before the test for sfSelected.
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
        // A key that is not for editing stays uncleared, so other views can still use it.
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

// A press does one of three things: scroll on an arrow that has text beyond it, select everything
// on a double click, or drag out a selection. Each loop lasts until MouseEvent reports the end of
// the press.
void TInputLine::TrackPress(TEvent& event) {
    int delta = MouseDelta(event);
    if (CanScroll(delta)) {
        // Holding the button on a scroll arrow keeps scrolling.
        do {
            if (CanScroll(delta)) {
                FirstPos = delta > 0 ? NextPos(FirstPos) : PrevPos(FirstPos);
                DrawView();
            }
        } while (MouseEvent(event, evMouseAuto));
    } else if (event.mouse.eventFlags & meDoubleClick) {
        SelectAll(true);
    } else {
        // A byte offset and not a column, so it stays with its character while the view scrolls.
        const int anchor = MousePos(event);
        do {
            // Only the auto-repeat scrolls, so moving the mouse does not speed it up.
            if (event.what == evMouseAuto) {
                delta = MouseDelta(event);
                if (CanScroll(delta)) FirstPos = delta > 0 ? NextPos(FirstPos) : PrevPos(FirstPos);
            }
            CurPos = MousePos(event);
            SelStart = std::min(anchor, CurPos);
            SelEnd = std::max(anchor, CurPos);
            DrawView();
        } while (MouseEvent(event, evMouseMove | evMouseAuto));
    }
}

// Returns true for every key it knows, even if nothing changes, such as Backspace at the start;
// HandleEvent then takes the key and drops the selection.
bool TInputLine::EditByKey(const KeyDownEvent& key) {
    const int length = static_cast<int>(Data.size());
    switch (CtrlToArrow(key.keyCode)) {
    case kbLeft:
        CurPos = PrevPos(CurPos);
        return true;
    case kbRight:
        CurPos = NextPos(CurPos);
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
            const int before = PrevPos(CurPos);
            Data.erase(static_cast<std::size_t>(before), static_cast<std::size_t>(CurPos - before));
            CurPos = before;
            // Moves the view back with the cursor, so the text before it stays in sight while
            // deleting.
            if (FirstPos > 0) FirstPos = PrevPos(FirstPos);
        }
        return true;
    case kbDel:
        if (SelStart < SelEnd)
            DeleteSelect();
        else if (CurPos < length)
            Data.erase(static_cast<std::size_t>(CurPos), static_cast<std::size_t>(NextPos(CurPos) - CurPos));
        return true;
    case kbIns:
        // This state is also the overwrite mode that TypeCharacter tests.
        SetState(sfCursorIns, !GetState(sfCursorIns));
        return true;
    default:
        return TypeCharacter(key);
    }
}

bool TInputLine::TypeCharacter(const KeyDownEvent& key) {
    // A key with text but no key code has no CP437 form. A CP437 field reports it and takes the
    // key without changing the text.
    if (key.keyCode == 0 && key.text != 0 && !utf8) {
        ReportCharacterWithoutForm();
        return true;
    }
    const std::uint8_t ch = key.CharCode();
    // Control codes are refused, except that a character known only by key.text counts as typed.
    // Keys with Alt or Ctrl are left to others.
    const bool typed = (ch >= ' ' || (key.keyCode == 0 && key.text != 0)) && key.keyCode != kbCtrlBack &&
                       (key.controlKeyState & (kbAltShift | kbCtrlShift)) == 0;
    if (!typed) return false;
    std::string bytes(1, static_cast<char>(ch));
    if (utf8) {
        bytes.clear();
        text::AppendUtf8(bytes, key.text != 0 ? key.text : text::Cp437ToUnicode(ch));
    }
    // Done before the length test, so a character typed over a selection finds room in a full
    // line.
    DeleteSelect();
    const auto at = static_cast<std::size_t>(CurPos);
    // Overwriting replaces the whole character at the cursor, and at the end of the text it
    // appends. In a full line of 10 CP437 characters overwriting still fits (10 - 1 + 1), while
    // inserting is refused.
    const auto replaced = static_cast<std::size_t>(
        GetState(sfCursorIns) && CurPos < static_cast<int>(Data.size()) ? NextPos(CurPos) - CurPos : 0);
    if (Data.size() - replaced + bytes.size() <= static_cast<std::size_t>(MaxLen)) {
        Data.replace(at, replaced, bytes);
        CurPos += static_cast<int>(bytes.size());
    }
    return true;
}

// Puts the cursor at the end, so a long text shows its tail; with enable false the cursor,
// selection and view all return to 0.
void TInputLine::SelectAll(bool enable) {
    SelStart = 0;
    CurPos = SelEnd = enable ? static_cast<int>(Data.size()) : 0;
    FirstPos = 0;
    MakeCursorVisible();
    DrawView();
}

void TInputLine::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // Gaining the selection marks the whole text and losing it removes the mark; a change of
    // sfActive matters only for the selected line.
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
    // Clears the whole record first, so nothing from an earlier text remains behind a shorter one.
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
    // The whole text is selected, so the first character typed replaces it.
    SelectAll(true);
}
