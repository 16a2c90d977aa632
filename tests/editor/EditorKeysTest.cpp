// Every key of the three key maps, typing and selection keys, run through a whole application:
// key script in, text with cursor '|' and selection '{...}' out.
#include <gtest/gtest.h>

#include <string_view>

#include "editor/EditWindow.h"
#include "editor/EditorScenario.h"
#include "editor/FileEditor.h"

namespace editor_testing {
namespace {

// The cursor stands in column 8, counted from 0. The first line is long enough for Up to keep that
// column, while "epsilon" has 7 characters, so Down stops at its end.
constexpr std::string_view Start = "alpha beta\r\ngamma de|lta\r\nepsilon";

// Cases that give no start of their own run on Start.
struct KeyCase {
    std::string_view keys;
    std::string_view expected;
    std::string_view start = Start;
};

// Each case gets a new application, so no text, mode, undo step or clipboard content passes from
// one to the next. The clipboard is opened for the cut and copy keys, and before the text, so that
// the text window is the active one and receives the keys.
std::string RunKeys(const KeyCase& c) {
    EditorScenario scenario;
    scenario.OpenClipboard();
    TEditWindow* window = scenario.OpenWith(c.start);
    scenario.Run(c.keys);
    return Marked(*window->editor);
}

void Check(std::initializer_list<KeyCase> cases) {
    for (const KeyCase& c : cases) {
        // Names the key script in a failure message, as all cases share the one EXPECT_EQ below. A
        // failed case does not stop the others.
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(RunKeys(c), c.expected);
    }
}

// Each command is tried by its control key and its keypad key. A page move that runs past the
// first line ends at the very start of the text and does not keep the column as Up does. After ^Q
// the second key counts the same as a capital, a small letter or a control key.
TEST(EditorKeysTest, CursorMovesOfTheFirstAndQuickTables) {
    Check({
        {"^A", "alpha beta\r\ngamma |delta\r\nepsilon"},
        {"<Ctrl-Left>", "alpha beta\r\ngamma |delta\r\nepsilon"},
        {"^D", "alpha beta\r\ngamma del|ta\r\nepsilon"},
        {"<Right>", "alpha beta\r\ngamma del|ta\r\nepsilon"},
        {"^S", "alpha beta\r\ngamma d|elta\r\nepsilon"},
        {"<Left>", "alpha beta\r\ngamma d|elta\r\nepsilon"},
        {"^F", "alpha beta\r\ngamma delta\r\n|epsilon"},
        {"<Ctrl-Right>", "alpha beta\r\ngamma delta\r\n|epsilon"},
        {"^E", "alpha be|ta\r\ngamma delta\r\nepsilon"},
        {"<Up>", "alpha be|ta\r\ngamma delta\r\nepsilon"},
        {"^X", "alpha beta\r\ngamma delta\r\nepsilon|"},
        {"<Down>", "alpha beta\r\ngamma delta\r\nepsilon|"},
        {"^R", "|alpha beta\r\ngamma delta\r\nepsilon"},
        {"<PgUp>", "|alpha beta\r\ngamma delta\r\nepsilon"},
        {"^C", "alpha beta\r\ngamma delta\r\nepsilon|"},
        {"<PgDn>", "alpha beta\r\ngamma delta\r\nepsilon|"},
        {"<Home>", "alpha beta\r\n|gamma delta\r\nepsilon"},
        {"^QS", "alpha beta\r\n|gamma delta\r\nepsilon"},
        {"<End>", "alpha beta\r\ngamma delta|\r\nepsilon"},
        {"^QD", "alpha beta\r\ngamma delta|\r\nepsilon"},
        {"^Qd", "alpha beta\r\ngamma delta|\r\nepsilon"},
        {"^Q^D", "alpha beta\r\ngamma delta|\r\nepsilon"},
        {"<Ctrl-PgUp>", "|alpha beta\r\ngamma delta\r\nepsilon"},
        {"^QR", "|alpha beta\r\ngamma delta\r\nepsilon"},
        {"<Ctrl-PgDn>", "alpha beta\r\ngamma delta\r\nepsilon|"},
        {"^QC", "alpha beta\r\ngamma delta\r\nepsilon|"},
        // A key the prefix's table does not list acts as an ordinary key.
        {"^Qx", "alpha beta\r\ngamma dex|lta\r\nepsilon"},
    });
}

// ^T deletes up to the next word, here "lta" and the line break, so the lines join. ^QH and ^QY
// delete from the cursor to the start or end of the line and leave the break. Indenting is off at
// first: ^O turns it on, and Enter then copies the leading blanks as they are, two spaces and a
// tab; a second ^O turns it off again.
TEST(EditorKeysTest, DeletingAndLineBreaks) {
    Check({
        {"^G", "alpha beta\r\ngamma de|ta\r\nepsilon"},
        {"<Del>", "alpha beta\r\ngamma de|ta\r\nepsilon"},
        {"^H", "alpha beta\r\ngamma d|lta\r\nepsilon"},
        {"<BS>", "alpha beta\r\ngamma d|lta\r\nepsilon"},
        {"^T", "alpha beta\r\ngamma de|epsilon"},
        {"^Y", "alpha beta\r\n|epsilon"},
        {"^QH", "alpha beta\r\n|lta\r\nepsilon"},
        {"^QY", "alpha beta\r\ngamma de|\r\nepsilon"},
        {"^M", "alpha beta\r\ngamma de\r\n|lta\r\nepsilon"},
        {"<Enter>", "alpha beta\r\ngamma de\r\n|lta\r\nepsilon"},
        {"<Enter>", "  \tx\r\n|y", "  \tx|y"},
        {"^O<Enter>", "  \tx\r\n  \t|y", "  \tx|y"},
        {"^O^O<Enter>", "  \tx\r\n|y", "  \tx|y"},
    });
}

// ^V and Ins both switch overwriting, so XY replaces "lt" and pressing Ins twice is back to
// inserting. § is stored as the single byte 15h. ^B has nothing to redo here and must not put a
// control character into the text.
TEST(EditorKeysTest, TypingAndOverwrite) {
    Check({
        {"<Tab>", "alpha beta\r\ngamma de\t|lta\r\nepsilon"},
        {"§", "alpha beta\r\ngamma de\x15|lta\r\nepsilon"},
        {"^B", Start},
        {"<Esc>", Start},
        {"^VXY", "alpha beta\r\ngamma deXY|a\r\nepsilon"},
        {"<Ins>XY", "alpha beta\r\ngamma deXY|a\r\nepsilon"},
        {"<Ins><Ins>XY", "alpha beta\r\ngamma deXY|lta\r\nepsilon"},
        // Overwrite never swallows the line end.
        {"<End>^VXY", "alpha beta\r\ngamma deltaXY|\r\nepsilon"},
    });
}

// Without a cursor move in between, a run of typing or deleting is one step: a single ^Z takes
// back XYZ or both deletions. Deleted text comes back selected with the cursor behind it, also
// when typing had replaced a selection.
TEST(EditorKeysTest, Undo) {
    Check({
        {"XYZ^Z", Start},
        {"<Shift-Right><Shift-Right>XY^Z", "alpha beta\r\ngamma de{lt}|a\r\nepsilon"},
        {"<Del><Del>^Z", "alpha beta\r\ngamma de{lt}|a\r\nepsilon"},
        {"^Y^Z", "alpha beta\r\n{gamma delta\r\n}|epsilon"},
    });
}

// A cursor move closes a step. A, B and C typed at three places are three steps: two ^Z leave the
// A, with the cursor where B was typed. In the case with four, the last finds nothing to undo, and
// ^B then brings back the A alone.
TEST(EditorKeysTest, UndoGoesBackAcrossCursorMovesAndRedoForward) {
    Check({
        // Typing, then a cursor move: Ctrl-Z takes the typing back, the cursor where it was before it.
        {"X<Left>^Z", Start},
        {"XY<Home>^Z", Start},
        // Two lines deleted, the cursor moved, undone; Ctrl-B deletes them again.
        {"^Y^Y<Down>^Z", "alpha beta\r\n|gamma delta\r\nepsilon\r\nzeta",
         "alpha beta\r\n|gamma delta\r\nepsilon\r\nzeta"},
        {"^Y^Y<Down>^Z^B", "alpha beta\r\n|zeta", "alpha beta\r\n|gamma delta\r\nepsilon\r\nzeta"},
        // Each Ctrl-Z one step further back, each Ctrl-B one forward.
        {"A<Home>B<End>C^Z^Z", "alpha beta\r\n|gamma deAlta\r\nepsilon"},
        {"A<Home>B<End>C^Z^Z^Z^Z^B", "alpha beta\r\ngamma deA|lta\r\nepsilon"},
        // A new change after undoing drops the steps to redo.
        {"A<Home>^ZB^B", "alpha beta\r\ngamma deB|lta\r\nepsilon"},
        // A cut and its paste elsewhere are a step each.
        {"<Shift-Right><Shift-Right>^KY<Home>^KC^Z", "alpha beta\r\n|gamma dea\r\nepsilon"},
        {"<Shift-Right><Shift-Right>^KY<Home>^KC^Z^Z", "alpha beta\r\ngamma delt|a\r\nepsilon"},
    });
}

// With VLM_UNDO set, moving the cursor gives up the undo: after X and Left, neither ^Z nor ^B
// changes the text, and the cursor stays before the X.
TEST(EditorKeysTest, VlmUndoKeepsTheOneStepUndo) {
    setenv("VLM_UNDO", "1", 1);
    Check({
        {"X<Left>^Z", "alpha beta\r\ngamma de|Xlta\r\nepsilon"},
        {"X<Left>^B", "alpha beta\r\ngamma de|Xlta\r\nepsilon"},
    });
    // The environment belongs to the whole process, so a variable left set would reach later tests
    // of the same run.
    unsetenv("VLM_UNDO");
}

// After ^KB plain cursor keys extend the block, in either direction: with Up the cursor is at its
// front. ^KH drops the selection and leaves the cursor. A selection made with Shift ends at the
// next move without it.
TEST(EditorKeysTest, SelectingByBlockKeysShiftAndKeypad) {
    Check({
        {"^KB<Right><Right>", "alpha beta\r\ngamma de{lt}|a\r\nepsilon"},
        {"^Kb<Up>", "alpha be|{ta\r\ngamma de}lta\r\nepsilon"},
        {"^KB<Right><Right>^KH", "alpha beta\r\ngamma delt|a\r\nepsilon"},
        {"<Shift-Right><Shift-Right>", "alpha beta\r\ngamma de{lt}|a\r\nepsilon"},
        {"<Shift-Left>", "alpha beta\r\ngamma d|{e}lta\r\nepsilon"},
        {"<Shift-End>", "alpha beta\r\ngamma de{lta}|\r\nepsilon"},
        {"<Shift-Right><Right>", "alpha beta\r\ngamma delt|a\r\nepsilon"},
        // Shift with a keypad key moves instead of typing the digit.
        {"<Shift-KP6>", "alpha beta\r\ngamma de{l}|ta\r\nepsilon"},
        {"<KP6>", "alpha beta\r\ngamma de6|lta\r\nepsilon"},
        {"<Shift-KP->", Start},
        {"<Shift-KP+>", Start},
        {"<KP->", "alpha beta\r\ngamma de-|lta\r\nepsilon"},
    });
}

// Copying and pasting the "l" at the line end gives "deltal", cutting it first gives "detal".
// Ctrl-Del deletes without filling the clipboard, so the paste after it adds nothing and "deta"
// remains.
TEST(EditorKeysTest, ClipboardKeys) {
    Check({
        {"<Shift-Right><Ctrl-Ins><End><Shift-Ins>", "alpha beta\r\ngamma deltal|\r\nepsilon"},
        {"<Shift-Right>^KK<End>^KC", "alpha beta\r\ngamma deltal|\r\nepsilon"},
        {"<Shift-Right><Shift-Del><End><Shift-Ins>", "alpha beta\r\ngamma detal|\r\nepsilon"},
        {"<Shift-Right>^KY<End>^KC", "alpha beta\r\ngamma detal|\r\nepsilon"},
        {"<Shift-Right><Ctrl-Del><End><Shift-Ins>", "alpha beta\r\ngamma deta|\r\nepsilon"},
    });
}

} // namespace
} // namespace editor_testing
