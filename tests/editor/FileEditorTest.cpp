// The file editor through its window: full names, new files, saving with the backup copy, save-as,
// and the answers to the question before a changed text is closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/Clipboard.h"
#include "editor/EditWindow.h"
#include "editor/EditorCommands.h"
#include "editor/EditorScenario.h"
#include "editor/FileEditor.h"
#include "platform/dos/DosPath.h"
#include "support/TempDir.h"

namespace editor_testing {
namespace {

using testing_support::TempDir;

/// Works in dir for one test.
class InDirectory {
public:
    // The old directory is taken in the initializer, before the body changes it; the other way
    // round the destructor would have nothing to go back to.
    explicit InDirectory(const std::filesystem::path& dir) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InDirectory() { std::filesystem::current_path(saved_); }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    std::filesystem::path saved_;
};

// The codes alone, in the order asked, so that a test can compare the whole sequence and notice an
// extra question too.
std::vector<int> Codes(const DialogRecorder& dialogs) {
    std::vector<int> codes;
    for (const auto& request : dialogs.requests)
        codes.push_back(request.dialog);
    return codes;
}

TEST(FileEditorTest, ANewFileOpensEmptyUnderItsFullNameAndIsCreatedOnSave) {
    TempDir dir;
    // Declared after dir, so the working directory is left before dir is destroyed.
    InDirectory in(dir.Path());
    EditorScenario scenario(40, 8);
    TEditWindow* window = scenario.Open("neu.txt");
    ASSERT_NE(window, nullptr);
    TFileEditor& editor = *window->editor;
    EXPECT_EQ(editor.bufLen, 0u);
    EXPECT_FALSE(editor.modified);
    EXPECT_EQ(editor.fileName, dos::FExpand("neu.txt"));
    // The backslash and "neu.txt" make 8 characters. The comparison also shows that the name keeps
    // its small letters.
    EXPECT_EQ(editor.fileName.substr(editor.fileName.size() - 8), "\\neu.txt");

    scenario.Run("Neu");
    scenario.Command(cmSave);
    scenario.Run();
    EXPECT_EQ(dir.Read("neu.txt"), "Neu");
    // There was no old text to keep, so the first save makes no backup.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "neu.BAK"));
}

TEST(FileEditorTest, ALongPathIsKeptWholeAndSavedThere) {
    TempDir dir;
    const std::string deep(70, 'v');
    const auto path = dir.Write(deep + "/BRIEF.TXT", "alt");
    EditorScenario scenario(40, 8);
    TEditWindow* window = scenario.Open(path.string());
    ASSERT_NE(window, nullptr);
    // The folder and file name with their separators already come to 1 + 70 + 1 + 9 = 81
    // characters, so the path exceeds 79 wherever the temporary directory lies.
    EXPECT_GT(window->editor->fileName.size(), 79u);
    EXPECT_EQ(TextOf(*window->editor), "alt");

    scenario.Run("<End> und neu");
    scenario.Command(cmSave);
    scenario.Run();
    EXPECT_EQ(dir.Read(deep + "/BRIEF.TXT"), "alt und neu");
}

TEST(FileEditorTest, SaveKeepsTheOldTextAsBackupAndClearsTheModifiedMark) {
    TempDir dir;
    const auto path = dir.Write("BRIEF.TXT", "alt");
    EditorScenario scenario(40, 8);
    ASSERT_NE(scenario.Open(path.string()), nullptr);
    scenario.Run("neu ");
    // Screen row 6 is the window's lower frame, where the indicator puts its mark for a modified
    // text; after the save the plain frame line is back.
    EXPECT_EQ(Cells(scenario.terminal, 2, 6, 1), "☼");

    scenario.Command(cmSave);
    scenario.Run();
    EXPECT_EQ(dir.Read("BRIEF.TXT"), "neu alt");
    EXPECT_EQ(dir.Read("BRIEF.BAK"), "alt");
    EXPECT_EQ(Cells(scenario.terminal, 2, 6, 1), "═");
}

TEST(FileEditorTest, AFailedSaveIsReportedAndTheTextStaysModified) {
    TempDir dir;
    EditorScenario scenario(40, 8);
    // The folder "fehlt" does not exist. Opening still succeeds, as for a new file, and the
    // trouble shows when the save tries to create it.
    TEditWindow* window = scenario.Open((dir.Path() / "fehlt" / "BRIEF.TXT").string());
    ASSERT_NE(window, nullptr);
    DialogRecorder dialogs;
    scenario.Run("Text");
    scenario.Command(cmSave);
    scenario.Run();
    // One report and no more. The text stays modified, so the typed words still count as unsaved.
    ASSERT_EQ(Codes(dialogs), (std::vector<int>{edCreateError}));
    EXPECT_EQ(dialogs.requests[0].fileName, window->editor->fileName);
    EXPECT_TRUE(window->editor->modified);
    EXPECT_EQ(Cells(scenario.terminal, 2, 6, 1), "☼");
}

// The save-as dialog: the user types name, or cancels when name is empty.
std::string TypedName;
std::vector<int> Asked;
// Stands in for EditorDialog. The name goes back through info, which for edSaveAs points to a
// string the editor reads after cmOK; other questions are answered with cmCancel.
std::uint16_t AnswerSaveAs(int dialog, void* info) {
    Asked.push_back(dialog);
    if (dialog != edSaveAs || TypedName.empty()) return cmCancel;
    *static_cast<std::string*>(info) = TypedName;
    return cmOK;
}

class SaveAsTest : public testing::Test {
protected:
    // TypedName is not reset here, so each test sets it before it calls SaveAs. The scenarios are
    // local to the tests and are gone by the time TearDown restores the dialog.
    void SetUp() override {
        saved_ = EditorDialog;
        EditorDialog = AnswerSaveAs;
        Asked.clear();
    }
    void TearDown() override { EditorDialog = saved_; }

    TempDir dir;

private:
    TEditorDialog saved_ = nullptr;
};

TEST_F(SaveAsTest, TheNewNameBecomesAFullPath) {
    // The typed name is relative, so it has to be resolved against the test's own directory.
    InDirectory in(dir.Path());
    TypedName = "kopie.txt";
    EditorScenario scenario(40, 8);
    TEditWindow* window = scenario.Open();
    scenario.Run("Text");
    EXPECT_TRUE(window->editor->SaveAs());
    EXPECT_EQ(window->editor->fileName, dos::FExpand("kopie.txt"));
    EXPECT_EQ(dir.Read("kopie.txt"), "Text");
    EXPECT_FALSE(window->editor->modified);
}

TEST_F(SaveAsTest, CancellingKeepsTheNameAndWritesNothing) {
    const auto path = dir.Write("BRIEF.TXT", "alt");
    // An empty name makes the dialog answer cmCancel, whereupon SaveAs returns false and the name,
    // the file and the modified mark stay as they were.
    TypedName.clear();
    EditorScenario scenario(40, 8);
    TEditWindow* window = scenario.Open(path.string());
    const std::string name = window->editor->fileName;
    scenario.Run("neu ");
    EXPECT_FALSE(window->editor->SaveAs());
    EXPECT_EQ(window->editor->fileName, name);
    EXPECT_EQ(dir.Read("BRIEF.TXT"), "alt");
    EXPECT_TRUE(window->editor->modified);
}

TEST_F(SaveAsTest, TheClipboardIsSavedButKeepsNoName) {
    // A full path, as this test does not change the working directory.
    TypedName = (dir.Path() / "ABLAGE.TXT").string();
    EditorScenario scenario(40, 8);
    TEditWindow* clipboard = scenario.OpenClipboard();
    scenario.OpenWith("|Inhalt");
    // Selects the whole line and copies it, which fills the editor Clipboard points to.
    scenario.Run("<Shift-End><Ctrl-Ins>");
    EXPECT_TRUE(clipboard->editor->SaveAs());
    EXPECT_EQ(dir.Read("ABLAGE.TXT"), "Inhalt");
    // An ordinary text would take over the name typed. The clipboard gives it up after writing, so
    // its title remains "Clipboard".
    EXPECT_EQ(clipboard->editor->fileName, "");
    EXPECT_EQ(clipboard->GetTitle(40), "Clipboard");
}

TEST(FileEditorTest, AnswersToTheQuestionBeforeClosing) {
    struct Case {
        const char* name;
        bool untitled;
        bool change;
        std::uint16_t answer;
        bool mayClose;
        std::vector<int> asked;
        // A null pointer leaves the file unchecked, as an untitled text has none.
        const char* fileAfter;
    };
    const Case cases[] = {
        {"unchanged", false, false, cmYes, true, {}, "alt"},
        {"yes saves", false, true, cmYes, true, {edSaveModify}, "xalt"},
        {"no discards", false, true, cmNo, true, {edSaveModify}, "alt"},
        {"cancel stays", false, true, cmCancel, false, {edSaveModify}, "alt"},
        {"any other answer closes", false, true, cmOK, true, {edSaveModify}, "alt"},
        // Yes on an untitled text goes on to save-as, which here yields no name.
        {"untitled yes", true, true, cmYes, false, {edSaveUntitled, edSaveAs}, nullptr},
        {"untitled no", true, true, cmNo, true, {edSaveUntitled}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Directory, application and window are made anew for each case, so no answer or saved
        // text carries over to the next.
        TempDir dir;
        const auto path = dir.Write("BRIEF.TXT", "alt");
        EditorScenario scenario(40, 8);
        TEditWindow* window = scenario.Open(c.untitled ? std::string() : path.string());
        if (c.change) scenario.Run("x");
        // Made after the typing, so it records just the questions that Valid asks.
        DialogRecorder dialogs(c.answer);
        EXPECT_EQ(window->editor->Valid(cmClose), c.mayClose);
        EXPECT_EQ(Codes(dialogs), c.asked);
        if (!c.mayClose) {
            EXPECT_TRUE(window->editor->modified);
        }
        // No gives the changes up by clearing the modified mark, and nothing is written.
        if (c.answer == cmNo) {
            EXPECT_FALSE(window->editor->modified);
        }
        if (c.fileAfter != nullptr) {
            EXPECT_EQ(dir.Read("BRIEF.TXT"), c.fileAfter);
        }
        // cmValid asks whether the editor is usable, not whether it may close, so the result is
        // true even where closing was refused.
        EXPECT_TRUE(window->editor->Valid(cmValid));
    }
}

} // namespace
} // namespace editor_testing
