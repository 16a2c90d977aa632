// What the file editor says before and after it touches a file: a file another program changed,
// a copy of the .SAV scheme found beside a file opened, a backup that could not be made.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/EditWindow.h"
#include "editor/EditorCommands.h"
#include "editor/EditorScenario.h"
#include "editor/FileEditor.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/SaveCalls.h"
#include "support/TempDir.h"

namespace editor_testing {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Gives each test a folder of its own with a fresh BRIEF.TXT and an application to open it in. dir
// is declared before scenario, so the folder outlives the windows that work on its files.
class FileChecks : public testing::Test {
protected:
    FileChecks() { dir.Write("BRIEF.TXT", "Brief\r\n"); }
    std::string Dos(const std::string& name) const { return dos::ToDosPath((dir.Path() / name).string()); }
    // Saves with every question answered by answer; the codes asked.
    std::vector<int> Save(TEditWindow& window, std::uint16_t answer) {
        // The recorder lives for this one save, so the codes are those of this save alone, in the
        // order asked; an empty list means it asked nothing.
        DialogRecorder dialogs(answer);
        window.editor->SaveFile();
        std::vector<int> codes;
        for (const auto& request : dialogs.requests)
            codes.push_back(request.dialog);
        return codes;
    }
    // Sets the file's time back by seconds and leaves its contents alone, so a test can change the
    // age of a file without waiting.
    void Age(const std::string& name, int seconds) const {
        fs::last_write_time(dir.Path() / name,
                            fs::last_write_time(dir.Path() / name) - std::chrono::seconds(seconds));
    }
    TempDir dir;
    EditorScenario scenario{40, 8};
};

TEST_F(FileChecks, AFileChangedByAnotherProgramIsOverwrittenOnlyWhenTheUserSaysSo) {
    const struct {
        const char* change;
        std::function<void()> make;
        const char* left; // the file after the answer No
    } cases[] = {
        {"appended", [this] { dir.Write("BRIEF.TXT", "Brief\r\nPS\r\n"); }, "Brief\r\nPS\r\n"},
        {"touched", [this] { Age("BRIEF.TXT", 60); }, "Brief\r\n"},
        {"replaced",
         [this] {
             // "Anders" with its CR has 7 bytes, as many as "Brief" with CR LF, so the size alone
             // does not show this change.
             dir.Write("NEU.TXT", "Anders\r");
             fs::rename(dir.Path() / "NEU.TXT", dir.Path() / "BRIEF.TXT");
         },
         "Anders\r"},
        {"deleted", [this] { fs::remove(dir.Path() / "BRIEF.TXT"); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        dir.Write("BRIEF.TXT", "Brief\r\n");
        TEditWindow* window = scenario.Open(Dos("BRIEF.TXT"));
        ASSERT_NE(window, nullptr);
        scenario.Run("x");
        c.make();
        // No must leave the other program's file as it is, or still missing, and the text
        // modified; the next save therefore asks the same question again, and only Yes writes.
        EXPECT_EQ(Save(*window, cmNo), std::vector<int>{edChangedOutside});
        if (c.left)
            EXPECT_EQ(dir.Read("BRIEF.TXT"), c.left);
        else
            EXPECT_FALSE(fs::exists(dir.Path() / "BRIEF.TXT"));
        EXPECT_TRUE(window->editor->modified);
        EXPECT_EQ(Save(*window, cmYes), std::vector<int>{edChangedOutside});
        EXPECT_EQ(dir.Read("BRIEF.TXT"), "xBrief\r\n");
        // Saved here, it is the editor's own again.
        scenario.Run("y");
        // A question answered No would stop this save. That none comes shows that the save before
        // it made the file's new state the one to compare with.
        EXPECT_EQ(Save(*window, cmNo), std::vector<int>{});
        EXPECT_EQ(dir.Read("BRIEF.TXT"), "xyBrief\r\n");
        window->editor->modified = false;
        window->Close();
    }
}

TEST_F(FileChecks, AFailedSaveInPlaceThatPutTheOldTextBackIsNoChangeByAnotherProgram) {
    fs::create_hard_link(dir.Path() / "BRIEF.TXT", dir.Path() / "LINK.TXT"); // so it is written in place
    TEditWindow* window = scenario.Open(Dos("BRIEF.TXT"));
    ASSERT_NE(window, nullptr);
    scenario.Run("x");
    // Calls is shared beyond this test, so the whole table is kept and put back before the second
    // save. The replaced Fsync fails with EIO, which makes the save report a write error and
    // restore the old text.
    const dos::detail::SaveCalls saved = dos::detail::Calls;
    dos::detail::Calls.Fsync = [](int) {
        errno = EIO;
        return -1;
    };
    EXPECT_EQ(Save(*window, cmOK), std::vector<int>{edWriteError});
    dos::detail::Calls = saved;
    EXPECT_EQ(dir.Read("BRIEF.TXT"), "Brief\r\n");
    // Restoring the text wrote to the file again, yet that must not count as a change from
    // outside: no question comes, and the save goes through.
    EXPECT_EQ(Save(*window, cmNo), std::vector<int>{});
    // Read through the other name, the new text shows that the save wrote into the same file and
    // did not put a new one in its place.
    EXPECT_EQ(dir.Read("LINK.TXT"), "xBrief\r\n");
    window->Close();
}

TEST_F(FileChecks, OpeningAFileWithACopyBesideItSaysSo) {
    const struct {
        const char* copy;
        int ageOfCopy; // seconds older than the file; negative: newer
        std::vector<int> told;
    } cases[] = {
        {nullptr, 0, {}},
        {"BRIEF.SAV", -60, {edSaveCopyNewer}},
        {"BRIEF.SA3", 60, {edSaveCopyKept}}, // a copy of the old text an in-place save did not remove
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copy ? c.copy : "none");
        // Copies from the round before must go first: the BRIEF.SAV of the second case would
        // otherwise still lie beside the file in the third.
        for (const char* name : {"BRIEF.SAV", "BRIEF.SA3"})
            fs::remove(dir.Path() / name);
        dir.Write("BRIEF.TXT", "Brief\r\n");
        if (c.copy) {
            dir.Write(c.copy, "Kopie\r\n");
            // Age moves times back, so a newer copy is made by ageing the file instead: -60 makes
            // BRIEF.TXT 60 seconds older, while 60 does the same to the copy.
            Age(c.ageOfCopy < 0 ? "BRIEF.TXT" : c.copy, c.ageOfCopy < 0 ? -c.ageOfCopy : c.ageOfCopy);
        }
        // The message comes while the file is being opened, so the recorder has to be in place
        // before Open. The name it gets is that of the file opened, not of the copy.
        DialogRecorder dialogs(cmOK);
        TEditWindow* window = scenario.Open(Dos("BRIEF.TXT"));
        ASSERT_NE(window, nullptr);
        std::vector<int> codes;
        for (const auto& request : dialogs.requests) {
            codes.push_back(request.dialog);
            EXPECT_EQ(request.fileName, Dos("BRIEF.TXT"));
        }
        EXPECT_EQ(codes, c.told);
        window->Close();
    }
}

TEST_F(FileChecks, ABackupThatCannotBeMadeIsAskedForFirstAndAYesStandsForTheWindow) {
    // A folder with a file in it takes the backup's name, so no backup file can be put there, in
    // this save or a later one.
    dir.Write("BRIEF.BAK/drin.txt", "a folder where the backup would go");
    TEditWindow* window = scenario.Open(Dos("BRIEF.TXT"));
    ASSERT_NE(window, nullptr);
    scenario.Run("x");
    EXPECT_EQ(Save(*window, cmNo), std::vector<int>{edSaveWithoutBackup});
    EXPECT_EQ(dir.Read("BRIEF.TXT"), "Brief\r\n");
    EXPECT_TRUE(window->editor->modified);
    EXPECT_EQ(Save(*window, cmYes), std::vector<int>{edSaveWithoutBackup});
    EXPECT_EQ(dir.Read("BRIEF.TXT"), "xBrief\r\n");
    scenario.Run("y");
    // The folder is still in the way, but the earlier Yes holds for this window, so the save goes
    // ahead without asking.
    EXPECT_EQ(Save(*window, cmOK), std::vector<int>{});
    EXPECT_EQ(dir.Read("BRIEF.TXT"), "xyBrief\r\n");
}

TEST_F(FileChecks, AnEmergencyCopyIsInTheFormOfItsFile) {
    dir.Write("LINUX.TXT", "eins\nzwei\n");
    TEditWindow* window = scenario.Open(Dos("LINUX.TXT"));
    ASSERT_NE(window, nullptr);
    scenario.Run("x");
    // The copy takes the unsaved x and keeps the bare LF line ends, while the file itself stays as
    // it was opened.
    EXPECT_EQ(window->editor->WriteEmergencyCopy(), Dos("LINUX.SAV"));
    EXPECT_EQ(dir.Read("LINUX.SAV"), "xeins\nzwei\n");
    EXPECT_EQ(dir.Read("LINUX.TXT"), "eins\nzwei\n");
}

} // namespace
} // namespace editor_testing
