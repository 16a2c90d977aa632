#include "editor/TextFile.h"
#include "editor/EditorFlags.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EditorTestSupport.h"
#include "platform/dos/DosPath.h"
#include "support/TempDir.h"

using namespace editor_testing;

namespace {

class TextFileTest : public ::testing::Test {
protected:
    ~TextFileTest() override { EditorFlags = savedFlags; }

    // The DOS name of a file in the test's folder.
    std::string DosName(std::string_view name) const { return dos::ToDosPath((dir.Path() / name).string()); }
    bool Exists(std::string_view name) const { return std::filesystem::exists(dir.Path() / name); }

    std::uint16_t savedFlags = EditorFlags;
    testing_support::TempDir dir;
    PoolScope pool;
    DialogRecorder dialogs;
    TestBuffer editor;
};

std::string AllByteValues() {
    std::string bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.push_back(static_cast<char>(b));
    using namespace std::string_literals;
    return bytes + "\r\nEnde\0\r\n\n\r"s; // NUL bytes and line ends of every kind
}

} // namespace

TEST_F(TextFileTest, EveryByteValueLoadsAndSavesUnchanged) {
    const std::string bytes = AllByteValues();
    dir.Write("ALLE.DAT", bytes);
    ASSERT_TRUE(LoadTextFile(editor, DosName("ALLE.DAT")));
    EXPECT_EQ(editor.Text(), bytes);
    EXPECT_EQ(editor.curPtr, 0u);
    EXPECT_EQ(editor.limit.y, 3 + 3 + 1);
    EXPECT_FALSE(editor.modified);

    // With the gap in the middle of the text, both halves are written and nothing else.
    editor.MoveTo(300);
    editor.Type("X");
    editor.DeleteRange(editor.curPtr, editor.curPtr + 1, false);
    const std::string edited = editor.Text();
    ASSERT_TRUE(editor.modified);
    editor.ResetUpdates();
    ASSERT_TRUE(SaveTextFile(editor, DosName("ALLE.DAT")));
    EXPECT_EQ(dir.Read("ALLE.DAT"), edited);
    EXPECT_FALSE(editor.modified);
    EXPECT_EQ(editor.doneFlags, ufUpdate);
    EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(TextFileTest, AFileThatDoesNotExistIsANewEmptyText) {
    editor.Type("alt");
    ASSERT_TRUE(LoadTextFile(editor, DosName("NEU.TXT")));
    EXPECT_EQ(editor.bufLen, 0u);
    EXPECT_FALSE(editor.modified);
    EXPECT_TRUE(dialogs.requests.empty());
    editor.Type("Hallo\r\n");
    EditorFlags = efBackupFiles | efPromptOnReplace;
    ASSERT_TRUE(SaveTextFile(editor, DosName("NEU.TXT")));
    EXPECT_EQ(dir.Read("NEU.TXT"), "Hallo\r\n");
    EXPECT_FALSE(Exists("NEU.BAK"));
}

TEST_F(TextFileTest, AReadOnlyFileIsLoaded) {
    const auto path = dir.Write("NUR.TXT", "lesen\r\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_TRUE(LoadTextFile(editor, DosName("NUR.TXT")));
    EXPECT_EQ(editor.Text(), "lesen\r\n");
}

TEST_F(TextFileTest, FilesThatCannotBeLoadedLeaveAnEmptyText) {
    std::filesystem::create_directory(dir.Path() / "ORDNER");
    dir.Write("VOLL.TXT", std::string(MaxBufLength, 'v'));
    dir.Write("ZUVIEL.TXT", std::string(MaxBufLength + 1, 'z'));
    const struct {
        const char* name;
        bool ok;
        int request; // -1: none
        unsigned length;
    } cases[] = {
        {"ORDNER", false, edReadError, 0},
        {"VOLL.TXT", true, -1, MaxBufLength},
        {"ZUVIEL.TXT", false, edOutOfMemory, 0},
    };
    for (const auto& c : cases) {
        dialogs.requests.clear();
        editor.Load("vorher");
        EXPECT_EQ(LoadTextFile(editor, DosName(c.name)), c.ok) << c.name;
        EXPECT_EQ(editor.bufLen, c.length) << c.name;
        if (c.request < 0) {
            EXPECT_TRUE(dialogs.requests.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(dialogs.requests.size(), 1u) << c.name;
        EXPECT_EQ(dialogs.requests[0].dialog, c.request) << c.name;
        if (c.request == edReadError) {
            EXPECT_EQ(dialogs.requests[0].fileName, DosName(c.name));
        }
    }
}

TEST(TextFilePoolTest, APoolTooFullForTheFileRefusesIt) {
    testing_support::TempDir dir;
    dir.Write("GROSS.TXT", std::string(5000, 'g'));
    PoolScope pool(4096 + 16);
    DialogRecorder dialogs;
    TestBuffer editor;
    EXPECT_FALSE(LoadTextFile(editor, dos::ToDosPath((dir.Path() / "GROSS.TXT").string())));
    EXPECT_EQ(editor.bufLen, 0u);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].dialog, edOutOfMemory);
}

TEST_F(TextFileTest, SavingKeepsTheOldFileAsBakUnlessBackupsAreOff) {
    const struct {
        const char* name;
        const char* backup;
        std::uint16_t flags;
        bool backupWritten;
    } cases[] = {
        {"BRIEF.TXT", "BRIEF.BAK", efBackupFiles | efPromptOnReplace, true},
        {"NOTIZ", "NOTIZ.BAK", efBackupFiles | efPromptOnReplace, true},
        {"BRIEF.TXT", "BRIEF.BAK", efPromptOnReplace, false}, // switch /B
        {"ALT.BAK", "ALT.BAK", efBackupFiles | efPromptOnReplace, false},
    };
    for (const auto& c : cases) {
        dir.Write(c.name, "alter Text");
        if (std::string(c.name) != c.backup) dir.Write(c.backup, "noch \x84lter");
        EditorFlags = c.flags;
        ASSERT_TRUE(LoadTextFile(editor, DosName(c.name))) << c.name;
        editor.MoveTo(editor.bufLen);
        editor.Type(" und neu");
        ASSERT_TRUE(SaveTextFile(editor, DosName(c.name))) << c.name;
        EXPECT_EQ(dir.Read(c.name), "alter Text und neu") << c.name;
        if (std::string(c.name) != c.backup) {
            EXPECT_EQ(dir.Read(c.backup), c.backupWritten ? "alter Text" : "noch \x84lter") << c.name;
        }
    }
    EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(TextFileTest, TheBackupTakesTheSpellingTheFileHasOnDisk) {
    dir.Write("BRIEF.TXT", "alter Text");
    EditorFlags = efBackupFiles | efPromptOnReplace;
    ASSERT_TRUE(LoadTextFile(editor, DosName("brief.txt")));
    editor.Type("neu: ");
    ASSERT_TRUE(SaveTextFile(editor, DosName("brief.txt")));
    EXPECT_EQ(dir.Read("BRIEF.TXT"), "neu: alter Text");
    EXPECT_EQ(dir.Read("BRIEF.BAK"), "alter Text");
    EXPECT_FALSE(Exists("brief.BAK"));
}

TEST_F(TextFileTest, AFileThatCannotBeCreatedStaysModified) {
    editor.Type("Text");
    const std::string name = DosName("FEHLT") + "\\BRIEF.TXT";
    EXPECT_FALSE(SaveTextFile(editor, name));
    EXPECT_TRUE(editor.modified);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].dialog, edCreateError);
    EXPECT_EQ(dialogs.requests[0].fileName, name);
}
