// The program's dialogs and accessories in a real terminal: the file dialog, the calculator, replace.
#include <gtest/gtest.h>

#include "e2e/TmuxSession.h"
#include "platform/text/Cp437.h"
#include "support/TempDir.h"

using testing_support::TempDir;
using testing_support::TmuxSession;

namespace {

// Gives each test its own folder with two DOS texts. They are stored in CP437, where "ü" is the
// single byte 0x81, while the expected pictures are UTF-8. The session is a local of the test body
// and so is destroyed before the fixture's folder.
class DialogsE2E : public testing::Test {
protected:
    void SetUp() override {
        dir.Write("BRIEF.TXT", text::Utf8ToCp437("Grüße aus Köln\r\nÄpfel und Birnen\r\n"));
        dir.Write("ZWEI.TXT", text::Utf8ToCp437("Hallo Welt\r\nschöne Tage\r\n"));
    }
    // Pictures write the folder as C:\tmp\velumar-test-XXXXXX.
    std::string InDir(std::string_view picture) const { return TmuxSession::InFolder(picture, dir.Path()); }
    TempDir dir;
};

TEST_F(DialogsE2E, OpenThroughTheFileDialogByNameAndFromTheList) {
    TmuxSession tmux({}, dir.Path());
    ASSERT_TRUE(tmux.WaitFor("F10 Menü"));
    tmux.Type("<F3>");
    // Keys are sent only once the dialog's title is on the screen, so that the name goes into the
    // dialog and not to the desktop.
    ASSERT_TRUE(tmux.WaitFor(" Öffnen ═"));
    // The name line starts with "*.*" selected: the typed name replaces it.
    tmux.Type("BRIEF.TXT<Enter>");
    EXPECT_TRUE(tmux.WaitForPicture(1, InDir(R"(
╔═[■]════════════════ C:\tmp\velumar-test-XXXXXX\BRIEF.TXT ════════════════[↕]═╗|
║Grüße aus Köln                                                                ▲|
║Äpfel und Birnen                                                              ▓|
)")));

    // Moving in the list puts the entry into the name line; Enter opens it.
    tmux.Type("<F3>");
    ASSERT_TRUE(tmux.WaitFor("Dateien"));
    // Tab goes from the name line to the list, and Down from its first entry, BRIEF.TXT, to the
    // second. A further file in SetUp that sorts before ZWEI.TXT would change which one is
    // reached.
    tmux.Type("<Tab><Down>");
    // The arrow button stands only behind the name line, so this does not match the entry in the
    // list. Enter has to wait for it, as the name line decides what is opened.
    ASSERT_TRUE(tmux.WaitFor("   ZWEI.TXT                   ▐↓▌"));
    tmux.Type("<Enter>");
    EXPECT_TRUE(tmux.WaitForPicture(1, InDir(R"(
╔═[■]════════════════ C:\tmp\velumar-test-XXXXXX\ZWEI.TXT ═════════════════[↕]═╗|
║Hallo Welt                                                                    ▲|
║schöne Tage                                                                   ▓|
)")));
}

TEST_F(DialogsE2E, CalculatorComputesAndShowsFehlerAfterDivisionByZero) {
    TmuxSession tmux({}, dir.Path());
    ASSERT_TRUE(tmux.WaitFor("F10 Menü"));
    tmux.Type("<Alt-T>");
    ASSERT_TRUE(tmux.WaitFor("Taschenrechner"));
    tmux.Type("7*6<Enter>");
    // The picture starts at row 3, so its third line, the one with the result, is row 5; the two
    // checks after it look at that row alone.
    EXPECT_TRUE(tmux.WaitForPicture(3, R"(
░░░╔═[■]═ Taschenrechner ═════╗░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░║                          ║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░║                      42  ║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
)"));
    // Typed straight after the 42 without clearing: the 1 starts a new number. Here "=" asks for
    // the result, above it was Enter.
    tmux.Type("1/0=");
    EXPECT_TRUE(tmux.WaitForPicture(5, R"(
░░░║                  Fehler  ║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
)"));
    tmux.Type("c");
    EXPECT_TRUE(tmux.WaitForPicture(5, R"(
░░░║                       0  ║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
)"));
}

TEST_F(DialogsE2E, ReplaceAllWithoutPromptingReplacesEveryOccurrence) {
    // Five places match "ö": one each in Köln, Göttingen, Öhringen, schön and schöner.
    dir.Write("ORTE.TXT", text::Utf8ToCp437("Köln, Göttingen und Öhringen\r\nschön und schöner\r\n"));
    TmuxSession tmux({"ORTE.TXT"}, dir.Path());
    ASSERT_TRUE(tmux.WaitFor("ORTE.TXT"));
    tmux.Type("^QA");
    ASSERT_TRUE(tmux.WaitFor(" Ersetzen ═"));
    // Tab moves on to the new text, Alt-A ticks "Alle ersetzen" and Alt-F clears "Fragen vor
    // Ersetzen". The picture is checked before Enter, so a wrong option shows up here and not as a
    // puzzling result.
    tmux.Type("ö<Tab>oe<Alt-A><Alt-F>");
    EXPECT_TRUE(tmux.WaitForPicture(7, R"(
║                   ║   ö                             ▐↓▌  ║                   ▓|
║                   ║                                      ║                   ▓|
║                   ║  Neuer Text                          ║                   ▓|
║                   ║   oe                            ▐↓▌  ║                   ▓|
║                   ║                                      ║                   ▓|
║                   ║   [ ] Groß/klein unterscheiden       ║                   ▓|
║                   ║   [ ] Nur ganze Wörter               ║                   ▓|
║                   ║   [ ] Fragen vor Ersetzen            ║                   ▓|
║                   ║   [X] Alle ersetzen                  ║                   ▓|
)"));
    // The new text goes in as typed, whatever the case of the match, so "Öhringen" becomes
    // "oehringen" with a small o.
    tmux.Type("<Enter>");
    // Umlauts match whatever their case, as a to z do.
    EXPECT_TRUE(tmux.WaitForPicture(1, InDir(R"(
╔═[■]════════════════ C:\tmp\velumar-test-XXXXXX\ORTE.TXT ═════════════════[↕]═╗|
║Koeln, Goettingen und oehringen                                               ▲|
║schoen und schoener                                                           ▓|
)")));
    // No message closes a replace-all: F2 reaches the editor, and the modified mark goes.
    ASSERT_TRUE(tmux.WaitFor("╚═☼"));
    tmux.Type("<F2>");
    // The mark was seen before F2, so its going means that the save took place, and only then is
    // the file read.
    ASSERT_TRUE(tmux.WaitGone("☼"));
    EXPECT_TRUE(tmux.WaitGone("Suchstring nicht gefunden."));
    // Compared in CP437 again, with both CR LF pairs still in place.
    EXPECT_EQ(dir.Read("ORTE.TXT"),
              text::Utf8ToCp437("Koeln, Goettingen und oehringen\r\nschoen und schoener\r\n"));
}

} // namespace
