// The list of files and where their cursor was: newest first, 500 files, damaged lines left out,
// nothing for files in world-writable sticky folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "DosTestHelpers.h"
#include "platform/dos/FilePositions.h"
#include "support/TempDir.h"

using dos_testing::Dos;
using testing_support::TempDir;

namespace {

// Each test gets its own empty state folder through XDG_STATE_HOME, so the position list starts
// out empty and the user's real list stays untouched. The files whose positions are recorded live
// in a separate folder.
class FilePositionList : public testing::Test {
protected:
    void SetUp() override {
        if (const char* saved = std::getenv("XDG_STATE_HOME")) savedState = saved;
        setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
    }
    void TearDown() override {
        // An unset variable is not the same as an empty one, so it is removed again if it was not
        // there before.
        if (savedState)
            setenv("XDG_STATE_HOME", savedState->c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
    }
    std::string File(const std::string& name) const { return Dos(dir.Write(name, "x")); }
    TempDir dir, state;
    std::optional<std::string> savedState;
};

TEST_F(FilePositionList, KeepsTheLast500FilesNewestFirst) {
    // This makes 501 files, one more than the list holds, so F0 drops out. The flag is true for
    // odd numbers: F1 has it, F500 does not.
    for (int i = 0; i <= 500; ++i)
        ASSERT_TRUE(dos::RecordPosition(File("F" + std::to_string(i)), {i, 1, 0, i % 2 == 1, 1}));
    EXPECT_EQ(dos::RecalledPosition(File("F0")), std::nullopt); // the oldest went
    EXPECT_EQ(dos::RecalledPosition(File("F1")), (dos::FilePosition{1, 1, 0, true, 1}));
    EXPECT_EQ(dos::RecalledPosition(File("F500")), (dos::FilePosition{500, 1, 0, false, 1}));
    // Recording a file again moves it to the front: F1 now outlives F2.
    ASSERT_TRUE(dos::RecordPosition(File("F1"), {7, 2, 3, false, 1}));
    // The list was full with F1 to F500, and F2 became the oldest once F1 moved up, so this entry
    // pushes out F2.
    ASSERT_TRUE(dos::RecordPosition(File("NEU"), {0, 0, 0, false, 1}));
    EXPECT_EQ(dos::RecalledPosition(File("F2")), std::nullopt);
    EXPECT_EQ(dos::RecalledPosition(File("F1")), (dos::FilePosition{7, 2, 3, false, 1}));
}

TEST_F(FilePositionList, DamagedLinesAreLeftOut) {
    const std::string host = (std::filesystem::canonical(dir.Path()) / "GUT").string();
    std::filesystem::create_directories(state.Path() / "velumar");
    // A line is five numbers and a host path. The negative line names the same file and comes
    // first, so it would win if it were accepted.
    state.Write("velumar/positions",
                "x y\n-1 0 0 0 5 " + host + "\n3 4 1 0 5 relativ\n\n2 5 1 1 5 " + host + "\n");
    File("GUT");
    EXPECT_EQ(dos::RecalledPosition(Dos(host)), (dos::FilePosition{2, 5, 1, true, 5}));
}

TEST_F(FilePositionList, NothingForFilesInASharedTemporaryFolder) {
    const std::filesystem::path shared = dir.Path() / "tmp";
    std::filesystem::create_directories(shared);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string name = Dos(dir.Write("tmp/git-commit-msg", "x"));
    // Leaving the file out still counts as success; not even the list file is created.
    EXPECT_TRUE(dos::RecordPosition(name, {4, 0, 0, false, 1}));
    EXPECT_EQ(dos::RecalledPosition(name), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(state.Path() / "velumar" / "positions"));
}

} // namespace
