/*
 * Checks the boxes that EditorRequestDialog opens for the editor's request codes: their text,
 * buttons, place, help context and answer. The call is modal and returns when the box closes, so a
 * test first queues its callbacks and keys on the headless terminal and then makes the call; the
 * queue is worked off in order while the box waits for input. RequestDialog holds the application
 * and resets the global switches, and SaveAs adds a temporary folder as current directory.
 * ReplacePlacement opens no box and tests the calculation of the position alone.
 */
#include "edit/EditorRequestDialog.h"
#include "platform/term/Glyph.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "edit/EditTestSupport.h"
#include "edit/FileCommandState.h"
#include "edit/HelpContexts.h"
#include "editor/EditorDialog.h"
#include "platform/dos/DosPath.h"
#include "platform/ui/core/Memory.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/dialogs/HistoryList.h"
#include "support/TempDir.h"

namespace {

using namespace edit_testing;

// Where a message box stands on the 80 by 25 screen: 40 by 9 cells, centred on the desktop.
const TRect messageBox(20, 8, 60, 17);
const std::string fileName = "C:\\TEXTE\\BRIEF.TXT";

// The rows of area as text with the blanks at their ends removed.
std::string Trimmed(const term::HeadlessTerminal& terminal, const TRect& area) {
    std::string out;
    for (int y = area.a.y; y < area.b.y; ++y) {
        std::string row;
        for (int x = area.a.x; x < area.b.x; ++x)
            term::AppendGlyph(row, terminal.CharAt(x, y));
        // For a blank row the search gives npos, and adding 1 wraps it to 0, so the whole row is
        // erased. Blanks at the left stay.
        row.erase(row.find_last_not_of(' ') + 1);
        if (y > area.a.y) out += '\n';
        out += row;
    }
    // Drops the empty rows below the text, so a message of two lines compares equal whatever
    // height the area has. Empty rows above it would stay as line ends.
    out.erase(out.find_last_not_of('\n') + 1);
    return out;
}

// Puts the cursor position into the pointer argument itself, the row in the bits from 16 up and
// the column below: Packed(30, 10) is 10 * 65536 + 30 = 655390. It points to no object, and the
// column must stay below 65536.
void* Packed(int column, int row) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(row) << 16 |
                                   static_cast<std::uintptr_t>(column));
}

class RequestDialog : public testing::Test {
protected:
    // Both switches are globals that outlive a test, and requests read or set them; a value left
    // by an earlier test would change the answers here.
    void SetUp() override {
        ListerMode = false;
        StopOpening = false;
    }
    void TearDown() override { ListerMode = false; }

    // Answers the request with the keys typed into the box; title is its top row, text its message.
    std::uint16_t Answer(int code, void* info, std::string_view keys) {
        // Queued ahead of the keys, because the keys close the box. The areas fit a box at
        // messageBox: row 8 is its frame with the title, and the message starts at column 23 in
        // row 10, with the buttons from row 14 on left out. UpdateScreen brings the drawing to the
        // terminal before its cells are read.
        d.Then([this] {
            d.app.UpdateScreen();
            title = Trimmed(d.terminal, TRect(20, 8, 60, 9));
            text = Trimmed(d.terminal, TRect(23, 10, 58, 14));
        });
        d.Keys(keys);
        return EditorRequestDialog(code, info);
    }

    DialogApp d;
    // Filled by the callback in Answer while the box is open; if no box opens, title and text keep
    // what they held before.
    std::string title;
    std::string text;
};

// One request and what is expected of it. withName chooses between a pointer to a file name and a
// null pointer as the request's info.
struct MessageCase {
    int code;
    bool withName;
    const char* keys;
    std::uint16_t answer;
    const char* title;
    const char* text;
};

// Takes the application and Answer from the fixture and the cases from the parameter interface, so
// each case runs with a fresh application.
class Messages : public RequestDialog, public testing::WithParamInterface<MessageCase> {};

TEST_P(Messages, ShowTheirTextAndAnswerWithTheButtonChosen) {
    const MessageCase& c = GetParam();
    std::string name = c.withName ? fileName : std::string();
    EXPECT_EQ(Answer(c.code, c.withName ? &name : nullptr, c.keys), c.answer);
    // The top row holds frame characters too, so the title is searched for with the blank on
    // either side, whereas the message has to match exactly.
    EXPECT_THAT(title, testing::HasSubstr(std::string(" ") + c.title + " "));
    EXPECT_EQ(text, c.text);
    // These requests only report or ask: the name passed in must come back unchanged.
    EXPECT_EQ(name, c.withName ? fileName : "");
}

// The keys reach the buttons in different ways: Enter takes the default, J and Alt-N are the
// letters of Ja and Nein, and two Tabs go from Ja past Nein to Abbruch, so that Enter then answers
// cmCancel. Esc answers cmCancel even in an error box, which has just an OK button.
INSTANTIATE_TEST_SUITE_P(EveryBox, Messages,
                         testing::Values(MessageCase{edOutOfMemory, false, "<Enter>", cmOK, "Fehler",
                                                     "Nicht genug freier Arbeitsspeicher."},
                                         MessageCase{edReadError, true, "<Esc>", cmCancel, "Fehler",
                                                     "Fehler beim Lesen von\nC:\\TEXTE\\BRIEF.TXT."},
                                         MessageCase{edWriteError, true, "<Enter>", cmOK, "Fehler",
                                                     "Fehler beim Schreiben von\nC:\\TEXTE\\BRIEF.TXT."},
                                         MessageCase{edCreateError, true, "<Enter>", cmOK, "Fehler",
                                                     "Fehler beim Anlegen von\nC:\\TEXTE\\BRIEF.TXT."},
                                         MessageCase{edSearchFailed, false, "<Enter>", cmOK, "Fehler",
                                                     "Suchstring nicht gefunden."},
                                         MessageCase{edSaveModify, true, "J", cmYes, "Information",
                                                     "C:\\TEXTE\\BRIEF.TXT wurde verändert.\nSpeichern?"},
                                         MessageCase{edSaveModify, true, "<Alt-N>", cmNo, "Information",
                                                     "C:\\TEXTE\\BRIEF.TXT wurde verändert.\nSpeichern?"},
                                         MessageCase{edSaveModify, true, "<Esc>", cmCancel, "Information",
                                                     "C:\\TEXTE\\BRIEF.TXT wurde verändert.\nSpeichern?"},
                                         MessageCase{edSaveUntitled, true, "<Tab><Tab><Enter>", cmCancel,
                                                     "Information", "Unbenannte Datei speichern?"},
                                         MessageCase{edSaveUntitled, true, "<Enter>", cmYes, "Information",
                                                     "Unbenannte Datei speichern?"}));

TEST_F(RequestDialog, F1OnABoxWithTheProgramsOwnMessageShowsWhatToDo) {
    // A pointer to this array is also a pointer to its first string, so requests that take one
    // name and those that take several can share it.
    std::string names[3] = {fileName, "C:\\TEXTE\\BRIEF.SAV", "01.01.2027 10:00"};
    int replaced = 2;
    const struct {
        int code;
        void* info;
        std::uint16_t helpCtx;
    } cases[] = {
        {edNoCp437Form, nullptr, hcNotInCp437},
        {edPasteReplaced, &replaced, hcNotInCp437},
        {edChangedOutside, names, hcChangedOutside},
        {edReloadChanged, names, hcChangedOutside},
        {edSaveCopyNewer, names, hcCopies},
        {edSaveCopyKept, names, hcCopies},
        {edOpenedElsewhere, names, hcCopies},
        {edRecoveryCopy, names, hcCopies},
        {edBackupMissing, names, hcSave},
        {edSaveWithoutBackup, names, hcSave},
        {edReadError, names, hcNoContext},
    };
    for (const auto& c : cases) {
        // The callback overwrites this while the box waits for input. If it never ran, the start
        // value would be compared instead of a context read from the application.
        std::uint16_t shown = 0xFFFF;
        // The help context is read with the box still open, since it is gone after the call; F1
        // itself is not pressed.
        d.Then([&] { shown = d.app.GetHelpCtx(); });
        d.Keys("<Esc>");
        EditorRequestDialog(c.code, c.info);
        EXPECT_EQ(shown, c.helpCtx) << c.code;
    }
    // The context ends with the box: the next box without one has none.
    EXPECT_EQ(d.app.GetHelpCtx(), hcNoContext);
}

TEST_F(RequestDialog, ErrorBoxHasOneOkButtonAndQuestionBoxJaNeinAbbruch) {
    std::string errorBox, questionBox;
    // The picture is queued before the key that closes the box. The second box gets its own pair
    // after the first call has returned, so the two scripts do not mix.
    d.Snap(errorBox, messageBox);
    d.Keys("<Enter>");
    std::string name = fileName;
    EditorRequestDialog(edReadError, &name);
    d.Snap(questionBox, messageBox);
    d.Keys("<Esc>");
    EditorRequestDialog(edSaveModify, &name);
    EXPECT_EQ(errorBox, R"(
╔═[■]═══════════ Fehler ═══════════════╗|
║                                      ║|
║  Fehler beim Lesen von               ║|
║  C:\TEXTE\BRIEF.TXT.                 ║|
║                                      ║|
║                                      ║|
║                  OK   ▄              ║|
║                ▀▀▀▀▀▀▀▀              ║|
╚══════════════════════════════════════╝|
)");
    EXPECT_EQ(questionBox, R"(
╔═[■]════════ Information ═════════════╗|
║                                      ║|
║  C:\TEXTE\BRIEF.TXT wurde verändert. ║|
║  Speichern?                          ║|
║                                      ║|
║                                      ║|
║      Ja   ▄     Nein  ▄   Abbruch ▄  ║|
║    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀  ║|
╚══════════════════════════════════════╝|
)");
}

TEST_F(RequestDialog, ALongPathKeepsItsEndAndTheRestOfTheMessageInTheBox) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {edReadError, "Fehler beim Lesen von\nC:\\...\\texte\\BRIEF.TXT."},
        {edSaveModify, "C:\\...\\texte\\BRIEF.TXT wurde\nverändert. Speichern?"},
    };
    for (const auto& c : cases) {
        // Made anew for each request, so that neither case depends on what the other did to the
        // string.
        std::string name = "C:\\" + std::string(100, 'v') + "\\texte\\BRIEF.TXT";
        Answer(c.code, &name, "<Esc>");
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(RequestDialog, FileNameWithPercentSignsIsShownAsItIs) {
    // %S and %N look like format directives; the name must get into the message as plain text and
    // never serve as the format.
    std::string name = "C:\\%S%N.TXT";
    EXPECT_EQ(Answer(edWriteError, &name, "<Enter>"), cmOK);
    EXPECT_EQ(text, "Fehler beim Schreiben von\nC:\\%S%N.TXT.");
}

TEST_F(RequestDialog, OutOfMemoryStopsTheOpeningOfFurtherFiles) {
    // SetUp has cleared StopOpening, so the value seen below comes from this request. Closing the
    // box with Esc shows that the flag does not depend on the OK button.
    Answer(edOutOfMemory, nullptr, "<Esc>");
    EXPECT_TRUE(StopOpening);
}

TEST_F(RequestDialog, ListerModeDropsChangesOfNamedFilesWithoutAskingButAsksForUntitledOnes) {
    ListerMode = true;
    std::string name = fileName;
    // No box may open: the script is empty, so one would fail the test.
    EXPECT_EQ(EditorRequestDialog(edSaveModify, &name), cmNo);
    // The mode does not silence this request: a text without a name still brings up the box, and J
    // is answered with cmYes.
    std::string untitled;
    EXPECT_EQ(Answer(edSaveUntitled, &untitled, "J"), cmYes);
    EXPECT_EQ(text, "Unbenannte Datei speichern?");
}

TEST_F(RequestDialog, ReplaceQuestionMovesDownWhileTheCursorIsOnTheGuardRowOrAbove) {
    std::string atGuardRow, belowGuardRow;
    // The area is the whole height of the desktop, screen rows 1 to 23. With the cursor on row 10
    // the box starts at screen row 15, below 14 rows of background; with row 11 it starts at
    // screen row 2, which the second, shorter picture shows.
    d.Snap(atGuardRow, TRect(20, 1, 60, 24));
    d.Keys("J");
    EXPECT_EQ(EditorRequestDialog(edReplacePrompt, Packed(30, 10)), cmYes);
    d.Snap(belowGuardRow, TRect(20, 1, 60, 11));
    d.Keys("<Esc>");
    EXPECT_EQ(EditorRequestDialog(edReplacePrompt, Packed(30, 11)), cmCancel);
    EXPECT_EQ(atGuardRow, R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
╔═[■]════════ Information ═════════════╗|
║                                      ║|
║  Diesen String ersetzen?             ║|
║                                      ║|
║      Ja   ▄     Nein  ▄   Abbruch ▄  ║|
║    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀  ║|
╚══════════════════════════════════════╝|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
)");
    EXPECT_EQ(belowGuardRow, R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
╔═[■]════════ Information ═════════════╗|
║                                      ║|
║  Diesen String ersetzen?             ║|
║                                      ║|
║      Ja   ▄     Nein  ▄   Abbruch ▄  ║|
║    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀  ║|
╚══════════════════════════════════════╝|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
)");
}

struct PlacementCase {
    int width, height; // of the terminal; the desktop leaves out its first and last row
    int cursorRow;
    TRect expected; // desktop coordinates
};

class ReplacePlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(ReplacePlacement, FollowsTheDesktopSizeAndTheCursorRow) {
    const PlacementCase& c = GetParam();
    // Each case needs its own screen size, so the application is made here and not in a fixture.
    // It has to exist before the call, which works on the global desktop.
    DialogApp d(c.width, c.height);
    const TRect r = ReplacePromptBounds(*TProgram::DeskTop, c.cursorRow);
    EXPECT_EQ(r, c.expected) << r.a.x << ',' << r.a.y << ' ' << r.b.x << ',' << r.b.y;
}

// The box is 40 by 7. Its left edge is half the spare width, (80 - 40) / 2 = 20. The upper place
// is always row 1; the lower one ends two rows above the desktop's end: 25 screen rows leave a
// desktop of 23, so the box takes rows 14 to 20 and its bottom bound is 21. In these cases cursor
// rows up to 10 send the box down, and rows 11 and 12 leave it at the top.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplacePlacement,
    testing::Values(
        PlacementCase{80, 25, 11, TRect(20, 1, 60, 8)}, PlacementCase{80, 25, 10, TRect(20, 14, 60, 21)},
        PlacementCase{80, 25, 0, TRect(20, 14, 60, 21)}, PlacementCase{80, 50, 12, TRect(20, 1, 60, 8)},
        PlacementCase{80, 50, 5, TRect(20, 39, 60, 46)}, PlacementCase{61, 20, 10, TRect(10, 9, 50, 16)},
        // Narrower than the box: the offset is truncated toward zero, not rounded down.
        PlacementCase{39, 25, 11, TRect(0, 1, 40, 8)}, PlacementCase{30, 25, 11, TRect(-5, 1, 35, 8)}));

// A folder with a text and a subfolder that is the current directory while the test runs.
class SaveAs : public RequestDialog {
protected:
    // The current directory is saved before it is changed, as member initializers run ahead of the
    // body. The dialog lists this directory and completes typed names with it.
    SaveAs() : saved_(std::filesystem::current_path()) {
        folder.Write("BRIEF.TXT", "Text");
        folder.Write("ARCHIV/ALT.TXT", "Text");
        std::filesystem::current_path(folder.Path());
    }
    // The body runs before the members are destroyed, so the process has left the folder by the
    // time folder goes.
    ~SaveAs() override { std::filesystem::current_path(saved_); }

    testing_support::TempDir folder;

private:
    std::filesystem::path saved_;
};

TEST_F(SaveAs, OffersTheFileNameAndAnswersWithTheFullPathOfTheNameTyped) {
    std::string name = "BRIEF.TXT";
    std::string picture;
    // Covers the upper ten rows of the dialog: the name field with the name offered, and the list
    // with the files first, then the subfolder and the parent folder.
    d.Snap(picture, TRect(15, 3, 64, 13));
    d.Keys("NEU.TXT<Enter>");
    // What is typed replaces the offered name instead of being added to it. The test asks only for
    // an answer other than cmCancel, not for a particular command.
    EXPECT_NE(EditorRequestDialog(edSaveAs, &name), cmCancel);
    EXPECT_EQ(picture, R"(
╔═[■]════════════ Speichern als ════════════════╗|
║                                               ║|
║  Name                                         ║|
║   BRIEF.TXT                  ▐↓▌     OK    ▄  ║|
║                                    ▀▀▀▀▀▀▀▀▀  ║|
║  Dateien                                      ║|
║   BRIEF.TXT     │                  Abbruch ▄  ║|
║   ARCHIV\       │                  ▀▀▀▀▀▀▀▀▀  ║|
║   ..\           │                             ║|
║                 │                             ║|
)");
    EXPECT_EQ(name, dos::ToDosPath((folder.Path() / "NEU.TXT").string()));
    // The history keeps the name as it was typed, while the caller gets the full DOS path.
    EXPECT_EQ(HistoryStr(hlSaveAsName, 0), "NEU.TXT");
}

TEST_F(SaveAs, CancelLeavesTheFileName) {
    std::string name = dos::ToDosPath((folder.Path() / "BRIEF.TXT").string());
    const std::string before = name;
    // A name is typed before Esc, so the test shows that a changed input field does not reach the
    // caller's string.
    d.Keys("NEU.TXT<Esc>");
    EXPECT_EQ(EditorRequestDialog(edSaveAs, &name), cmCancel);
    EXPECT_EQ(name, before);
}

TEST_F(SaveAs, DialogThatCannotBeMadeAnswersCancel) {
    std::string name = "BRIEF.TXT";
    // No keys are queued, as no dialog comes up to read them. The flag is global, so it is put
    // back right after the call and before the checks.
    SetLowMemory(true);
    const std::uint16_t answer = EditorRequestDialog(edSaveAs, &name);
    SetLowMemory(false);
    EXPECT_EQ(answer, cmCancel);
    EXPECT_EQ(name, "BRIEF.TXT");
}

} // namespace
