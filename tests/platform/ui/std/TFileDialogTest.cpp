/*
 * Runs the file dialog modally over a temporary current directory and checks how a confirmed name
 * is understood. A directory or wildcard rereads the list and keeps the dialog open, a file name
 * ends it with the full path, and a bad name brings an error box and leaves directory and list
 * alone. Keys, clicks, resizes and checks are queued first and played by Exec in that order. The
 * history list and the low-memory flag are shared beyond one dialog, so tests that touch them
 * depend on their order of steps.
 */
#include "platform/ui/std/TFileDialog.h"
#include "platform/text/GermanText.h"

#include <gtest/gtest.h>

#include <fstream>

#include "StdTestSupport.h"
#include "platform/dos/DosPath.h"
#include "platform/ui/core/Memory.h"
#include "platform/ui/dialogs/HistoryList.h"
#include "support/OrdinaryUser.h"

using namespace std_test;
using testing_support::ScreenIs;

namespace {

// A folder with two files, a directory and a file of another kind.
struct Folder : InTempDir {
    // The sizes are chosen to be told apart: brief.txt has 5 bytes, notizen.txt 12345.
    Folder() {
        dir.Write("brief.txt", "Hallo");
        dir.Write("notizen.txt", std::string(12345, 'x'));
        dir.Write("liesmich.md", "#");
        dir.Write("texte/alt.txt", "x");
        SetTime(dir.Path() / "brief.txt", 9, 5);
        // Must come after alt.txt is written, because creating a file in a directory gives the
        // directory a new modification time.
        SetTime(dir.Path() / "texte", 14, 20);
    }
};

// Goes through the list itself and not the screen, so entries scrolled out of view are counted
// too.
std::vector<std::string> Shown(TFileDialog& d) {
    std::vector<std::string> texts;
    for (int i = 0; i < d.fileList->range; ++i)
        texts.push_back(d.fileList->GetText(i, 80));
    return texts;
}

} // namespace

TEST(TFileDialog, ListsFilesThenDirectoriesThenTheParentWithTheFocusedEntrysInformation) {
    Folder here;
    StdFixture t;
    TFileDialog dialog("*.*", text::Cp437Text("Öffnen"), "~N~ame", fdOpenButton, 100);
    // Ctrl-PgDn goes to the last entry, "..\", and Up to the one before it. Moving in the list
    // also fills the name line: a directory appears there with the wildcard added, as texte\*.*.
    t.Keys("<Tab><Ctrl-PgDn><Up>"); // into the list, onto "texte\"
    t.Then([&] {
        EXPECT_TRUE(ScreenIs(t.terminal, 3, R"(
░░░░░░░░░░░░░░░╔═[■]═══════════════ Öffnen ════════════════════╗░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░║                                               ║░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░║  Name                                         ║░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░║   texte\*.*                  ▐↓▌   Öffnen  ▄  ║░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░║                                    ▀▀▀▀▀▀▀▀▀  ║░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░║  Dateien                                      ║░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░║   brief.txt     │                  Abbruch ▄  ║░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░║   liesmich.md   │                  ▀▀▀▀▀▀▀▀▀  ║░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░║   notizen.txt   │                             ║░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░║   texte\        │                             ║░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░║   ..\           │                             ║░░░░░░░░░░░░░░░░|
)"));
        // The folder's name differs from run to run, so this row cannot be part of a fixed picture
        // and is searched for the path instead.
        EXPECT_NE(t.terminal.Row(19).find(here.Dos() + "*.*"), std::string::npos) << t.terminal.Row(19);
        EXPECT_TRUE(ScreenIs(t.terminal, 20, R"(
░░░░░░░░░░░░░░░║ texte        Katalog   Mär  5, 2024  14:20    ║░░░░░░░░░░░░░░░░|
)"));
    });
    // A file shows its size where the directory showed Katalog: 5, the length of "Hallo".
    t.Keys("<Home>");
    t.Then([&] {
        EXPECT_TRUE(ScreenIs(t.terminal, 20, R"(
░░░░░░░░░░░░░░░║ brief.txt    5         Mär  5, 2024   9:05    ║░░░░░░░░░░░░░░░░|
)"));
    });
    t.Keys("<Esc>");
    EXPECT_EQ(t.Exec(&dialog), cmCancel);
}

TEST(TFileDialog, ADirectoryOrAWildcardConfirmedInTheNameLineChangesTheList) {
    struct Case {
        const char* keys;
        const char* directory; // below the folder
        const char* wildCard;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"texte<Enter>", "texte\\", "*.*", {"alt.txt", "..\\"}},
        {"*.md<Enter>", "", "*.md", {"liesmich.md", "texte\\", "..\\"}},
        {"texte\\*.md<Enter>", "texte\\", "*.md", {"..\\"}},
        {"TEXTE/<Enter>", "texte\\", "*.*", {"alt.txt", "..\\"}}, // any case, either separator
        // Into texte, then back up through the ".." entry of the list.
        {"texte<Enter><Tab><Ctrl-PgDn><Enter>",
         "",
         "*.*",
         {"brief.txt", "liesmich.md", "notizen.txt", "texte\\", "..\\"}},
        {"<BS><Enter>",
         "",
         "*.*",
         {"brief.txt", "liesmich.md", "notizen.txt", "texte\\", "..\\"}}, // empty name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Folder here;
        StdFixture t;
        TFileDialog dialog("*.*", text::Cp437Text("Öffnen"), "~N~ame", fdOpenButton, 100);
        t.Keys(c.keys);
        t.Then([&] {
            EXPECT_EQ(dialog.directory, dos::FExpand(here.Dos() + c.directory));
            EXPECT_EQ(dialog.wildCard, c.wildCard);
            EXPECT_EQ(Shown(dialog), c.shown);
        });
        // None of the Enters above may have ended the dialog, so it is still there for Esc to
        // cancel.
        t.Keys("<Esc>");
        EXPECT_EQ(t.Exec(&dialog), cmCancel);
    }
}

TEST(TFileDialog, ConfirmingAFileNameGivesItsFullPathAndRecordsTheName) {
    struct Case {
        const char* wildCard;
        const char* keys;
        const char* path; // below the folder
    };
    // The list starts on brief.txt, so two Downs pass liesmich.md and reach notizen.txt. A name
    // without an extension takes the wildcard's as it is written, so neu becomes neu.TXT, but *.*
    // has none to give. No file neu exists, and the dialog accepts the name all the same.
    const Case cases[] = {
        {"*.*", "brief.txt<Enter>", "brief.txt"},
        {"*.*", "texte\\alt.txt<Enter>", "texte\\alt.txt"},
        {"*.*", "<Tab><Down><Down><Enter>", "notizen.txt"}, // chosen in the list
        {"*.TXT", "neu<Enter>", "neu.TXT"},                 // the wildcard's extension
        {"*.*", "neu<Enter>", "neu"},
        {"texte\\*.txt", "alt.txt<Enter>", "texte\\alt.txt"}, // the wildcard's directory
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Folder here;
        StdFixture t;
        TFileDialog dialog(c.wildCard, text::Cp437Text("Öffnen"), "~N~ame", fdOpenButton, 100);
        t.Keys(c.keys);
        EXPECT_EQ(t.Exec(&dialog), cmFileOpen);
        EXPECT_EQ(dialog.GetFileName(), here.Dos() + c.path);
    }
    // The history belongs to the number 100 given to each dialog and outlives them all, with the
    // newest entry at 0. It holds the name as typed in the last case, not the full path, so this
    // line changes with the order of the cases.
    EXPECT_EQ(HistoryStr(100, 0), "alt.txt");
}

TEST(TFileDialog, TheDataRecordIsTheNameAndComesBackAsTheWholePathUncut) {
    InTempDir here;
    // Two names of 40 letters make the final path longer than the 79 characters that can be typed,
    // while each one alone still fits.
    const std::string a(40, 'a'), b(40, 'b');
    here.dir.Write(a + "/" + b + "/x.txt", "x");
    StdFixture t;
    TFileDialog dialog("*.*", "Speichern als", "~N~ame", fdOKButton, 101);
    // The record is a std::string passed by address, both for SetData and for GetData.
    std::string record = a + "\\*.*"; // a wildcard in the record changes the list
    dialog.SetData(&record);
    EXPECT_EQ(dialog.directory, here.Dos() + a + "\\");
    record = std::string(100, 'n'); // a name the program passes is taken whole
    dialog.SetData(&record);
    EXPECT_EQ(dialog.fileName->Data, record);
    t.Keys(std::string(100, 't')); // what is typed keeps the line's limit
    t.Then([&] {
        EXPECT_EQ(dialog.fileName->Data, std::string(79, 't'));
        // Selects the 79 letters so that the next key typed replaces them. Without this the full
        // line would take nothing more.
        dialog.fileName->SelectAll(true);
    });
    // The first Enter goes into directory b and keeps the dialog open, the second confirms the
    // file there.
    t.Keys(b + "<Enter>x.txt<Enter>");
    EXPECT_EQ(t.Exec(&dialog), cmFileOpen);
    std::string out;
    dialog.GetData(&out);
    EXPECT_EQ(out, here.Dos() + a + "\\" + b + "\\x.txt");
    // The part below the folder alone has 40 + 1 + 40 + 1 + 5 = 87 characters, so a result cut to
    // the line's limit could not pass.
    EXPECT_GT(out.size(), 79u);
}

TEST(TFileDialog, BadNamesGetAnErrorBoxAndTheDialogStaysWithItsList) {
    struct Case {
        const char* keys;
        const char* message;
    };
    // The first two name a directory that does not exist, before a wildcard and before a file
    // name, and the third uses a file as a directory. The others contain characters that a file
    // name may not have. "<lt>" types a '<', which would otherwise open a key name in the script.
    const Case cases[] = {
        {"fehlt\\*.txt<Enter>", "Verzeichnisname."}, // "Ungültiger Datei- oder Verzeichnisname."
        {"fehlt\\brief.txt<Enter>", "Verzeichnisname."}, {"brief.txt\\*.*<Enter>", "Verzeichnisname."},
        {"a<lt>b<Enter>", "Ungültiger Dateiname."},      {"a|b<Enter>", "Ungültiger Dateiname."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Folder here;
        // The byte FFh cannot occur in UTF-8. The list must still show such a name, with the byte
        // written as DCFF between two 1Ah characters.
        here.dir.Write("bad\xFF.txt", "x");
        StdFixture t;
        TFileDialog dialog("*.*", text::Cp437Text("Öffnen"), "~N~ame", fdOpenButton, 100);
        // The literal is split because a hex escape takes in every hex digit that follows, so
        // \x1ADCFF would be read as one number.
        ASSERT_EQ(Shown(dialog).at(0), "bad\x1A"
                                       "DCFF\x1A.txt");
        t.Keys(c.keys);
        t.Then([&] { EXPECT_TRUE(ScreenShows(t.terminal, c.message)) << c.message; });
        t.Keys("<Enter>"); // closes the box
        t.Then([&] {
            EXPECT_FALSE(ScreenShows(t.terminal, c.message));
            EXPECT_EQ(dialog.directory, here.Dos());
            EXPECT_EQ(Shown(dialog).size(), 6u);
        });
        t.Keys("<Esc>");
        EXPECT_EQ(t.Exec(&dialog), cmCancel);
    }
}

TEST(TFileDialog, ADirectoryThatCannotBeReadKeepsTheListItHad) {
    Folder here;
    std::filesystem::create_directory(here.dir.Path() / "geheim");
    // The ordinary user must be able to reach the temporary folder before the refusal of geheim
    // itself can be tested.
    testing_support::OpenToAll(here.dir.Path());
    // Others may pass through it but not read it; the ordinary user is one of the others.
    std::filesystem::permissions(here.dir.Path() / "geheim",
                                 std::filesystem::perms::owner_exec | std::filesystem::perms::others_exec);
    // The superuser can read a directory whatever its permissions say, so the test would find no
    // error if it ran as root.
    testing_support::AsOrdinaryUser([&] {
        StdFixture t;
        TFileDialog dialog("*.*", text::Cp437Text("Öffnen"), "~N~ame", fdOpenButton, 100);
        t.Keys("geheim<Enter>");
        t.Then([&] { EXPECT_TRUE(ScreenShows(t.terminal, "Verzeichnisname.")); });
        t.Keys("<Enter><Esc>");
        EXPECT_EQ(t.Exec(&dialog), cmCancel);
        EXPECT_EQ(dialog.directory, here.Dos());
        EXPECT_EQ(Shown(dialog).size(), 6u);
    });
    // Reading has to be allowed again before the folder and what it holds can be removed.
    std::filesystem::permissions(here.dir.Path() / "geheim", std::filesystem::perms::owner_all);
}

TEST(TFileDialog, RunningShortOfMemoryWarnsThatThereAreTooManyFiles) {
    Folder here;
    StdFixture t;
    TFileDialog dialog("*.*", text::Cp437Text("Öffnen"), "~N~ame", fdOpenButton, 100);
    // Set from inside the running dialog, so that the first list is read with memory to spare and
    // only the reread for *.txt runs short.
    t.Then([] { SetLowMemory(true); });
    t.Keys("*.txt<Enter>");
    t.Then([&] {
        // The flag is global, so it is cleared before anything else happens in this step and
        // cannot reach the next test.
        SetLowMemory(false);
        EXPECT_TRUE(ScreenShows(t.terminal, "Warnung"));
        EXPECT_TRUE(ScreenShows(t.terminal, "Zu viele Dateien."));
    });
    t.Keys("<Enter><Esc>");
    EXPECT_EQ(t.Exec(&dialog), cmCancel);
    // The warning does not undo the change: the new wildcard stays in force.
    EXPECT_EQ(dialog.wildCard, "*.txt");
}

TEST(TFileDialog, TwentyThousandEntriesOpenAndCanBeWalked) {
    InTempDir here;
    // Each stream is a temporary that closes at the end of its statement, so the loop never holds
    // more than one file open.
    for (int i = 0; i < 20000; ++i)
        std::ofstream(here.dir.Path() / ("f" + std::to_string(100000 + i) + ".txt"));
    StdFixture t;
    TFileDialog dialog("*.*", text::Cp437Text("Öffnen"), "~N~ame", fdOpenButton, 100);
    t.Keys("<Tab><Ctrl-PgDn><Esc>");
    EXPECT_EQ(t.Exec(&dialog), cmCancel);
    // The 20000 files and the parent entry. Ctrl-PgDn lands on the parent, as the name line shows.
    EXPECT_EQ(dialog.fileList->range, 20001);
    EXPECT_EQ(dialog.fileName->Data, "..\\*.*");
}

TEST(TFileDialog, RightAndMiddleClicksOnTheListDoNothing) {
    Folder here;
    StdFixture t;
    TFileDialog dialog("*.*", text::Cp437Text("Öffnen"), "~N~ame", fdOpenButton, 100);
    t.Click(20, 11, mbRightButton); // on notizen.txt
    t.Click(20, 11, mbMiddleButton);
    t.Then([&] {
        // The list begins on row 9, so row 11 is index 2. Neither the focus nor the name line may
        // have moved, and the left click afterwards proves that the place does react.
        EXPECT_EQ(dialog.fileList->focused, 0);
        EXPECT_EQ(dialog.fileName->Data, "*.*");
    });
    t.Click(20, 11);
    t.Then([&] { EXPECT_EQ(dialog.fileList->focused, 2); });
    t.Keys("<Esc>");
    EXPECT_EQ(t.Exec(&dialog), cmCancel);
}

TEST(TFileDialog, KeepsWorkingWhenTheScreenChangesSize) {
    Folder here;
    StdFixture t;
    TFileDialog dialog("*.*", text::Cp437Text("Öffnen"), "~N~ame", fdOpenButton, 100);
    // The resizes are queued among the keys, so the directory is confirmed at 60 x 20 and the file
    // at 80 x 25 again. The result shows that the directory entered before the second change was
    // kept.
    t.terminal.PushResize(60, 20);
    t.Keys("texte<Enter>");
    t.terminal.PushResize(80, 25);
    t.Keys("alt.txt<Enter>");
    EXPECT_EQ(t.Exec(&dialog), cmFileOpen);
    EXPECT_EQ(dialog.GetFileName(), here.Dos() + "texte\\alt.txt");
}

TEST(TFileDialog, ButtonsFollowTheOptions) {
    InTempDir here;
    StdFixture t;
    // Abbruch has no flag here and appears all the same, while Öffnen must be absent because
    // fdOpenButton is not given.
    TFileDialog dialog("*.*", "Datei", "~N~ame", fdOKButton | fdReplaceButton | fdClearButton | fdHelpButton,
                       100);
    t.Then([&] {
        for (const char* title : {"OK", "Ersetzen", "Löschen", "Abbruch", "Hilfe"})
            EXPECT_TRUE(ScreenShows(t.terminal, title)) << title;
        EXPECT_FALSE(ScreenShows(t.terminal, "Öffnen"));
    });
    // Löschen closes the dialog with its own command and needs no file name.
    t.Keys("<Alt-L>");
    EXPECT_EQ(t.Exec(&dialog), cmFileClear);
}
