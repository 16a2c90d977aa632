/*
 * Runs the change-directory dialog modally in a temporary folder that really is the process's
 * current directory. Each test queues its keys, clicks and checks first, and Exec then plays them
 * in that order, so a check queued before the closing key sees the dialog still open. What was
 * chosen is read back from the dialog's input line and tree, and what took effect from
 * dos::GetCurDir. The folder has to be set up before the dialog is built, because the dialog
 * starts from the current directory.
 */
#include "platform/ui/std/TChDirDialog.h"

#include <gtest/gtest.h>

#include "StdTestSupport.h"
#include "platform/dos/DosPath.h"

using namespace std_test;

namespace {

// The base class has already made the folder current when this body runs. The two files are there
// only to bring the subdirectories briefe and texte into being.
struct Tree : InTempDir {
    Tree() {
        dir.Write("briefe/a.txt", "x");
        dir.Write("texte/b.txt", "x");
    }
    // Dos() ends in '\', while GetCurDir and the dialog give a directory without it, so the last
    // character is dropped.
    std::string Here() const { return Dos().substr(0, Dos().size() - 1); }
};

// The tree's text is Cp437, line-drawing characters included, so it is converted before it is
// compared with the UTF-8 literals here.
std::vector<std::string> Lines(const TChDirDialog& d) {
    std::vector<std::string> lines;
    for (const auto& entry : d.dirList->Entries())
        lines.push_back(text::Cp437ToUtf8(entry.text));
    return lines;
}

} // namespace

TEST(TChDirDialog, ShowsTheTreeUnderLaufwerkeDownToTheCurrentDirectoryWithItsSubdirectories) {
    Tree here;
    StdFixture t;
    TChDirDialog dialog(cdNormal, 101);
    t.Then([&] {
        for (const char* text :
             {"Verzeichnis wechseln", "Verzeichnis Name", "Baum", "OK", "Chdir", "Zurück", "Abbruch"})
            EXPECT_TRUE(ScreenShows(t.terminal, text)) << text;
        EXPECT_FALSE(ScreenShows(t.terminal, "Hilfe"));
    });
    t.Keys("<Esc>");
    EXPECT_EQ(t.Exec(&dialog), cmCancel);
    std::vector<std::string> lines = Lines(dialog);
    // Guards the indexing from the end below. The least expected is five lines: Laufwerke, C:\,
    // the folder and its two subdirectories.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Laufwerke");
    EXPECT_EQ(lines[1], "└─┬C:\\");
    // The current directory is the last step of the path; its subdirectories hang from it.
    std::string last = lines[lines.size() - 3];
    // How deep the temporary folder lies depends on the machine, so the indent is taken from its
    // own line. If 6 characters stand before its branch, each subdirectory line must have the same
    // 6, two blanks and then its own branch.
    EXPECT_EQ(last.substr(last.find("└─┬")),
              "└─┬" + std::filesystem::path(here.dir.Path()).filename().string());
    EXPECT_EQ(lines[lines.size() - 2], last.substr(0, last.find("└─┬")) + "  ├──briefe");
    EXPECT_EQ(lines[lines.size() - 1], last.substr(0, last.find("└─┬")) + "  └──texte");
    EXPECT_EQ(dialog.dirInput->Data, here.Here());
    EXPECT_EQ(dialog.dirList->FocusedDir(), here.Here());
}

TEST(TChDirDialog, OKMakesTheChosenOrTypedDirectoryTheCurrentOne) {
    struct Case {
        const char* keys;
        std::uint16_t end;
        const char* cwd; // below the folder; nullptr: unchanged
    };
    const Case cases[] = {
        {"<Alt-B><Down> <Enter>", cmOK, "briefe"},       // chosen in the tree, then O~K~
        {"<Alt-B><Down><Alt-C><Enter>", cmOK, "briefe"}, // the same with ~C~hdir
        {"<Alt-B><Down> <Alt-Z><Enter>", cmOK, nullptr}, // ~Z~urück: the current one again
        {"texte<Enter>", cmOK, "texte"},                 // typed
        {"<Alt-B><Down> <Esc>", cmCancel, nullptr},      // cancelled: nothing changes
    };
    // Every case gets a new folder, as O~K~ changes the current directory of the whole process.
    // Leaving the scope destroys the dialog and the application first, then puts the old directory
    // back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Tree here;
        StdFixture t;
        TChDirDialog dialog(cdNormal, 101);
        t.Keys(c.keys);
        EXPECT_EQ(t.Exec(&dialog), c.end);
        EXPECT_EQ(dos::GetCurDir(), c.cwd ? here.Dos() + c.cwd : here.Here());
    }
}

TEST(TChDirDialog, DeepDirectoriesAreShownAndEnteredWhole) {
    // The longer directory cut to what a person may type (68) is the shorter one beside it.
    InTempDir here;
    const std::string base = here.Dos();
    // Keeps the unsigned subtraction below from wrapping and leaves at least 9 letters for the
    // name. With a base of 20 characters, shorter has 48 letters and a path of 68, longer has 50
    // and a path of 70.
    ASSERT_LT(base.size(), 60u);
    const std::string shorter(68 - base.size(), 'P');
    const std::string longer = shorter + "QQ";
    here.dir.Write(shorter + "/a.txt", "x");
    here.dir.Write(longer + "/b.txt", "x");
    const struct {
        const char* keys;
        std::string cwd; // below the folder
    } cases[] = {
        {"<Alt-B><Down><Down><Alt-C><Enter>", longer}, // ~C~hdir into it, then O~K~
        {"<Enter>", longer},                           // O~K~ on the path shown unchanged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // Both cases share one folder and the first leaves the process inside longer, so each sets
        // its own start. The std::string makes the comparison one of text, not of pointers.
        ASSERT_EQ(dos::ChDir(base + (c.keys == std::string("<Enter>") ? longer : "")), 0);
        StdFixture t;
        TChDirDialog dialog(cdNormal, 101);
        t.Keys(c.keys);
        EXPECT_EQ(t.Exec(&dialog), cmOK);
        EXPECT_EQ(dos::GetCurDir(), base + c.cwd);
    }
}

TEST(TChDirDialog, ChangingToTheDrivesListsTheOneDrive) {
    Tree here;
    StdFixture t;
    TChDirDialog dialog(cdNormal, 101);
    // Ctrl-PgUp goes to the Laufwerke line and the blank chooses it. That line stands for no
    // directory, so the input line becomes empty.
    t.Keys("<Alt-B><Ctrl-PgUp> ");
    t.Then([&] {
        EXPECT_EQ(Lines(dialog), (std::vector<std::string>{"Laufwerke", "└──C:\\"}));
        EXPECT_EQ(dialog.dirInput->Data, "");
    });
    t.Keys("<Down> ");
    t.Then([&] {
        EXPECT_EQ(Lines(dialog).at(1), "└─┬C:\\");
        EXPECT_EQ(dialog.dirInput->Data, "C:\\");
    });
    t.Keys("<Esc>");
    EXPECT_EQ(t.Exec(&dialog), cmCancel);
}

TEST(TChDirDialog, ADirectoryThatCannotBeEnteredGetsTheErrorBoxAndTheDialogStays) {
    // A name that does not exist, an emptied line and a path that names a file instead of a
    // directory.
    for (const char* keys : {"fehlt<Enter>", "<BS><Enter>", "briefe\\a.txt<Enter>"}) {
        SCOPED_TRACE(keys);
        Tree here;
        StdFixture t;
        TChDirDialog dialog(cdNormal, 101);
        t.Keys(keys);
        t.Then([&] { EXPECT_TRUE(ScreenShows(t.terminal, "Invalid directory.")); });
        t.Keys("<Enter>"); // closes the box
        t.Then([&] { EXPECT_FALSE(ScreenShows(t.terminal, "Invalid directory.")); });
        t.Keys("<Esc>");
        EXPECT_EQ(t.Exec(&dialog), cmCancel);
        EXPECT_EQ(dos::GetCurDir(), here.Here());
    }
}

TEST(TChDirDialog, RightAndMiddleClicksOnTheTreeDoNothing) {
    Tree here;
    StdFixture t;
    TChDirDialog dialog(cdNormal, 101);
    // The row can be worked out only once the dialog is on the screen, so the clicks are queued
    // from inside a running step. The left click at the end shows that the place was a live one
    // and that the other buttons were really ignored.
    t.Then([&] {
        int row = dialog.dirList->MakeGlobal({0, 1}).y; // the C:\ line
        t.Click(20, row, mbRightButton);
        t.Click(20, row, mbMiddleButton);
        t.Then([&] { EXPECT_EQ(dialog.dirList->FocusedDir(), here.Here()); });
        t.Click(20, row);
        t.Then([&] { EXPECT_EQ(dialog.dirList->FocusedDir(), "C:\\"); });
        t.Keys("<Esc>");
    });
    EXPECT_EQ(t.Exec(&dialog), cmCancel);
}
