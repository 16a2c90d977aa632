#include "editor/Editor.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "editor/Clipboard.h"
#include "editor/EditorCommands.h"
#include "editor/EditorDialog.h"
#include "editor/GotoLine.h"
#include "editor/Indicator.h"
#include "editor/KeyMap.h"
#include "editor/Search.h"
#include "platform/term/Glyph.h"
#include "platform/text/Cp437.h"
#include "platform/text/Unicode.h"
#include "platform/ui/core/TDrawBuffer.h"
#include "platform/ui/core/TEventQueue.h"
#include "platform/ui/core/TScrollBar.h"
#include "platform/ui/core/TViewWriter.h"

namespace {

constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kTab = 0x09;
constexpr std::uint8_t kSection = 0x15; // § in code page 437
constexpr int wheelLines = 3;

// A shift key as the BIOS flags show it: the key's or the mouse's own state, else the last one seen.
bool ShiftHeld(const TEvent& event) {
    if (event.what == evKeyDown) return (event.keyDown.controlKeyState & kbShift) != 0;
    if (event.what & evMouse) return (event.mouse.controlKeyState & kbShift) != 0;
    return (TEventQueue::ShiftState() & kbShift) != 0;
}

// Function keys, with character code 0, and control codes other than tab and 15h fail here, and
// HandleEvent then leaves the event uncleared.
bool Typeable(std::uint8_t ch) {
    return ch == kTab || ch == kSection || ch >= 0x20;
}

// Find, replace, search again and go to track the cursor themselves; false for any other command.
bool SearchCommand(TEditor& editor, std::uint16_t command) {
    const CursorOnScreen cursorOnScreen = [&editor] { return editor.MakeGlobal(editor.CursorOnView()); };
    switch (command) {
    case cmFind:
        Find(editor, cursorOnScreen);
        return true;
    case cmReplace:
        Replace(editor, cursorOnScreen);
        return true;
    case cmSearchAgain:
        DoSearchReplace(editor, cursorOnScreen);
        return true;
    case cmGotoLine:
        GotoLineColumn(editor);
        return true;
    default:
        return false;
    }
}

} // namespace

TEditor::TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                 TIndicator* aIndicator)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), indicator(aIndicator) {
    growMode = gfGrowHiX | gfGrowHiY;
    options |= ofSelectable;
    // Mouse move and auto events are absent because HandleMouse fetches them itself through
    // MouseEvent.
    eventMask = evMouseDown | evMouseWheel | evKeyDown | evPaste | evCommand | evBroadcast;
    ShowCursor();
    // The scroll bars and the indicator start from the empty text.
    Update(ufView);
}

TEditor::~TEditor() {
    // A clipboard that is gone must not be pasted from.
    if (Clipboard == this) Clipboard = nullptr;
}

TPalette& TEditor::GetPalette() const {
    static TPalette palette(std::string_view("\x06\x07", 2));
    return palette;
}

// --- Keys and commands.

void TEditor::ConvertEvent(TEvent& event) {
    if (event.what != evKeyDown) return;
    const std::uint8_t scan = event.keyDown.ScanCode();
    // Shifted keypad keys move (and select) instead of typing their digits.
    if ((event.keyDown.controlKeyState & kbShift) != 0 && scan >= 0x47 && scan <= 0x51)
        event.keyDown.keyCode &= 0xFF00;
    std::uint16_t key = event.keyDown.keyCode;
    // After a prefix key, Ctrl-K (0Bh), k (6Bh) and K all become 4Bh, so the second key may be
    // typed in any of these ways.
    if (keyState != 0) {
        const std::uint8_t ch = key & 0xFF;
        if (ch >= 0x01 && ch <= 0x1A)
            key += 0x40;
        else if (ch >= 'a' && ch <= 'z')
            key -= 0x20;
    }
    const std::uint16_t command = ScanKeyMap(keyState, key);
    // Reset whatever was found, so an unknown second key ends the sequence. It then goes on with
    // its own key code, as only the copy in key was changed.
    keyState = 0;
    if (command == 0) return;
    // The low byte of a prefix entry selects the map for the next key; the prefix key itself is
    // used up.
    if ((command & 0xFF00) == kmPrefix) {
        keyState = command & 0xFF;
        ClearEvent(event);
    } else {
        event.what = evCommand;
        event.message.command = command;
        event.message.infoPtr = nullptr;
    }
}

void TEditor::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    const bool shift = ShiftHeld(event);
    ConvertEvent(event);
    const bool centre = !CursorVisible();
    const std::uint8_t selectMode = selecting || shift ? smExtend : 0;
    switch (event.what) {
    case evMouseDown:
        HandleMouse(event, selectMode);
        break;
    case evMouseWheel:
        if (wrapLines)
            ScrollRows(event.mouse.wheel * wheelLines);
        else
            ScrollTo(delta.x, delta.y + event.mouse.wheel * wheelLines);
        break;
    case evKeyDown:
        if (!TypeKey(event.keyDown, centre)) return;
        break;
    case evPaste:
        if (event.paste.text) InsertPaste(*event.paste.text);
        break;
    case evCommand:
        if (SearchCommand(*this, event.message.command)) break;
        Lock();
        if (!EditCommand(event.message.command, selectMode)) {
            Unlock();
            return;
        }
        TrackCursor(centre);
        Unlock();
        break;
    case evBroadcast:
        if (event.message.command != cmScrollBarChanged || event.message.infoPtr == nullptr) return;
        if (event.message.infoPtr != hScrollBar && event.message.infoPtr != vScrollBar) return;
        ScrollBarChanged(static_cast<const TScrollBar*>(event.message.infoPtr));
        break;
    default:
        return;
    }
    if (TakeUndoDroppedNote()) EditorDialog(edUndoDropped, nullptr);
    ClearEvent(event);
}

void TEditor::HandleMouse(TEvent& event, std::uint8_t selectMode) {
    if (event.mouse.eventFlags & meDoubleClick) selectMode |= smDouble;
    do {
        Lock();
        if (event.what == evMouseAuto) {
            // Held beyond an edge: scroll one column or line per repeat.
            const TPoint mouse = MakeLocal(event.mouse.where);
            TPoint to = delta;
            if (mouse.x < 0) --to.x;
            if (mouse.x >= size.x) ++to.x;
            if (mouse.y < 0) --to.y;
            if (mouse.y >= size.y) ++to.y;
            if (wrapLines)
                ScrollRows(to.y - delta.y);
            else
                ScrollTo(to.x, to.y);
        }
        SetCurPtr(GetMousePtr(event.mouse.where), selectMode);
        selectMode |= smExtend;
        Unlock();
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
}

bool TEditor::TypeKey(const KeyDownEvent& key, bool centre) {
    const std::uint8_t ch = key.CharCode();
    if (kind == TextKind::Dos) {
        if (key.keyCode == 0 && key.text != 0) {
            EditorDialog(edNoCp437Form, nullptr);
            return true;
        }
        if (!Typeable(ch)) return false;
        TypeBytes(std::string_view(reinterpret_cast<const char*>(&ch), 1), centre);
        return true;
    }
    char32_t typed = key.text;
    if (typed == 0) {
        if (!Typeable(ch)) return false;
        typed = ch == kTab ? U'\t' : text::Cp437ToUnicode(ch);
    }
    std::string utf8;
    text::AppendUtf8(utf8, typed);
    TypeBytes(utf8, centre);
    return true;
}

void TEditor::TypeBytes(std::string_view bytes, bool centre) {
    Lock();
    // Overwrite replaces the character at the cursor, but never the line end.
    if (overwrite && !HasSelection() && curPtr != LineEnd(curPtr)) selEnd = NextChar(curPtr);
    InsertText(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<unsigned>(bytes.size()),
               false);
    TrackCursor(centre);
    Unlock();
}

bool TEditor::EditCommand(std::uint16_t command, std::uint8_t selectMode) {
    if (const auto target = MoveTarget(command)) {
        SetCurPtr(*target, selectMode);
        return true;
    }
    if (const auto range = DeletionRange(command)) {
        DeleteRange(range->from, range->to, range->orSelection);
        return true;
    }
    switch (command) {
    case cmCut:
    case cmPaste:
    case cmClear:
        // A block command is an undo step of its own.
        NewUndoStep();
        if (command == cmCut) ClipCut();
        if (command == cmPaste) ClipPaste();
        if (command == cmClear) DeleteSelect();
        NewUndoStep();
        break;
    case cmCopy:
        ClipCopy();
        break;
    case cmUndo:
        Undo();
        break;
    case cmRedo:
        Redo();
        break;
    case cmNewLine:
        NewLine();
        break;
    case cmInsMode:
        ToggleInsMode();
        break;
    case cmStartSelect:
        StartSelect();
        break;
    case cmHideSelect:
        HideSelect();
        break;
    case cmIndentMode:
        autoIndent = !autoIndent;
        break;
    case cmWrapLines:
        ToggleWrap();
        break;
    default:
        return false;
    }
    return true;
}

std::optional<unsigned> TEditor::MoveTarget(std::uint16_t command) {
    switch (command) {
    case cmCharLeft:
        return PrevChar(curPtr);
    case cmCharRight:
        return NextChar(curPtr);
    case cmWordLeft:
        return PrevWord(curPtr);
    case cmWordRight:
        return NextWord(curPtr);
    case cmLineStart:
        return LineStart(curPtr);
    case cmLineEnd:
        return LineEnd(curPtr);
    case cmLineUp:
        return wrapLines ? RowMove(-1) : LineMove(curPtr, -1);
    case cmLineDown:
        return wrapLines ? RowMove(1) : LineMove(curPtr, 1);
    case cmPageUp:
        return wrapLines ? RowMove(-(size.y - 1)) : LineMove(curPtr, -(size.y - 1));
    case cmPageDown:
        return wrapLines ? RowMove(size.y - 1) : LineMove(curPtr, size.y - 1);
    case cmTextStart:
        return 0u;
    case cmTextEnd:
        return bufLen;
    default:
        return std::nullopt;
    }
}

std::optional<TEditor::Deletion> TEditor::DeletionRange(std::uint16_t command) {
    switch (command) {
    case cmBackSpace:
        return Deletion{PrevChar(curPtr), curPtr, true};
    case cmDelChar:
        return Deletion{curPtr, NextChar(curPtr), true};
    case cmDelWord:
        return Deletion{curPtr, NextWord(curPtr), false};
    case cmDelStart:
        return Deletion{LineStart(curPtr), curPtr, false};
    case cmDelEnd:
        return Deletion{curPtr, LineEnd(curPtr), false};
    // NextLine takes the line end along, whereas cmDelEnd stops before it and leaves the line
    // break.
    case cmDelLine:
        return Deletion{LineStart(curPtr), NextLine(curPtr), false};
    default:
        return std::nullopt;
    }
}

void TEditor::ScrollBarChanged(const TScrollBar* scrollBar) {
    TPoint to = delta;
    if (scrollBar == hScrollBar) to.x = scrollBar->value;
    if (scrollBar == vScrollBar) to.y = scrollBar->value;
    if (wrapLines) to.x = 0;
    if (to == delta) return;
    if (to.y != delta.y) wrapRow = 0;
    delta = to;
    Update(ufView);
}

void TEditor::ToggleInsMode() {
    overwrite = !overwrite;
    // Despite its name, sfCursorIns is set while overwriting.
    SetState(sfCursorIns, overwrite);
}

// --- Drawing.

void TEditor::Draw() {
    if (wrapLines) {
        DrawWrapped();
        return;
    }
    if (drawLine != delta.y) {
        // Far jumps (the scroll bar, the text's end) ask the line index instead of walking the lines.
        const int lines = delta.y - drawLine;
        drawPtr = std::abs(lines) > 2 * size.y ? LineOffset(delta.y) : LineMove(drawPtr, lines);
        drawLine = delta.y;
    }
    DrawLines(0, size.y, drawPtr);
}

void TEditor::DrawLines(int y, int count, unsigned linePtr) {
    const std::uint16_t colors = GetColor(0x0201);
    const bool linux = kind == TextKind::Linux;
    // A Linux line is laid out from the scroll column on; a DOS line, of at most 1024 columns, from
    // column 0, and the view shows those from the scroll column on.
    const int width = std::max(0, std::min(size.x, linux ? maxViewWidth : MaxLineLength - delta.x));
    const int skipped = linux ? 0 : delta.x;
    const int stride = skipped + width;
    // As many rows as fit share one buffer and one write.
    const int perBuffer = stride > 0 ? std::max(1, maxViewWidth / stride) : 1;
    TDrawBuffer b;
    while (count > 0) {
        const int rows = std::min(count, perBuffer);
        term::Cell* cells = b.Cells(rows * stride);
        for (int i = 0; i < rows; ++i) {
            term::Cell* row = cells + static_cast<std::ptrdiff_t>(i) * stride;
            if (linux)
                FormatLinuxLine(row, linePtr, delta.x, width, colors);
            else
                FormatLine(row, linePtr, stride, colors);
            linePtr = NextLine(linePtr);
        }
        TViewWriter::WriteRows(this, 0, y, width, rows, cells + skipped, stride);
        if (width < size.x)
            for (int i = 0; i < rows; ++i)
                WriteChar(width, y + i, ' ', 1, size.x - width);
        y += rows;
        count -= rows;
    }
}

void TEditor::FormatLine(term::Cell* cells, unsigned linePtr, int width, std::uint16_t colors) {
    width = std::max(0, std::min(width, MaxLineLength));
    const auto normal = static_cast<std::uint8_t>(colors & 0xFF);
    const auto selected = static_cast<std::uint8_t>(colors >> 8);
    unsigned p = linePtr;
    int x = 0;
    bool atCr = false;
    while (x < width && p < bufLen && !atCr) {
        // The text lies in two runs, before and behind the gap, and each in stretches of one
        // colour: before, inside and behind the selection.
        const unsigned runEnd = p < gapPtr ? gapPtr : bufLen;
        const std::uint8_t* run = buffer + (p < gapPtr ? 0 : gapLen);
        const bool inSelection = p >= selStart && p < selEnd;
        const unsigned end =
            inSelection ? std::min(runEnd, selEnd) : (p < selStart ? std::min(runEnd, selStart) : runEnd);
        const std::uint8_t attr = inSelection ? selected : normal;
        // Plain characters are copied up to the first CR or tab, both found by a byte search.
        const std::uint8_t* from = run + p;
        const std::size_t count = std::min(end - p, static_cast<unsigned>(width - x));
        const auto* cr = static_cast<const std::uint8_t*>(std::memchr(from, kCr, count));
        const std::size_t toCr = cr != nullptr ? static_cast<std::size_t>(cr - from) : count;
        const auto* tab = static_cast<const std::uint8_t*>(std::memchr(from, kTab, toCr));
        const auto i = static_cast<int>(tab != nullptr ? static_cast<std::size_t>(tab - from) : toCr);
        for (int j = 0; j < i; ++j)
            cells[x + j] = {text::Cp437ToUnicode(from[j]), attr};
        x += i;
        p += static_cast<unsigned>(i);
        if (static_cast<std::size_t>(i) == count) continue;
        if (from[i] == kCr) {
            atCr = true;
            break;
        }
        do {
            cells[x++] = {' ', attr};
        } while (x % 8 != 0 && x < width);
        ++p;
    }
    // A selected line end carries the selection colour to the edge of the view.
    const bool crSelected = atCr && p >= selStart && p < selEnd;
    std::fill(cells + x, cells + std::max(x, width), term::Cell{' ', crSelected ? selected : normal});
}

void TEditor::FormatLinuxLine(term::Cell* cells, unsigned linePtr, int first, int width,
                              std::uint16_t colors) {
    const auto normal = static_cast<std::uint8_t>(colors & 0xFF);
    const auto selected = static_cast<std::uint8_t>(colors >> 8);
    const int end = first + width;
    const auto put = [&](int column, char32_t ch, std::uint8_t attr) {
        if (column >= first && column < end) cells[column - first] = {ch, attr};
    };
    unsigned p = linePtr;
    int column = 0;
    while (p < bufLen && column < end && !AtLineEnd(p)) {
        // Most characters take one column and have no marks: those lying wholly inside one run of
        // the text (before or behind the gap) and one colour are laid out here; the rest, and a
        // character a mark joins, go the long way below.
        const unsigned textRunEnd = p < gapPtr ? gapPtr : bufLen;
        const unsigned colourEnd = p < selStart ? selStart : p < selEnd ? selEnd : bufLen;
        const unsigned runEnd = std::min(textRunEnd, colourEnd);
        const std::uint8_t* run = buffer + (p < gapPtr ? 0 : gapLen);
        const std::uint8_t plainAttr = p >= selStart && p < selEnd ? selected : normal;
        const unsigned plainStart = p;
        while (p < runEnd && column < end) {
            char32_t ch = run[p];
            unsigned after = p + 1;
            if (ch >= 0x80) {
                const text::Utf8Char u =
                    text::DecodeUtf8({reinterpret_cast<const char*>(run + p), std::min(4U, runEnd - p)});
                if (!u.code || text::CharWidth(*u.code) != 1) break;
                ch = *u.code;
                after = p + static_cast<unsigned>(u.length);
            } else if (ch < 0x20 || ch == 0x7F) {
                break;
            }
            if (after < bufLen && (after < runEnd ? run[after] : BufChar(after)) >= 0xCC && JoinsAt(after))
                break;
            if (column >= first) cells[column - first] = {ch, plainAttr};
            ++column;
            p = after;
        }
        if (p != plainStart) continue;
        const std::uint8_t attr = p >= selStart && p < selEnd ? selected : normal;
        const std::uint8_t b = BufChar(p);
        const unsigned next = NextChar(p);
        if (b == kTab) {
            const int to = (column | 7) + 1;
            for (; column < to; ++column)
                put(column, U' ', attr);
        } else if (b < 0x20 || b == 0x7F) {
            // Control characters show their PC glyphs; marks after them are not drawn.
            put(column++, text::Cp437ToUnicode(b), attr);
        } else if (const Unit unit = UnitAt(p); !unit.code) {
            // A byte that is not UTF-8: its CP437 glyph with the colours turned round.
            put(column++, text::Cp437ToUnicode(b), static_cast<std::uint8_t>(attr << 4 | attr >> 4));
        } else {
            char32_t shown = *unit.code;
            if (p + unit.length < next) {
                std::u32string chars(1, *unit.code);
                for (unsigned q = p + unit.length; q < next;) {
                    const Unit mark = UnitAt(q);
                    chars += *mark.code;
                    q += mark.length;
                }
                shown = term::ClusterCode(text::Composed(chars));
            }
            if (ClusterWidth(unit) == 2) {
                // Half a wide character at either edge of the view shows as a blank.
                const bool whole = column >= first && column + 1 < end;
                put(column, whole ? shown : U' ', attr);
                put(column + 1, whole ? term::WideTail : U' ', attr);
                column += 2;
            } else {
                put(column++, shown, attr);
            }
        }
        p = next;
    }
    // A selected line end carries the selection colour to the edge of the view.
    const bool endSelected = p < bufLen && AtLineEnd(p) && p >= selStart && p < selEnd;
    for (column = std::max(column, first); column < end; ++column)
        cells[column - first] = {U' ', endSelected ? selected : normal};
}

void TEditor::DoUpdate() {
    if (updateFlags == 0) return;
    const TPoint onView = CursorOnView();
    SetCursor(onView.x, onView.y);
    // A change can move every row of a wrapped line below it.
    if ((updateFlags & ufView) || (wrapLines && (updateFlags & ufLine)))
        DrawView();
    else if (updateFlags & ufLine)
        // Moving and editing leave the remembered line at the cursor's, which saves the search.
        DrawLines(curPos.y - delta.y, 1, drawLine == curPos.y ? drawPtr : LineStart(curPtr));
    if (hScrollBar != nullptr)
        hScrollBar->SetParams(delta.x, 0, wrapLines ? 0 : limit.x - size.x, size.x / 2, 1);
    if (vScrollBar != nullptr) vScrollBar->SetParams(delta.y, 0, limit.y - size.y, size.y - 1, 1);
    if (indicator != nullptr) indicator->SetValue(curPos, modified);
    if (state & sfActive) UpdateCommands();
    updateFlags = 0;
}

// --- Geometry and state.

unsigned TEditor::GetMousePtr(TPoint mouse) {
    mouse = MakeLocal(mouse);
    mouse.x = std::clamp(mouse.x, 0, std::max(0, size.x - 1));
    mouse.y = std::clamp(mouse.y, 0, std::max(0, size.y - 1));
    if (wrapLines) return RowPtr(RowStep(TopRow(), mouse.y), mouse.x);
    return CharPtr(LineMove(drawPtr, mouse.y + delta.y - drawLine), mouse.x + delta.x);
}

void TEditor::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    // Another width breaks the lines anew: the view keeps its first line.
    wrapRow = 0;
    delta.x = std::max(0, std::min(delta.x, limit.x - size.x));
    delta.y = std::max(0, std::min(delta.y, limit.y - size.y));
    Update(ufView);
}

void TEditor::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & sfActive) {
        for (TView* view : {static_cast<TView*>(hScrollBar), static_cast<TView*>(vScrollBar),
                            static_cast<TView*>(indicator)}) {
            if (view == nullptr) continue;
            if (enable)
                view->Show();
            else
                view->Hide();
        }
        // TView::SetState has already changed sfActive, so losing it disables the editor's
        // commands here and gaining it sets them by the current state.
        UpdateCommands();
    }
    // Work held back while the view could not be seen is done once it can.
    if ((aState & sfExposed) && enable && lockCount == 0) DoUpdate();
}

void TEditor::UpdateCommands() {
    SetCmdState(cmUndo, CanUndo());
    SetCmdState(cmRedo, CanRedo());
    if (!IsClipboard()) {
        SetCmdState(cmCut, HasSelection());
        SetCmdState(cmCopy, HasSelection());
        SetCmdState(cmPaste, Clipboard != nullptr && Clipboard->HasSelection());
    }
    SetCmdState(cmClear, HasSelection());
    for (std::uint16_t command = cmFind; command <= cmGotoLine + 1; ++command)
        SetCmdState(command, true);
    SetCmdState(cmWrapLines, true);
}

void TEditor::SetCmdState(std::uint16_t command, bool enable) {
    if (enable && (state & sfActive))
        EnableCommand(command);
    else
        DisableCommand(command);
}
