#include "editor/Search.h"

#include <algorithm>
#include <cstdint>

#include "editor/EditorDialog.h"
#include "editor/EditorFlags.h"
#include "editor/GapBuffer.h"
#include "editor/SearchData.h"
#include "editor/WordChar.h"
#include "platform/ui/core/Commands.h"

namespace {

std::uint8_t AsciiUpper(std::uint8_t ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<std::uint8_t>(ch - 0x20) : ch;
}

// The replace prompt gets the cursor's screen position in the value itself: column low, row high.
void* PackedPosition(TPoint where) {
    const auto column = static_cast<std::uint32_t>(where.x) & 0xFFFF;
    const auto row = static_cast<std::uint32_t>(where.y) & 0xFFFF;
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(row << 16 | column));
}

// Replaces the selected occurrence; false when it does not fit (already reported).
bool ReplaceSelection(GapBuffer& editor) {
    editor.Lock();
    const bool replaced = editor.InsertText(reinterpret_cast<const std::uint8_t*>(ReplaceStr.data()),
                                            static_cast<unsigned>(ReplaceStr.size()), false);
    editor.TrackCursor(false);
    editor.Unlock();
    return replaced;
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

void DoSearchReplace(GapBuffer& editor, const CursorOnScreen& cursorOnScreen) {
    // Replacing every occurrence without asking shows the editor once, when it is done.
    const bool unattended =
        (EditorFlags & (efReplaceAll | efDoReplace | efPromptOnReplace)) == (efReplaceAll | efDoReplace);
    if (unattended) editor.Lock();
    std::uint16_t answer;
    do {
        answer = cmCancel;
        if (!SearchAndSelect(editor, FindStr, EditorFlags)) {
            if ((EditorFlags & (efReplaceAll | efDoReplace)) != (efReplaceAll | efDoReplace))
                EditorDialog(edSearchFailed, nullptr);
            break;
        }
        if ((EditorFlags & efDoReplace) == 0) break;
        answer = cmYes;
        if (EditorFlags & efPromptOnReplace)
            answer = EditorDialog(edReplacePrompt, PackedPosition(cursorOnScreen()));
        // Going on after a replacement that did not fit would ask again for every later occurrence.
        if (answer == cmYes && !ReplaceSelection(editor)) break;
    } while (answer != cmCancel && (EditorFlags & efReplaceAll));
    if (unattended) editor.Unlock();
}

void Find(GapBuffer& editor, const CursorOnScreen& cursorOnScreen) {
    TFindData data{};
    SetFieldText(data.find, FindStr);
    data.options = EditorFlags;
    if (EditorDialog(edFind, &data) == cmCancel) return;
    FindStr = FieldText(data.find);
    EditorFlags = data.options & ~efDoReplace;
    DoSearchReplace(editor, cursorOnScreen);
}

void Replace(GapBuffer& editor, const CursorOnScreen& cursorOnScreen) {
    TReplaceData data{};
    SetFieldText(data.find, FindStr);
    SetFieldText(data.replace, ReplaceStr);
    data.options = EditorFlags;
    if (EditorDialog(edReplace, &data) == cmCancel) return;
    FindStr = FieldText(data.find);
    ReplaceStr = FieldText(data.replace);
    EditorFlags = data.options | efDoReplace;
    DoSearchReplace(editor, cursorOnScreen);
}
