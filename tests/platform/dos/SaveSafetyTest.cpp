// Saves that must not lose the old text where the plain safe save cannot be used: a kill in the
// middle, a folder the user may not write, links in folders open to all, extended attributes, and
// backups that cannot be made.
#include "FileIOFixture.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/SaveCopy.h"
#include "support/OrdinaryUser.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using dos::WriteResult;
using dos_testing::FileIO;
namespace fs = std::filesystem;

// Runs a save in a child process that is killed in the middle of writing the new text, after
// its first two bytes.
void SaveKilledWhileWriting(const std::string& path, const std::string& backup) {
    const pid_t child = fork();
    if (child == 0) {
        dos::detail::Calls.Write = [](int fd, const void* data, std::size_t) -> ssize_t {
            [[maybe_unused]] const ssize_t n = ::write(fd, data, 2);
            _exit(0);
        };
        dos::WriteFileSafely(path, {"neuer Text"}, backup);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save never wrote";
}

TEST_F(FileIO, AKillDuringASaveLeavesTheOldTextWholeAndTheNextSaveClearsUp) {
    for (const bool hardLinked : {false, true}) {
        SCOPED_TRACE(hardLinked ? "written in place" : "replaced");
        fs::remove_all(temp.Path());
        fs::create_directory(temp.Path());
        temp.Write("Brief.txt", "alter Text");
        if (hardLinked) fs::create_hard_link(temp.Path() / "Brief.txt", temp.Path() / "zweit.txt");
        temp.Write(".Andere.txt.sav~1~abcdef", "another file's");
        temp.Write(".Brief.txt.bak~1~0", "a process that still runs"); // process 1 always does
        SaveKilledWhileWriting(At("BRIEF.TXT"), At("BRIEF.BAK"));
        if (hardLinked) {
            // Half new, half old; the whole old text is where the user is told of it at the next open.
            EXPECT_EQ(temp.Read("Brief.txt"), "neter Text");
            EXPECT_EQ(temp.Read("Brief.SAV"), "alter Text");
            const auto found = dos::FindSaveCopy(At("BRIEF.TXT"));
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(found->dosPath, At("Brief.SAV"));
        } else {
            EXPECT_EQ(temp.Read("Brief.txt"), "alter Text");
            EXPECT_EQ(LeftOvers().size(), 3u); // the killed save's temporary file and the two others
        }
        EXPECT_EQ(dos::WriteFileSafely(At("BRIEF.TXT"), {"neu"}, At("BRIEF.BAK")), WriteResult::Ok);
        EXPECT_EQ(temp.Read("Brief.txt"), "neu");
        // What is left is not the save's own: another file's, a living process's, and the copy the
        // user has to look at.
        std::vector<std::string> expected = {".Andere.txt.sav~1~abcdef", ".Brief.txt.bak~1~0"};
        if (hardLinked) expected.push_back("Brief.SAV");
        std::vector<std::string> left = LeftOvers();
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, expected);
    }
}

// A save killed after the old text got its second name on the way to the backup: the next save
// removes that name first, so the file is replaced as usual and not written in place.
TEST_F(FileIO, AKilledSavesHoldOnTheOldTextDoesNotMakeTheFileHardLinked) {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    temp.Write("Brief.txt", "alter Text");
    const std::string hold = ".Brief.txt.bak~" + std::to_string(gone) + "~0";
    fs::create_hard_link(temp.Path() / "Brief.txt", temp.Path() / hold);
    temp.Write(".Brief.txt.sav~" + std::to_string(gone) + "~abcdef", "neuer Te");
    EXPECT_EQ(dos::WriteFileSafely(At("BRIEF.TXT"), {"neu"}, At("BRIEF.BAK")), WriteResult::Ok);
    EXPECT_EQ(temp.Read("Brief.txt"), "neu");
    EXPECT_EQ(temp.Read("BRIEF.BAK"), "alter Text");
    EXPECT_EQ(fs::hard_link_count(temp.Path() / "Brief.txt"), 1u);
    EXPECT_TRUE(LeftOvers().empty());
    EXPECT_FALSE(fs::exists(temp.Path() / "Brief.SAV"));
}

// Killed after the new text took the file's name, before the old one became the backup: the old
// text is kept where the next open tells of it, not removed with the save's temporary files.
TEST_F(FileIO, AnOldTextAKilledSaveHadReplacedIsKeptUnderACopyName) {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    temp.Write("Brief.txt", "neuer Text");
    temp.Write(".Brief.txt.bak~" + std::to_string(gone) + "~0", "alter Text");
    dos::TidySaveLeftovers(At("BRIEF.TXT"));
    EXPECT_EQ(temp.Read("Brief.SAV"), "alter Text");
    EXPECT_EQ(LeftOvers(), std::vector<std::string>{"Brief.SAV"});
    const auto found = dos::FindSaveCopy(At("BRIEF.TXT"));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->dosPath, At("Brief.SAV"));
}

// Every copy name beside the file taken: the whole old text waits in the temporary folder under
// the file's whole path, where the next open finds it, and no later save clears it away.
TEST_F(FileIO, AKillDuringAnInPlaceSaveWithTheCopyInTheTemporaryFolderLeavesItToBeFound) {
    temp.Write("Brief.txt", "alter Text");
    fs::create_hard_link(temp.Path() / "Brief.txt", temp.Path() / "zweit.txt");
    for (const char* extension :
         {".SAV", ".SA1", ".SA2", ".SA3", ".SA4", ".SA5", ".SA6", ".SA7", ".SA8", ".SA9"})
        temp.Write(std::string("Brief") + extension, "belegt");
    fs::create_directory(temp.Path() / "tmp");
    const char* saved = std::getenv("TMPDIR");
    const std::string savedTmp = saved ? saved : "";
    setenv("TMPDIR", (temp.Path() / "tmp").c_str(), 1);
    SaveKilledWhileWriting(At("BRIEF.TXT"), "");
    std::string away = (fs::weakly_canonical(temp.Path()) / "Brief.txt.SAV").string();
    std::replace(away.begin(), away.end(), '/', '%');
    EXPECT_EQ(temp.Read("tmp/" + away), "alter Text");
    EXPECT_EQ(dos::WriteFileSafely(At("BRIEF.TXT"), {"neu"}, ""), WriteResult::Ok);
    const auto found = dos::FindSaveCopy(At("BRIEF.TXT"));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(dos::ToHostPath(found->dosPath), (temp.Path() / "tmp" / away).string());
    if (saved)
        setenv("TMPDIR", savedTmp.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

TEST_F(FileIO, AnEmergencyCopyIsMadeOnlyOfATextTheFileDoesNotHold) {
    temp.Write("Brief.txt", "alter Text");
    EXPECT_EQ(dos::WriteEmergencyCopy(At("BRIEF.TXT"), {"alter ", "Text"}), At("Brief.txt"));
    EXPECT_TRUE(LeftOvers().empty());
    EXPECT_EQ(dos::WriteEmergencyCopy(At("BRIEF.TXT"), {"neuer Text"}), At("Brief.SAV"));
    EXPECT_EQ(temp.Read("Brief.SAV"), "neuer Text");
    EXPECT_EQ(LeftOvers(), std::vector<std::string>{"Brief.SAV"}); // no temporary name left
}

TEST_F(FileIO, TheWholeOldTextIsBesideTheFileWhileItIsWrittenInPlace) {
    temp.Write("Brief.txt", "alter Text");
    fs::create_hard_link(temp.Path() / "Brief.txt", temp.Path() / "zweit.txt");
    temp.Write("Brief.SAV", "an emergency copy");
    dos::detail::SaveCalls calls;
    std::string seen;
    calls.Write = [&](int fd, const void* data, std::size_t n) {
        seen = temp.Read("Brief.SA1");
        return ::write(fd, data, n);
    };
    EXPECT_EQ(SaveWith(calls, At("BRIEF.TXT"), {"neu"}, ""), WriteResult::Ok);
    EXPECT_EQ(seen, "alter Text");
    EXPECT_EQ(temp.Read("zweit.txt"), "neu");
    EXPECT_EQ(temp.Read("Brief.SAV"), "an emergency copy");
    EXPECT_FALSE(Has("Brief.SA1"));
}

TEST_F(FileIO, AWritableFileInAFolderNobodyMayWriteIsWrittenInPlace) {
    temp.Write("Zu/offen.txt", "alter Text");
    temp.Write("Frei/.keep", "");
    testing_support::OpenToAll(temp.Path());
    fs::permissions(temp.Path() / "Zu/offen.txt", fs::perms::all & ~fs::perms::owner_exec &
                                                      ~fs::perms::group_exec & ~fs::perms::others_exec);
    fs::permissions(temp.Path() / "Zu", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    const ino_t inode = Stat("Zu/offen.txt").st_ino;
    const std::string path = At("ZU\\OFFEN.TXT"), backup = At("ZU\\OFFEN.BAK");
    const std::string tempFolder = (temp.Path() / "Frei").string();
    testing_support::AsOrdinaryUser([&] {
        setenv("TMPDIR", tempFolder.c_str(), 1);
        // A failed write puts the old text back from the copy in the temporary folder.
        dos::detail::Calls.Write = dos_testing::FailFirst(dos::detail::Calls.Write, ENOSPC);
        EXPECT_EQ(dos::WriteFileSafely(path, {"neuer Text"}, backup), WriteResult::WriteError);
        EXPECT_EQ(temp.Read("Zu/offen.txt"), "alter Text");
        // No backup can be made there; the user hears of it.
        EXPECT_EQ(dos::WriteFileSafely(path, {"neuer Text"}, backup), WriteResult::OkWithoutBackup);
    });
    EXPECT_EQ(temp.Read("Zu/offen.txt"), "neuer Text");
    EXPECT_EQ(Stat("Zu/offen.txt").st_ino, inode);
    EXPECT_TRUE(LeftOvers().empty());
    EXPECT_EQ(fs::directory_iterator(temp.Path() / "Frei")->path().filename(), ".keep");
}

TEST_F(FileIO, ALinkOfAnotherUserInAStickyFolderOpenToAllIsNotFollowed) {
    if (geteuid() != 0) GTEST_SKIP() << "needs a link of another user";
    temp.Write("Privat/ziel.txt", "alt");
    fs::create_directory(temp.Path() / "Offen");
    testing_support::OpenToAll(temp.Path());
    fs::permissions(temp.Path() / "Offen", fs::perms::all | fs::perms::sticky_bit);
    fs::permissions(temp.Path() / "Privat/ziel.txt", fs::perms::all & ~fs::perms::owner_exec &
                                                         ~fs::perms::group_exec & ~fs::perms::others_exec);
    // The folder belongs to a third user: only its owner's links and the user's own are followed.
    ASSERT_EQ(chown((temp.Path() / "Offen").c_str(), 1, 1), 0);
    fs::create_symlink("../Privat/ziel.txt", temp.Path() / "Offen/fremd.txt"); // root's link
    const std::string foreign = At("OFFEN\\FREMD.TXT"), own = At("OFFEN\\EIGEN.TXT");
    const std::string ownLink = (temp.Path() / "Offen/eigen.txt").string();
    testing_support::AsOrdinaryUser([&] {
        EXPECT_EQ(dos::WriteFileSafely(foreign, {"umgeleitet"}, ""), WriteResult::CreateError);
        EXPECT_EQ(temp.Read("Privat/ziel.txt"), "alt");
        ASSERT_EQ(symlink("../Privat/ziel.txt", ownLink.c_str()), 0);
        EXPECT_EQ(dos::WriteFileSafely(own, {"eigen"}, ""), WriteResult::Ok);
    });
    EXPECT_EQ(temp.Read("Privat/ziel.txt"), "eigen");
    EXPECT_TRUE(fs::is_symlink(temp.Path() / "Offen/fremd.txt"));
}

// An access ACL in the kernel's form: the owner may read and write, user nobody may read, the
// owning group and others nothing.
std::string NobodyMayReadAcl() {
    std::string acl;
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl.push_back(static_cast<char>(value >> (8 * i)));
    };
    put(2, 4); // version
    const std::uint32_t none = 0xFFFFFFFF;
    const std::uint32_t entries[][3] = {{0x01, 6, none},
                                        {0x02, 4, testing_support::OrdinaryId},
                                        {0x04, 0, none},
                                        {0x10, 4, none},
                                        {0x20, 0, none}};
    for (const auto& e : entries) {
        put(e[0], 2);
        put(e[1], 2);
        put(e[2], 4);
    }
    return acl;
}

std::string Attribute(const fs::path& file, const char* name) {
    char value[256];
    const ssize_t n = getxattr(file.c_str(), name, value, sizeof value);
    return n < 0 ? std::string() : std::string(value, static_cast<std::size_t>(n));
}

TEST_F(FileIO, ExtendedAttributesAndAclsAreKeptOrTheFileIsWrittenInPlace) {
    const fs::path file = temp.Write("Brief.txt", "alt");
    const std::string acl = NobodyMayReadAcl();
    if (setxattr(file.c_str(), "user.herkunft", "Post", 4, 0) != 0 ||
        setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "the file system keeps no extended attributes or ACLs";
    for (const bool canKeep : {true, false}) {
        SCOPED_TRACE(canKeep ? "kept on the new file" : "written in place");
        const ino_t inode = Stat("Brief.txt").st_ino;
        dos::detail::SaveCalls calls;
        if (!canKeep)
            calls.SetAttribute = [](int, const char*, const void*, std::size_t, int) {
                errno = EPERM;
                return -1;
            };
        EXPECT_EQ(SaveWith(calls, At("BRIEF.TXT"), {canKeep ? "neu" : "neuer"}, At("BRIEF.BAK")),
                  WriteResult::Ok);
        EXPECT_EQ(temp.Read("Brief.txt"), canKeep ? "neu" : "neuer");
        EXPECT_EQ(Stat("Brief.txt").st_ino == inode, !canKeep);
        EXPECT_EQ(Attribute(file, "user.herkunft"), "Post");
        EXPECT_EQ(Attribute(file, "system.posix_acl_access"), acl);
        EXPECT_EQ(Stat("Brief.txt").st_mode & 0777, 0640u); // the group bits show the ACL's mask
        EXPECT_TRUE(LeftOvers().empty());
    }
}

TEST_F(FileIO, ABackupThatCannotBeMadeIsReportedButTheSaveGoesAhead) {
    for (const bool hardLinked : {false, true}) {
        SCOPED_TRACE(hardLinked ? "written in place" : "replaced");
        temp.Write("Brief.txt", "alt");
        fs::remove(temp.Path() / "zweit.txt");
        if (hardLinked) fs::create_hard_link(temp.Path() / "Brief.txt", temp.Path() / "zweit.txt");
        temp.Write("BRIEF.BAK/drin.txt", "a folder in the backup's place");
        EXPECT_EQ(dos::WriteFileSafely(At("BRIEF.TXT"), {"neu"}, At("BRIEF.BAK")),
                  WriteResult::OkWithoutBackup);
        EXPECT_EQ(temp.Read("Brief.txt"), "neu");
        EXPECT_EQ(temp.Read("BRIEF.BAK/drin.txt"), "a folder in the backup's place");
        EXPECT_TRUE(LeftOvers().empty());
    }
}

TEST_F(FileIO, ABackupThatCannotBeMadeIsAskedForWhileTheOldFileIsThereAndAFullDiskSavesNothing) {
    const auto noLink = [](const char*, const char*) {
        errno = EPERM; // a file system without hard links: the old text must be copied
        return -1;
    };
    const auto full = [](char*, int) {
        errno = ENOSPC;
        return -1;
    };
    const struct {
        const char* why;
        bool folderInTheWay, linkFails, diskFull, answer;
        WriteResult result;
        const char* left;
    } cases[] = {
        {"a folder in the backup's place, no", true, false, false, false, WriteResult::Declined, "alt"},
        {"a folder in the backup's place, yes", true, false, false, true, WriteResult::OkWithoutBackup,
         "neu"},
        {"no link and no copy, no", false, true, false, false, WriteResult::Declined, "alt"},
        {"no room for the copy", false, true, true, true, WriteResult::WriteError, "alt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove_all(temp.Path());
        fs::create_directory(temp.Path());
        temp.Write("Brief.txt", "alt");
        if (c.folderInTheWay) temp.Write("BRIEF.BAK/drin.txt", "a folder in the backup's place");
        dos::detail::SaveCalls calls;
        if (c.linkFails) calls.Link = noLink;
        int asked = 0;
        // The new text's file is made first; only the copy for the backup finds the disk full.
        if (c.diskFull)
            calls.MakeTemp = [&, made = 0](char* pattern, int flags) mutable {
                return made++ == 0 ? ::mkostemp(pattern, flags) : full(pattern, flags);
            };
        else if (c.linkFails)
            calls.MakeTemp = [made = 0](char* pattern, int flags) mutable {
                return made++ == 0 ? ::mkostemp(pattern, flags) : (errno = EACCES, -1);
            };
        dos::detail::Calls = calls;
        EXPECT_EQ(dos::WriteFileSafely(At("BRIEF.TXT"), {"neu"}, At("BRIEF.BAK"),
                                       [&] {
                                           ++asked;
                                           return c.answer;
                                       }),
                  c.result);
        EXPECT_EQ(asked, c.diskFull ? 0 : 1);
        EXPECT_EQ(temp.Read("Brief.txt"), c.left);
        EXPECT_TRUE(LeftOvers().empty());
    }
}

} // namespace
