// A paste from the terminal (bracketed paste) goes into the editor as one block: as it came, whatever
// the modes, with the text's line ends, undone in one step, and all or nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/EditWindow.h"
#include "editor/EditorScenario.h"
#include "editor/FileEditor.h"

namespace editor_testing {
namespace {

struct PasteCase {
    const char* name;
    std::string start; ///< marked text
    std::string keys;  ///< typed before the paste
    std::string paste; ///< UTF-8, as the terminal sends it
    std::string expected;
};

// The keys are played to the end before the paste arrives. Modes they switch on, or a prefix key
// left waiting, are thus in force when the paste comes in.
std::string Pasted(const PasteCase& c) {
    EditorScenario scenario;
    TEditWindow* window = scenario.OpenWith(c.start);
    scenario.Run(c.keys);
    scenario.terminal.PushPaste(c.paste);
    scenario.Run();
    return Marked(*window->editor);
}

// In the first case automatic indent has already put four blanks in front of the cursor; the
// pasted "b" line keeps its own four and gets no more. LF followed by CR counts as two line ends,
// which gives the empty line between d and e. A character without a CP437 code becomes one
// question mark, however many bytes it had.
TEST(EditorPasteTest, ThePasteGoesInAsItCame) {
    const std::vector<PasteCase> cases = {
        {"indented lines with automatic indent on", "    x|", "^O<Enter>", "if a:\n    b\n\tc\n",
         "    x\r\n    if a:\r\n    b\r\n\tc\r\n|"},
        {"CR, LF and CR LF are the text's line end", "|", "", "a\rb\r\nc\nd\n\re",
         "a\r\nb\r\nc\r\nd\r\n\r\ne|"},
        {"overwrite does not apply", "|abc", "<Ins>", "xy", "xy|abc"},
        {"the selection is replaced", "|abc", "<Shift-Right><Shift-Right>", "X", "X|c"},
        {"control characters are characters, not keys", "|z", "", "\x0c\x1b[A\x01\x7f",
         "\x0c\x1b[A\x01\x7f|z"},
        {"a prefix key pressed before is forgotten", "|z", "^K", "b", "b|z"},
        {"umlauts and box characters as CP437, the rest as ?", "|", "", "Grüße ═ € 😀",
         "Gr\x81\xE1"
         "e \xCD ? ?|"},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pasted(c), c.expected);
    }
}

TEST(EditorPasteTest, OneUndoTakesThePasteBack) {
    EditorScenario scenario;
    TEditWindow* window = scenario.OpenWith("eins|\r\nzwei");
    scenario.terminal.PushPaste("a\nb\nc");
    scenario.Run();
    EXPECT_EQ(Marked(*window->editor), "einsa\r\nb\r\nc|\r\nzwei");
    // The paste spans three lines and still comes back with one ^Z, with the cursor where it was
    // and nothing left marked.
    scenario.Run("^Z");
    EXPECT_EQ(Marked(*window->editor), "eins|\r\nzwei");
}

TEST(EditorPasteTest, APasteThatDoesNotFitInsertsNothingAndSaysSoOnce) {
    std::string lines;
    // Grows past the largest text even before its line ends become CR LF, so it cannot fit into an
    // empty editor either.
    while (lines.size() <= MaxBufLength)
        lines += "Zeile mit Leerzeichen\n";
    struct Case {
        const char* name;
        std::string start;
        std::string paste;
    };
    // Ten characters are free in the first case, and the paste needs twelve once its LF is CR LF.
    // Its first line alone would fit, so an insertion line by line would leave a part behind.
    const std::vector<Case> cases = {
        {"into a nearly full text", std::string(MaxBufLength - 10, 'a') + "|", "zwei\nZeilen"},
        {"larger than any text", "|", lines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorScenario scenario;
        TEditWindow* window = scenario.OpenWith(c.start);
        const unsigned length = window->editor->bufLen;
        DialogRecorder dialogs;
        scenario.terminal.PushPaste(c.paste);
        scenario.Run();
        // One message for the whole paste, although the second case has thousands of lines.
        ASSERT_EQ(dialogs.requests.size(), 1u);
        EXPECT_EQ(dialogs.requests[0].dialog, edOutOfMemory);
        EXPECT_EQ(window->editor->bufLen, length);
        EXPECT_FALSE(window->editor->modified);
    }
}

TEST(EditorPasteTest, TheUserIsToldOnceHowManyCharactersBecameQuestionMarks) {
    // A static variable can be used in the handler below without being captured. It is emptied
    // first because it would keep its values if the test ran again in the same process.
    static std::vector<int> told;
    told.clear();
    const TEditorDialog saved = EditorDialog;
    EditorDialog = [](int dialog, void* info) -> std::uint16_t {
        // The dialog number is checked before the cast, since what info points to depends on the
        // dialog.
        if (dialog == edPasteReplaced) told.push_back(*static_cast<int*>(info));
        return cmOK;
    };
    EditorScenario scenario;
    TEditWindow* window = scenario.OpenWith("|");
    scenario.terminal.PushPaste("€ ä 😀 \xFF");
    scenario.terminal.PushPaste("ä");
    scenario.Run();
    EditorDialog = saved;
    // The euro sign, the emoji and the invalid byte make three; "ä" has a CP437 code and does not
    // count. The second paste replaces nothing, so it adds no report.
    EXPECT_EQ(told, std::vector<int>{3});
    EXPECT_EQ(Marked(*window->editor), "? \x84 ? ?\x84|");
}

} // namespace
} // namespace editor_testing
