/*
 * Shows the 256 byte values as a grid and describes the selected one in a line below it. Keys and
 * mouse both end in SetSelected, which stores the byte, moves the text cursor and sends a
 * broadcast to the owner. The report line picks up that broadcast, keeps its own copy of the byte
 * and redraws. Table and report hold no pointer to each other, and both start at byte 0, so they
 * agree before the first broadcast.
 */
#include "platform/ui/accessories/TAsciiChart.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

std::string AsciiReportLine(std::uint8_t ch) {
    // The code shows three times, as the character, in decimal and in hexadecimal.
    char numbers[40];
    std::snprintf(numbers, sizeof numbers, " Dezimal: %3d Hex: %02X  ", ch, ch);
    std::string line = "Zeichen: ";
    // The byte is appended on its own and not through the format: a byte 0 inside numbers would
    // end that C string early.
    line += static_cast<char>(ch);
    return line + numbers;
}

TAsciiTable::TAsciiTable(const TRect& bounds) : TView(bounds) {
    options |= ofSelectable | ofFirstClick;
    ShowCursor();
    SetCursor(0, 0);
}

void TAsciiTable::Draw() {
    auto color = MapColor(6);
    TDrawBuffer b;
    std::uint8_t glyphs[asciiColumns];
    for (int y = 0; y < size.y; ++y) {
        b.MoveChar(0, ' ', color, size.x);
        // Rows below the grid, in a view taller than 8, are written as blanks.
        if (y < asciiRows) {
            for (int x = 0; x < asciiColumns; ++x)
                glyphs[x] = static_cast<std::uint8_t>(y * asciiColumns + x);
            // The cell's byte is row * 32 + column: row 2, column 1 holds 65, 'A'. The count is
            // cut to the view's width.
            b.MoveBuf(0, glyphs, color, std::min(size.x, asciiColumns));
        }
        WriteLine(0, y, size.x, 1, b);
    }
}

void TAsciiTable::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evMouseDown) {
        do {
            TPoint at = MakeLocal(event.mouse.where);
            // A drag past the edges keeps the cursor on the nearest cell.
            int x = std::clamp(at.x, 0, asciiColumns - 1);
            int y = std::clamp(at.y, 0, asciiRows - 1);
            SetSelected(static_cast<std::uint8_t>(y * asciiColumns + x));
        } while (MouseEvent(event, evMouseMove));
        ClearEvent(event);
        return;
    }
    if (event.what != evKeyDown) return;
    int ch = selected_;
    switch (event.keyDown.keyCode) {
    case kbLeft:
        ch = std::max(ch - 1, 0);
        break;
    case kbRight:
        ch = std::min(ch + 1, 255);
        break;
    case kbUp:
        // In the top row the cursor stays put; going up never changes the column.
        if (ch >= asciiColumns) ch -= asciiColumns;
        break;
    case kbDown:
        if (ch < 256 - asciiColumns) ch += asciiColumns;
        break;
    case kbHome:
        ch -= ch % asciiColumns;
        break;
    case kbEnd:
        // Moves to the last cell of the row: from 65, 65 + 31 - 1 = 95.
        ch += asciiColumns - 1 - ch % asciiColumns;
        break;
    case kbPgUp:
        ch %= asciiColumns;
        break;
    case kbPgDn:
        // Last row, same column: 65 is in column 1, so 224 + 1 = 225.
        ch = 256 - asciiColumns + ch % asciiColumns;
        break;
    case kbCtrlHome:
        ch = 0;
        break;
    case kbCtrlEnd:
        ch = 255;
        break;
    default:
        // A typed character jumps to its own cell.
        if (event.keyDown.CharCode() < 0x20 || (event.keyDown.controlKeyState & (kbAltShift | kbCtrlShift)))
            return;
        ch = event.keyDown.CharCode();
        break;
    }
    SetSelected(static_cast<std::uint8_t>(ch));
    ClearEvent(event);
}

void TAsciiTable::SetSelected(std::uint8_t ch) {
    selected_ = ch;
    SetCursor(ch % asciiColumns, ch / asciiColumns);
    // The code itself travels in the pointer argument, which points to nothing; the report reads
    // it back as a number.
    Message(owner, evBroadcast, cmAsciiCharFocused, reinterpret_cast<void*>(static_cast<std::intptr_t>(ch)));
}

TAsciiReport::TAsciiReport(const TRect& bounds) : TView(bounds) {
    eventMask |= evBroadcast;
}

void TAsciiReport::Draw() {
    auto color = MapColor(6);
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    b.MoveStr(0, AsciiReportLine(asciiChar), color);
    WriteLine(0, 0, size.x, 1, b);
}

void TAsciiReport::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmAsciiCharFocused) {
        // The broadcast is left uncleared, so further views can follow it too.
        asciiChar = static_cast<std::uint8_t>(event.message.InfoLong());
        DrawView();
    }
}

TAsciiChart::TAsciiChart(TPoint at)
    : TWindow(TRect(at.x, at.y, at.x + 34, at.y + 12), "ASCII Tabelle", wnNoNumber) {
    // Inside the frame the grid takes rows 1 to 8, row 9 stays free and the report takes row 10.
    flags = wfMove | wfClose;
    palette = wpGrayWindow;
    table = new TAsciiTable(TRect(1, 1, 33, 9));
    Insert(table);
    report = new TAsciiReport(TRect(1, 10, 33, 11));
    Insert(report);
}
