/*
 * Checks whole-file reads and saves in a real temporary folder, by the returned result and by what
 * is on disk afterwards: text, backup, inode, mode and left-over files. Failures are staged by
 * changing a set of disk calls and installing it in dos::detail::Calls, for saves through
 * SaveWith; the fixture's DiskFaults answers critical errors from a list and puts the calls back
 * when the test ends. Inode numbers tell the two ways of saving apart: a file replaced by a new
 * one changes its inode, one written in place keeps it. Permission tests make their calls inside
 * RunUnprivileged, since mode bits do not hold root back.
 */
#include "platform/dos/FileIO.h"

#include "FileIOFixture.h"
#include "support/OrdinaryUser.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using dos::ReadResult;
using dos::WriteResult;
using dos_testing::FileIO;

// The mask can be read only by setting it, so it is 0 for a moment and then put back. A file
// created by another thread in between would get too wide a mode.
mode_t Umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

TEST_F(FileIO, ReadsWholeFilesUpToTheLimit) {
    // The literal is split because a hex escape takes in every hex digit that follows: the "e"
    // would otherwise become part of \xE1.
    const std::string text = "Zeile 1\r\nGr\x81\xE1"
                             "e\r\n\x1A";
    temp.Write("Brief.txt", text);
    std::string bytes = "alt";
    // The limit is inclusive: a file of exactly that size is read, and one byte less gives
    // TooLarge. The old contents "alt" must be replaced on success and cleared on failure.
    EXPECT_EQ(dos::ReadWholeFile(At("BRIEF.TXT"), text.size(), bytes), ReadResult::Ok);
    EXPECT_EQ(bytes, text);
    EXPECT_EQ(dos::ReadWholeFile(At("brief.txt"), text.size() - 1, bytes), ReadResult::TooLarge);
    EXPECT_TRUE(bytes.empty());
    temp.Write("Leer.txt", "");
    EXPECT_EQ(dos::ReadWholeFile(At("LEER.TXT"), 0, bytes), ReadResult::Ok);
    EXPECT_TRUE(bytes.empty());
}

TEST_F(FileIO, TellsANewFileFromOneThatCannotBeRead) {
    std::filesystem::create_directory(temp.Path() / "Ordner");
    mkfifo((temp.Path() / "rohr").c_str(), 0600);
    // A missing folder counts as a new file here just as a missing file does; it is the save that
    // reports it, as CreateError. LPT1.TXT is the printer device in spite of its extension.
    const struct {
        std::string path;
        ReadResult result;
    } cases[] = {
        {At("NEU.TXT"), ReadResult::NotFound},
        {At("FEHLT\\NEU.TXT"), ReadResult::NotFound},
        {At("ORDNER"), ReadResult::ReadError},
        {At("ROHR"), ReadResult::ReadError}, // and does not wait for a writer
        {At("NUL"), ReadResult::Ok},
        {At("LPT1.TXT"), ReadResult::ReadError},
    };
    for (const auto& c : cases) {
        // Starts filled, so that each outcome, the Ok of NUL included, is shown to empty it.
        std::string bytes = "x";
        EXPECT_EQ(dos::ReadWholeFile(c.path, 65520, bytes), c.result) << c.path;
        EXPECT_TRUE(bytes.empty()) << c.path;
    }
}

TEST_F(FileIO, AFileWeMayNotReadIsAReadError) {
    temp.Write("geheim.txt", "x");
    chmod((temp.Path() / "geheim.txt").c_str(), 0);
    testing_support::OpenToAll(temp.Path());
    const std::string path = At("GEHEIM.TXT");
    EXPECT_EQ(testing_support::RunUnprivileged([&] {
                  std::string bytes;
                  return static_cast<int>(dos::ReadWholeFile(path, 65520, bytes));
              }),
              static_cast<int>(ReadResult::ReadError));
}

TEST_F(FileIO, SavesANewFileWithTheUsualMode) {
    // The empty part in the middle must not end the text: what follows it is written too.
    EXPECT_EQ(dos::WriteFileSafely(At("NEU.TXT"), {"ab", "", "cd"}, At("NEU.BAK")), WriteResult::Ok);
    EXPECT_EQ(temp.Read("NEU.TXT"), "abcd");
    // The mode an ordinary new file gets, 0644 under a mask of 022, rather than the 0600 that
    // mkstemp gives a temporary file.
    EXPECT_EQ(Stat("NEU.TXT").st_mode & 07777, 0666 & ~Umask());
    EXPECT_FALSE(Has("NEU.BAK")); // nothing old to keep
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(FileIO, KeepsTheOldFileAsBackupAndItsMode) {
    temp.Write("Brief.txt", "alt");
    temp.Write("Brief.BAK", "uralt");
    chmod((temp.Path() / "Brief.txt").c_str(), 0640);
    // Taken before the save, because afterwards this inode should be found under the backup's
    // name.
    const ino_t oldInode = Stat("Brief.txt").st_ino;
    // The name resolves ignoring case: the existing file is replaced, not joined by a second one.
    EXPECT_EQ(dos::WriteFileSafely(At("BRIEF.TXT"), {"neuer ", "Text"}, At("BRIEF.BAK")), WriteResult::Ok);
    EXPECT_EQ(temp.Read("Brief.txt"), "neuer Text");
    EXPECT_EQ(Stat("Brief.txt").st_mode & 07777, 0640u);
    EXPECT_EQ(temp.Read("Brief.BAK"), "alt");
    EXPECT_EQ(Stat("Brief.BAK").st_ino, oldInode); // the old file itself, not a copy
    // On a file system that tells case apart, this name would exist only if the save had made a
    // second file beside Brief.txt.
    EXPECT_FALSE(Has("BRIEF.TXT"));
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(FileIO, WithoutABackupNameNoBackupIsTouched) {
    temp.Write("Brief.txt", "alt");
    temp.Write("Brief.BAK", "uralt");
    EXPECT_EQ(dos::WriteFileSafely(At("BRIEF.TXT"), {"neu"}, ""), WriteResult::Ok);
    EXPECT_EQ(temp.Read("Brief.txt"), "neu");
    EXPECT_EQ(temp.Read("Brief.BAK"), "uralt");
}

TEST_F(FileIO, SavingTheBackupFileItselfKeepsTheFile) {
    temp.Write("NOTIZ.BAK", "alt");
    // Target and backup are one file. The new text has to win, so the old one is kept nowhere.
    EXPECT_EQ(dos::WriteFileSafely(At("NOTIZ.BAK"), {"neu"}, At("NOTIZ.BAK")), WriteResult::Ok);
    EXPECT_EQ(temp.Read("NOTIZ.BAK"), "neu");
    EXPECT_TRUE(LeftOvers().empty());
}

enum class Fault { FirstWrite, LaterWrite, Fsync, Close };

// Starts from the default calls, which work, and replaces just the one that is to fail.
dos::detail::SaveCalls Failing(Fault fault) {
    dos::detail::SaveCalls calls;
    switch (fault) {
    case Fault::FirstWrite:
        calls.Write = [](int, const void*, std::size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        };
        break;
    case Fault::LaterWrite: // two bytes get through, then the disk is full
        // The count sits behind a shared_ptr because the calls are copied when installed, and the
        // copies must go on counting together. A write of 2 bytes out of 6 is a legal short write:
        // the caller has to come back for the other 4, and that call fails.
        calls.Write = [count = std::make_shared<int>(0)](int fd, const void* data, std::size_t n) -> ssize_t {
            if ((*count)++ == 0) return ::write(fd, data, std::min<std::size_t>(n, 2));
            errno = ENOSPC;
            return -1;
        };
        break;
    case Fault::Fsync:
        calls.Fsync = [](int) {
            errno = EIO;
            return -1;
        };
        break;
    case Fault::Close:
        // The descriptor is really closed before the error is reported, so the test leaks none.
        calls.Close = [](int fd) {
            ::close(fd);
            errno = EIO;
            return -1;
        };
        break;
    }
    return calls;
}

constexpr Fault kFaults[] = {Fault::FirstWrite, Fault::LaterWrite, Fault::Fsync, Fault::Close};

TEST_F(FileIO, AFailedWriteFlushOrCloseLeavesOldFileAndBackup) {
    for (const bool hardLinked : {false, true}) { // replaced by a new file, or written in place
        for (const Fault fault : kFaults) {
            for (const char* backup : {"BRIEF.BAK", ""}) {
                SCOPED_TRACE(testing::Message()
                             << "fault " << int(fault) << " backup '" << backup << "' linked " << hardLinked);
                // Each round needs its starting state again, and the second name has to go before
                // it can be linked anew; removing it when it is absent is no error.
                temp.Write("Brief.txt", "alter Text");
                temp.Write("Brief.BAK", "uralt");
                std::filesystem::remove(temp.Path() / "zweit.txt");
                if (hardLinked)
                    std::filesystem::create_hard_link(temp.Path() / "Brief.txt", temp.Path() / "zweit.txt");
                // The same inode after the failure shows that the old file itself is still in
                // place, not a new file with the old text.
                const ino_t inode = Stat("Brief.txt").st_ino;
                EXPECT_EQ(
                    SaveWith(Failing(fault), At("BRIEF.TXT"), {"neuer ", "Text!"}, *backup ? At(backup) : ""),
                    WriteResult::WriteError);
                // This holds for the linked file too, which is written in place: whichever step
                // broke, it has its old 10 bytes, not a mixture with the 11 new ones.
                EXPECT_EQ(temp.Read("Brief.txt"), "alter Text");
                EXPECT_EQ(Stat("Brief.txt").st_ino, inode);
                EXPECT_EQ(temp.Read("Brief.BAK"), "uralt");
                if (hardLinked) {
                    EXPECT_EQ(temp.Read("zweit.txt"), "alter Text");
                }
                EXPECT_TRUE(LeftOvers().empty());
            }
        }
    }
}

TEST_F(FileIO, AFolderThatCannotBeFlushedAfterTheRenameIsAFailedSave) {
    temp.Write("Brief.txt", "alter Text");
    dos::detail::SaveCalls calls;
    // This call comes after the rename, when the new text already bears the name. So the test
    // fixes only the reported error and that nothing is left over, not which text the file holds.
    calls.FsyncFolder = [](int) {
        errno = EIO;
        return -1;
    };
    // The new name may not survive a power cut: the text counts as not saved, so it is saved again.
    EXPECT_EQ(SaveWith(calls, At("BRIEF.TXT"), {"neu"}, ""), WriteResult::WriteError);
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(FileIO, ANewFileThatFailsToSaveLeavesNothing) {
    for (const Fault fault : kFaults) {
        // No clean-up is needed between rounds: each must leave the folder without NEU.TXT, which
        // is what the next one starts from.
        EXPECT_EQ(SaveWith(Failing(fault), At("NEU.TXT"), {"Text"}, ""), WriteResult::WriteError);
        EXPECT_FALSE(Has("NEU.TXT"));
        EXPECT_TRUE(LeftOvers().empty());
    }
}

TEST_F(FileIO, WhatCannotBeCreatedIsACreateError) {
    std::filesystem::create_directory(temp.Path() / "Ordner");
    for (const std::string& path :
         {At("FEHLT\\NEU.TXT"), At("ORDNER"), At("LPT1.TXT"), std::string("D:\\NEU.TXT")})
        EXPECT_EQ(dos::WriteFileSafely(path, {"x"}, ""), WriteResult::CreateError) << path;
    // A missing folder is not created for the sake of the file, and a device name does not turn
    // into a file on disk.
    EXPECT_FALSE(Has("FEHLT"));
    EXPECT_FALSE(Has("LPT1.TXT"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "Ordner"));
}

TEST_F(FileIO, NulTakesEverything) {
    EXPECT_EQ(dos::WriteFileSafely(At("NUL"), {"weg"}, At("NUL.BAK")), WriteResult::Ok);
    // Neither a file called NUL nor its backup may appear.
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

TEST_F(FileIO, AReadOnlyFileOrFolderIsNotReplaced) {
    temp.Write("fest.txt", "alt");
    temp.Write("Zu/drin.txt", "alt");
    // Renaming over a file asks for write permission on its folder, not on the file, so mode 0444
    // alone would not prevent a replacement. The save has to respect it by itself.
    chmod((temp.Path() / "fest.txt").c_str(), 0444);
    testing_support::OpenToAll(temp.Path());
    chmod((temp.Path() / "Zu").c_str(), 0555);
    const std::string fest = At("FEST.TXT"), drin = At("ZU\\DRIN.TXT"), neu = At("ZU\\NEU.TXT");
    const int results = testing_support::RunUnprivileged([&] {
        // Three results travel in one int, one decimal digit each, so 111 times CreateError means
        // that all three saves were refused in the same way.
        return static_cast<int>(dos::WriteFileSafely(fest, {"neu"}, "")) * 100 +
               static_cast<int>(dos::WriteFileSafely(drin, {"neu"}, "")) * 10 +
               static_cast<int>(dos::WriteFileSafely(neu, {"neu"}, ""));
    });
    EXPECT_EQ(results, 111 * static_cast<int>(WriteResult::CreateError));
    EXPECT_EQ(temp.Read("fest.txt"), "alt");
    EXPECT_EQ(temp.Read("Zu/drin.txt"), "alt");
    EXPECT_FALSE(Has("Zu/NEU.TXT"));
}

TEST_F(FileIO, SavesThroughASymbolicLink) {
    temp.Write("echt/ziel.txt", "alt");
    // The link's target is relative to the folder the link is in. A rename onto the link's own
    // name would put a plain file in its place and leave the target with the old text, hence the
    // checks that both links are still links.
    std::filesystem::create_symlink("echt/ziel.txt", temp.Path() / "Verweis.txt");
    std::filesystem::create_symlink("echt/neu.txt", temp.Path() / "Offen.txt"); // points at nothing yet
    EXPECT_EQ(dos::WriteFileSafely(At("VERWEIS.TXT"), {"neu"}, At("VERWEIS.BAK")), WriteResult::Ok);
    EXPECT_TRUE(std::filesystem::is_symlink(temp.Path() / "Verweis.txt"));
    EXPECT_EQ(temp.Read("echt/ziel.txt"), "neu");
    // The backup stands beside the link, under the name that was passed, and holds the text of the
    // file the link leads to.
    EXPECT_EQ(temp.Read("VERWEIS.BAK"), "alt");
    EXPECT_EQ(dos::WriteFileSafely(At("OFFEN.TXT"), {"erst"}, ""), WriteResult::Ok);
    EXPECT_TRUE(std::filesystem::is_symlink(temp.Path() / "Offen.txt"));
    EXPECT_EQ(temp.Read("echt/neu.txt"), "erst");
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(FileIO, AFileWithSeveralNamesIsWrittenInPlace) {
    temp.Write("Brief.txt", "alter Text");
    std::filesystem::create_hard_link(temp.Path() / "Brief.txt", temp.Path() / "zweit.txt");
    const ino_t inode = Stat("Brief.txt").st_ino;
    // Replacing the file would give Brief.txt a new inode and leave zweit.txt with the old text;
    // writing in place keeps the two names together.
    EXPECT_EQ(dos::WriteFileSafely(At("BRIEF.TXT"), {"neu"}, At("BRIEF.BAK")), WriteResult::Ok);
    EXPECT_EQ(temp.Read("zweit.txt"), "neu"); // shorter than before: the rest is cut
    EXPECT_EQ(Stat("Brief.txt").st_ino, inode);
    EXPECT_EQ(temp.Read("BRIEF.BAK"), "alter Text");
    EXPECT_NE(Stat("BRIEF.BAK").st_ino, inode); // a copy, not another name for the changed file
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(FileIO, AFileOfAnotherOwnerKeepsItsOwner) {
    // Only when the test runs as root does the file it writes belong to someone other than the
    // unprivileged user who saves it.
    if (geteuid() != 0) GTEST_SKIP() << "needs a file of another owner";
    temp.Write("Gemeinsam.txt", "alt");
    testing_support::OpenToAll(temp.Path());
    // Lets the other user write the file although he does not own it, which writing in place
    // requires.
    chmod((temp.Path() / "Gemeinsam.txt").c_str(), 0666);
    const ino_t inode = Stat("Gemeinsam.txt").st_ino;
    const std::string path = At("GEMEINSAM.TXT"), backup = At("GEMEINSAM.BAK");
    EXPECT_EQ(testing_support::RunUnprivileged(
                  [&] { return static_cast<int>(dos::WriteFileSafely(path, {"neu"}, backup)); }),
              static_cast<int>(WriteResult::Ok));
    EXPECT_EQ(temp.Read("Gemeinsam.txt"), "neu");
    // A new file would belong to the user who saves. The unchanged inode shows that the owner was
    // kept by writing into the old file.
    EXPECT_EQ(Stat("Gemeinsam.txt").st_ino, inode);
    EXPECT_EQ(Stat("Gemeinsam.txt").st_uid, 0u);
    EXPECT_EQ(temp.Read("GEMEINSAM.BAK"), "alt");
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(FileIO, WithoutHardLinksTheBackupIsACopy) {
    temp.Write("Brief.txt", "alt");
    dos::detail::SaveCalls calls;
    // EPERM is what link gives on Linux where the file system has no hard links. The save must go
    // on and keep the old text another way, not fail.
    calls.Link = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
    EXPECT_EQ(SaveWith(calls, At("BRIEF.TXT"), {"neu"}, At("BRIEF.BAK")), WriteResult::Ok);
    EXPECT_EQ(temp.Read("Brief.txt"), "neu");
    EXPECT_EQ(temp.Read("BRIEF.BAK"), "alt");
    EXPECT_TRUE(LeftOvers().empty());
}

// What the handler is to be asked: nothing for -1, else code about drive C.
std::vector<std::pair<int, std::string>> AskedAbout(int code) {
    if (code < 0) return {};
    return {{code, "C"}};
}

// The first write lets two bytes through and the second fails with error; later writes work.
std::function<ssize_t(int, const void*, std::size_t)> FailingAfterTwoBytes(int error) {
    // Calls are numbered from 0 across all copies of the function: call 0 writes at most 2 bytes,
    // call 1 fails, and from call 2 on everything goes through, so a retry can succeed.
    return [count = std::make_shared<int>(0), error](int fd, const void* data, std::size_t n) -> ssize_t {
        const int call = (*count)++;
        if (call == 1) {
            errno = error;
            return -1;
        }
        return ::write(fd, data, call == 0 ? std::min<std::size_t>(n, 2) : n);
    };
}

TEST_F(FileIO, ACriticalDiskErrorAsksAndRetryStartsTheFailedStepAgain) {
    // Where the disk fails: making the temporary file, writing, or opening the existing file to
    // write into it.
    enum class Step { Create, Write, OpenInPlace };
    using enum dos::CriticalAnswer;
    // EROFS is asked about as 0, ENXIO as 2 and EIO in a write as 10. A full disk and a refused
    // permission are ordinary errors: nobody is asked, and the Retry in those rows stays unused.
    const struct {
        Step step;
        int error;
        bool linked; // written in place
        dos::CriticalAnswer answer;
        WriteResult result;
        int asked; // the code asked about; -1 when nobody is asked
    } cases[] = {
        {Step::Create, EROFS, false, Retry, WriteResult::Ok, 0},
        {Step::Create, EROFS, false, Fail, WriteResult::CreateError, 0},
        {Step::Create, ENXIO, false, Fail, WriteResult::CreateError, 2},
        {Step::Create, EACCES, false, Retry, WriteResult::Ok, -1}, // the folder refuses: written in place
        {Step::Write, EIO, false, Retry, WriteResult::Ok, 10},
        {Step::Write, EIO, false, Fail, WriteResult::WriteError, 10},
        {Step::Write, ENOSPC, false, Retry, WriteResult::WriteError, -1},
        {Step::Write, EIO, true, Retry, WriteResult::Ok, 10},
        {Step::Write, EIO, true, Fail, WriteResult::WriteError, 10},
        {Step::OpenInPlace, EROFS, true, Retry, WriteResult::Ok, 0},
        {Step::OpenInPlace, EROFS, true, Fail, WriteResult::CreateError, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << int(c.step) << " errno " << c.error << " linked "
                                        << c.linked << " retry " << (c.answer == Retry));
        temp.Write("Brief.txt", "alter Text");
        temp.Write("Brief.BAK", "uralt");
        std::filesystem::remove(temp.Path() / "zweit.txt");
        if (c.linked) std::filesystem::create_hard_link(temp.Path() / "Brief.txt", temp.Path() / "zweit.txt");
        const ino_t inode = Stat("Brief.txt").st_ino;
        dos::detail::SaveCalls calls;
        switch (c.step) {
        case Step::Create:
            // FailFirst fails once by default, so the attempt after a Retry reaches the real call.
            calls.MakeTemp = dos_testing::FailFirst(calls.MakeTemp, c.error);
            break;
        case Step::Write:
            calls.Write = FailingAfterTwoBytes(c.error);
            break;
        case Step::OpenInPlace:
            calls.Open = dos_testing::FailFirst(calls.Open, c.error);
            break;
        }
        // The handler picks its answer by how many questions are already recorded. Without
        // clearing, the second round would look past its one-element list and get Fail whatever
        // the row says.
        faults.asked.clear();
        faults.answers = {c.answer};
        EXPECT_EQ(SaveWith(calls, At("BRIEF.TXT"), {"neuer ", "Text!"}, At("BRIEF.BAK")), c.result);
        // Compares the whole list, so a second question about the same failure would show up as
        // well.
        EXPECT_EQ(faults.asked, AskedAbout(c.asked));
        // A retry writes the whole text again: nothing of the failed attempt remains in it.
        const bool saved = c.result == WriteResult::Ok;
        EXPECT_EQ(temp.Read("Brief.txt"), saved ? "neuer Text!" : "alter Text");
        EXPECT_EQ(temp.Read("Brief.BAK"), saved ? "alter Text" : "uralt");
        if (c.linked) {
            EXPECT_EQ(temp.Read("zweit.txt"), saved ? "neuer Text!" : "alter Text");
        }
        // The inode is compared only where the file must still be the same one. A saved file with
        // one name may be new, or written in place as in the EACCES row.
        if (!saved || c.linked) {
            EXPECT_EQ(Stat("Brief.txt").st_ino, inode);
        }
        EXPECT_TRUE(LeftOvers().empty());
    }
}

TEST_F(FileIO, ACriticalReadErrorAsksAndRetryReadsAgain) {
    using enum dos::CriticalAnswer;
    temp.Write("Brief.txt", "Zeile\r\n");
    // EIO gives 11 here, whether opening or reading fails, where a failed write gives 10.
    // ENOMEDIUM gives 2, and a refused permission is again reported without asking.
    const struct {
        bool atOpen;
        int error;
        dos::CriticalAnswer answer;
        ReadResult result;
        int asked;
    } cases[] = {
        {false, EIO, Retry, ReadResult::Ok, 11},          {false, EIO, Fail, ReadResult::ReadError, 11},
        {true, EIO, Fail, ReadResult::ReadError, 11},     {true, ENOMEDIUM, Retry, ReadResult::Ok, 2},
        {true, EACCES, Retry, ReadResult::ReadError, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "open " << c.atOpen << " errno " << c.error);
        // A new set in each round, so the fault of the round before is gone.
        dos::detail::SaveCalls calls;
        if (c.atOpen)
            calls.Open = dos_testing::FailFirst(calls.Open, c.error);
        else
            calls.Read = dos_testing::FailFirst(calls.Read, c.error);
        // SaveWith only saves, so the calls are installed by hand; the fixture puts the old ones
        // back at the end.
        dos::detail::Calls = calls;
        faults.asked.clear();
        faults.answers = {c.answer};
        std::string bytes;
        EXPECT_EQ(dos::ReadWholeFile(At("BRIEF.TXT"), 65520, bytes), c.result);
        // After a retry the text is there once and whole, and after a failure nothing is handed
        // over.
        EXPECT_EQ(bytes, c.result == ReadResult::Ok ? "Zeile\r\n" : "");
        EXPECT_EQ(faults.asked, AskedAbout(c.asked));
    }
}

} // namespace
