#include "editor/Search.h"

#include <algorithm>

#include "editor/EditorDialog.h"
#include "editor/GapBuffer.h"

namespace {

std::uint8_t AsciiUpper(std::uint8_t ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<std::uint8_t>(ch - 0x20) : ch;
}

} // namespace

std::optional<unsigned> FindText(const GapBuffer& editor, std::string_view text, std::uint16_t options) {
    // An empty text would match at the cursor forever, and replace-all would never end.
    if (text.empty() || editor.curPtr > editor.bufLen) return std::nullopt;
    const bool exact = (options & efCaseSensitive) != 0;
    const auto same = [exact](std::uint8_t a, char b) {
        const auto c = static_cast<std::uint8_t>(b);
        return exact ? a == c : AsciiUpper(a) == AsciiUpper(c);
    };
    // From the cursor on the text lies in one piece behind the gap.
    const std::uint8_t* begin = editor.buffer + editor.BufPtr(editor.curPtr);
    const std::uint8_t* end = begin + (editor.bufLen - editor.curPtr);
    for (const std::uint8_t* from = begin;;) {
        const std::uint8_t* found = std::search(from, end, text.begin(), text.end(), same);
        if (found == end) return std::nullopt;
        const auto i = static_cast<unsigned>(found - begin) + editor.curPtr;
        const unsigned after = i + static_cast<unsigned>(text.size());
        const bool wordBefore = i > 0 && IsWordChar(editor.BufChar(i - 1));
        const bool wordAfter = after < editor.bufLen && IsWordChar(editor.BufChar(after));
        if ((options & efWholeWordsOnly) == 0 || (!wordBefore && !wordAfter)) return i;
        from = found + 1;
    }
}

bool SearchAndSelect(GapBuffer& editor, std::string_view text, std::uint16_t options) {
    const std::optional<unsigned> found = FindText(editor, text, options);
    if (!found) return false;
    editor.Lock();
    editor.SetSelect(*found, *found + static_cast<unsigned>(text.size()), false);
    editor.TrackCursor(!editor.CursorVisible());
    editor.Unlock();
    return true;
}
