/*
 * Asks for a line and column and moves the cursor there. Each dialog text is parsed into an
 * optional number, where no value means it exceeds the limit for the text's kind; the placing step
 * turns both into a text offset. Input that is not a number parses to 0, which ends up as 1
 * instead of an error.
 */
#include "editor/GotoLine.h"

#include <algorithm>
#include <limits>
#include <string>

#include "editor/EditorDialog.h"
#include "editor/GapBuffer.h"
#include "editor/SearchData.h"
#include "platform/ui/core/Commands.h"

namespace {

constexpr int maxGotoNumber = 32767;

// The value starts at base, so a character outside the accepted digits fails the last test and
// gives -1.
int DigitValue(char ch, int base) {
    int value = base;
    if (ch >= '0' && ch <= '9') value = ch - '0';
    if (base == 16 && ch >= 'A' && ch <= 'F') value = ch - 'A' + 10;
    if (base == 16 && ch >= 'a' && ch <= 'f') value = ch - 'a' + 10;
    return value < base ? value : -1;
}

} // namespace

std::optional<int> GotoNumber(std::string_view text, int largest) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    int base = 10;
    bool negative = false;
    if (text[i] == '$') {
        base = 16;
        ++i;
    } else if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return 0;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0) return 0;
        // Kept from growing without bound; anything past the limit is beyond the text anyway.
        value = std::min<long long>(value * base + digit, largest + 1LL);
    }
    // Negative numbers skip the check against largest and stop at -32768; PlaceCursor raises them
    // to 1.
    if (negative) return static_cast<int>(-std::min<long long>(value, maxGotoNumber + 1LL));
    // With largest 32767, an input of 40000 was held at 32768 by the loop and gives no number
    // here.
    if (value > largest) return std::nullopt;
    return static_cast<int>(value);
}

void GotoLineColumn(GapBuffer& editor) {
    TGotoData data{};
    SetFieldText(data.lineText, std::to_string(editor.curPos.y + 1));
    SetFieldText(data.columnText, std::to_string(editor.curPos.x + 1));
    if (EditorDialog(edGotoLine, &data) != cmOK) return;
    // A Linux text may have more lines, and longer ones, than a DOS text ever has.
    const int largest = editor.kind == TextKind::Linux ? std::numeric_limits<int>::max() : maxGotoNumber;
    PlaceCursor(editor, GotoNumber(FieldText(data.lineText), largest),
                GotoNumber(FieldText(data.columnText), largest));
}

void PlaceCursor(GapBuffer& editor, std::optional<int> line, std::optional<int> column) {
    unsigned target = editor.bufLen;
    if (line && *line <= editor.limit.y) {
        const int lineIndex = std::max(*line, 1) - 1;
        const unsigned lineStart = editor.LineOffset(lineIndex);
        // A missing column becomes the largest int, so CharPtr runs to the line end.
        target =
            editor.CharPtr(lineStart, column ? std::max(*column, 1) - 1 : std::numeric_limits<int>::max());
    }
    // The lock holds back screen work until the cursor is both moved and scrolled into view.
    editor.Lock();
    editor.SetCurPtr(target, 0);
    editor.TrackCursor(true);
    editor.Unlock();
}
