#pragma once
// Finding a text forward from an editor's cursor with the case and whole-word options, and the find,
// replace and search-again operations that ask for the texts through EditorDialog.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/ui/core/Geometry.h"

class GapBuffer;

/// Where an occurrence starts and ends (text offsets).
struct Occurrence {
    unsigned start;
    unsigned end;
};

/// The first occurrence of text (UTF-8, as the dialogs hold it) from the editor's cursor to the end
/// of the text (no wrap), in whole characters. Without efCaseSensitive letters match whatever their
/// case: in a DOS text a to z and the CP437 letters with both cases (ä Ä, ö Ö, ü Ü, ...), in a
/// Linux text every letter by its simple case mapping; with efWholeWordsOnly an occurrence counts
/// only without word characters right before and after it. An empty text is never found. The gap
/// moves out of the way when it lies after the cursor.
std::optional<Occurrence> FindText(GapBuffer& editor, std::string_view text, std::uint16_t options);

/// FindText, then selects the occurrence with the cursor after it and scrolls it into view (to the
/// middle when the cursor was off the screen); false when there is none, with nothing changed.
bool SearchAndSelect(GapBuffer& editor, std::string_view text, std::uint16_t options);

/// Where the editor's text cursor stands in screen coordinates (asked for each replace prompt).
using CursorOnScreen = std::function<TPoint()>;

/// Searches FindStr with EditorFlags and, with efDoReplace, replaces it by ReplaceStr (asking
/// edReplacePrompt first with efPromptOnReplace), once or, with efReplaceAll, until none is left or a
/// prompt is cancelled. Not found: edSearchFailed, except at the end of a replace-all. A replacement
/// that does not fit ends the loop after its out-of-memory request, the text as it was before it.
void DoSearchReplace(GapBuffer& editor, const CursorOnScreen& cursorOnScreen);

/// Asks edFind for the search text and options (a TFindData) and finds the text; cancel changes nothing.
void Find(GapBuffer& editor, const CursorOnScreen& cursorOnScreen);

/// Asks edReplace for the texts and options (a TReplaceData) and replaces; cancel changes nothing.
void Replace(GapBuffer& editor, const CursorOnScreen& cursorOnScreen);
