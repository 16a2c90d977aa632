// The names of a file's backup and emergency copies: the short DOS form where it names one file
// only, the whole name where two files of one stem would share it.
#include "platform/dos/CopyNames.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "DosTestHelpers.h"
#include "support/TempDir.h"

namespace {

using dos_testing::Dos;

TEST(CopyNames, ShortWhereOnlyOneFileHasTheStemElseTheWholeName) {
    const struct {
        std::vector<std::string> folder;
        const char* name;
        const char* backup;
        const char* copy;
    } cases[] = {
        {{"BRIEF.TXT"}, "BRIEF.TXT", "BRIEF.BAK", "BRIEF.SAV"},
        {{}, "BRIEF.TXT", "BRIEF.BAK", "BRIEF.SAV"}, // a new file
        {{"BRIEF.TXT", "BRIEF.BAK", "BRIEF.SAV", "BRIEF.SA1"}, "BRIEF.TXT", "BRIEF.BAK", "BRIEF.SAV"},
        {{"A.TXT", "A.DOC"}, "A.TXT", "A.TXT.BAK", "A.TXT.SAV"},
        {{"A.TXT", "A.DOC"}, "A.DOC", "A.DOC.BAK", "A.DOC.SAV"},
        {{"a.c", "A.H"}, "a.c", "a.c.BAK", "a.c.SAV"}, // case does not tell stems apart
        {{"a.c", "a"}, "a.c", "a.c.BAK", "a.c.SAV"},
        {{"a.c", "a.c.txt"}, "a.c.txt", "a.c.txt.BAK", "a.c.txt.SAV"}, // a.c's whole name is a.c.BAK
        {{"NOTIZ"}, "NOTIZ", "NOTIZ.BAK", "NOTIZ.SAV"},
        {{"archiv.tar.gz"}, "archiv.tar.gz", "archiv.tar.BAK", "archiv.tar.SAV"},
        {{".profile"}, ".profile", ".profile.BAK", ".profile.SAV"},
        {{"ALT.BAK"}, "ALT.BAK", "ALT.BAK.BAK", "ALT.BAK.SAV"}, // never its own backup
        {{"a.SAV", "a.c"}, "a.SAV", "a.SAV.BAK", "a.SAV.SAV"},
        {{"a.SAV", "a.c"}, "a.c", "a.BAK", "a.SAV"}, // a.SAV is taken: the copy goes to a.SA1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dos::CopyName(c.folder, c.name, ".BAK"), c.backup) << c.name;
        EXPECT_EQ(dos::CopyName(c.folder, c.name, ".SAV"), c.copy) << c.name;
    }
}

TEST(CopyNames, AwayFromItsFolderACopyCarriesTheWholePath) {
    EXPECT_EQ(dos::AwayCopyName("/home/ute/BRIEF.TXT", ".SAV"), "%home%ute%BRIEF.TXT.SAV");
}

TEST(CopyNames, NoBackupBesideAFileInAStickyFolderOpenToAll) {
    const testing_support::TempDir dir;
    dir.Write("tmp/BRIEF.TXT", "x");
    dir.Write("eigen/BRIEF.TXT", "x");
    dir.Write("eigen/BRIEF.DOC", "x");
    std::filesystem::permissions(dir.Path() / "tmp", std::filesystem::perms(01777));
    EXPECT_EQ(dos::BackupPathOf(Dos(dir.Path() / "tmp" / "BRIEF.TXT")), "");
    EXPECT_EQ(dos::BackupPathOf(Dos(dir.Path() / "eigen" / "brief.txt")),
              Dos(dir.Path() / "eigen" / "BRIEF.TXT.BAK"));
}

} // namespace
