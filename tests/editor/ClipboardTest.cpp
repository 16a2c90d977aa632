// Cut, copy and paste through the clipboard editor, between windows, with undo, without a clipboard,
// and when the text would grow past its limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/Clipboard.h"
#include "editor/EditWindow.h"
#include "editor/EditorCommands.h"
#include "editor/EditorScenario.h"
#include "editor/FileEditor.h"
#include "platform/text/GermanText.h"

namespace editor_testing {
namespace {

// Copying with nothing marked keeps the clipboard as it was; pasting an empty clipboard keeps the
// marked text, by every key of the two commands.
TEST(ClipboardTest, CopyingNothingOrPastingNothingChangesNothing) {
    // Marks and copies "e", then drops the mark with Left and copies again. If the second copy
    // went through, the clipboard would lose the "e" that the final paste puts behind "zwei".
    for (const char* copy : {"<Ctrl-Ins>", "^KK"}) {
        SCOPED_TRACE(copy);
        EditorScenario scenario;
        TEditWindow* clipboard = scenario.OpenClipboard();
        TEditWindow* window = scenario.OpenWith("|eins zwei");
        scenario.Run(std::string("<Shift-Right>") + copy);
        scenario.Run(std::string("<Left>") + copy);
        EXPECT_EQ(Marked(*clipboard->editor), "{e}|");
        EXPECT_TRUE(TView::CommandEnabled(cmPaste));
        scenario.Run("<End><Shift-Ins>");
        EXPECT_EQ(Marked(*window->editor), "eins zweie|");
    }
    // A paste normally replaces the marked text. With an empty clipboard that would amount to a
    // deletion, so the mark, the text and the modified flag must all stay as they were.
    for (const char* paste : {"<Shift-Ins>", "^KC"}) {
        SCOPED_TRACE(paste);
        EditorScenario scenario;
        TEditWindow* clipboard = scenario.OpenClipboard();
        TEditWindow* window = scenario.OpenWith("|eins zwei");
        scenario.Run(std::string("<Shift-Ctrl-Right>") + paste);
        EXPECT_EQ(Marked(*window->editor), "{eins }|zwei");
        EXPECT_FALSE(window->editor->modified);
        EXPECT_EQ(Marked(*clipboard->editor), "|");
    }
}

// The cut takes "eins " and leaves "zwei"; both pastes then go in at its end. The second one works
// because pasting leaves the clipboard's text and selection untouched. The clipboard also stays
// unmodified although the cut has written into it.
TEST(ClipboardTest, CutThenPasteTwiceInsertsTwiceAndTheClipboardKeepsItSelected) {
    EditorScenario scenario;
    TEditWindow* clipboard = scenario.OpenClipboard();
    TEditWindow* window = scenario.OpenWith("|eins zwei");
    scenario.Run("<Shift-Ctrl-Right><Shift-Del><End><Shift-Ins><Shift-Ins>");
    EXPECT_EQ(Marked(*window->editor), "zweieins eins |");
    EXPECT_EQ(Marked(*clipboard->editor), "{eins }|");
    EXPECT_FALSE(clipboard->editor->modified);
}

TEST(ClipboardTest, PastingBetweenWindowsAndTakingItBack) {
    EditorScenario scenario;
    scenario.OpenClipboard();
    TEditWindow* first = scenario.OpenWith("|Anfang");
    TEditWindow* second = scenario.OpenWith("Ende|");
    // Selecting backwards from the end leaves the cursor in front of the marked text, hence
    // "|{Ende}" below.
    scenario.Run("<Shift-Home><Ctrl-Ins>");
    scenario.Command(cmNext);
    // The blank between the two keys is a typed character. It opens the undo record that the paste
    // then joins, so a single ^Z removes both.
    scenario.Run("<End> <Shift-Ins>");
    EXPECT_EQ(Marked(*first->editor), "Anfang Ende|");
    EXPECT_EQ(Marked(*second->editor), "|{Ende}");

    // The paste is part of the undo record of the text typed before it.
    scenario.Run("^Z");
    EXPECT_EQ(Marked(*first->editor), "Anfang|");
}

TEST(ClipboardTest, WhatIsSelectedInTheClipboardIsWhatPasteInserts) {
    EditorScenario scenario;
    TEditWindow* clipboard = scenario.OpenClipboard();
    TEditWindow* window = scenario.OpenWith("|: ");
    SetMarkedText(*clipboard->editor, "alpha beta gamma");
    // The selection has to be set after the text it refers to. Its end is exclusive: 6 to 10
    // covers "beta", the characters at 6, 7, 8 and 9.
    clipboard->editor->SetSelect(6, 10, false);
    scenario.Run("<End><Shift-Ins>");
    EXPECT_EQ(Marked(*window->editor), ": beta|");
}

// The desktop gets a converted copy while the editor keeps its own bytes: CP437 becomes UTF-8, CR
// LF becomes LF, the byte 1 becomes its CP437 picture character, and the tab stays a tab.
TEST(ClipboardTest, CopyAndCutHandTheTextToTheDesktopAsUtf8) {
    EditorScenario scenario;
    scenario.OpenClipboard();
    TEditWindow* window = scenario.OpenWith(text::Cp437Text("|Grüße\r\n\tZeile\x01 zwei"));
    scenario.Run("<Shift-Down><Shift-End><Ctrl-Ins>");
    scenario.Run("<Right><Left><Ctrl-Ins>"); // nothing selected: the desktop keeps what it has
    scenario.Run("<Shift-Left><Shift-Del>");
    EXPECT_EQ(Marked(*window->editor), text::Cp437Text("Grüße\r\n\tZeile\x01 zw|i"));
    // Two entries for three attempts: the copy without a selection hands over nothing, not even an
    // empty string. The cut that follows hands over the "e" it removes.
    const std::vector<std::string> handed = {"Grüße\n\tZeile☺ zwei", "e"};
    EXPECT_EQ(scenario.terminal.HostClipboard(), handed);
}

// No clipboard is opened here. A cut that deleted anyway would lose the text, so the mark survives
// the cut, the copy and the paste alike.
TEST(ClipboardTest, WithoutAClipboardCutLeavesTheTextAlone) {
    EditorScenario scenario;
    TEditWindow* window = scenario.OpenWith("|eins");
    scenario.Run("<Shift-Right><Shift-Del><Ctrl-Ins><Shift-Ins>");
    EXPECT_EQ(Marked(*window->editor), "{e}|ins");
}

TEST(ClipboardTest, TheClipboardWindowCannotCopyIntoItself) {
    EditorScenario scenario;
    TEditWindow* clipboard = scenario.OpenClipboard();
    scenario.OpenWith("|eins");
    scenario.Run("<Shift-End><Ctrl-Ins>");
    // The keys must reach the clipboard window itself, so it is shown and made the current one. It
    // already holds "eins", selected by the copy before, and neither cutting nor pasting may
    // delete or double that text.
    clipboard->Show();
    clipboard->Select();
    scenario.Run("<Shift-Del><Shift-Ins>");
    EXPECT_EQ(Marked(*clipboard->editor), "{eins}|");
}

TEST(ClipboardTest, APasteBeyondTheLargestTextChangesNothing) {
    EditorScenario scenario;
    TEditWindow* clipboard = scenario.OpenClipboard();
    // The cursor mark is not part of the text, so the editor starts with 65519 characters. Two
    // more would make 65521, one past what fits, while the single character typed at the end
    // brings it to exactly 65520.
    TEditWindow* window = scenario.OpenWith("|" + std::string(65519, 'a'));
    SetMarkedText(*clipboard->editor, "xy");
    clipboard->editor->SetSelect(0, 2, false);
    // Created after the setup, so that it records just what the paste brings up.
    DialogRecorder dialogs;
    scenario.Run("<Shift-Ins>");
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].dialog, edOutOfMemory);
    EXPECT_EQ(window->editor->bufLen, 65519u);
    EXPECT_EQ(window->editor->curPtr, 0u);

    scenario.Run("x");
    EXPECT_EQ(window->editor->bufLen, 65520u);
}

} // namespace
} // namespace editor_testing
