/*
 * Runs the DOS file layer against real files in a temporary directory and compares each result
 * with a DOS error code, 0 meaning success. Paths go in as DOS paths built by At(), and the
 * outcome is checked on the host side through temp, so case-blind lookup is tested along with the
 * calls. The last test puts failing functions into dos::detail::Calls and records what the
 * critical-error handler is asked. That table is global, so DiskFaults has to outlive every use of
 * a replaced call.
 */
#include "platform/dos/DosFile.h"

#include "DiskFaults.h"
#include "DosTestHelpers.h"
#include "platform/dos/FileAttr.h"
#include "support/OrdinaryUser.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using dos_testing::Dos;
using testing_support::TempDir;

class DosFileTest : public ::testing::Test {
protected:
    std::string At(const std::string& name) { return Dos(temp.Path()) + "\\" + name; }
    TempDir temp;
};

TEST_F(DosFileTest, CreatesWritesSeeksAndReads) {
    dos::DosFile file;
    ASSERT_EQ(file.Open(At("NEU.TXT"), dos::OpenMode::Create), 0);
    EXPECT_EQ(file.Write("Hallo Welt"), 0);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(temp.Read("NEU.TXT"), "Hallo Welt");

    // The lower-case name has to find the NEU.TXT just created, and the same DosFile object can be
    // opened again after Close.
    ASSERT_EQ(file.Open(At("neu.txt"), dos::OpenMode::ReadWrite), 0);
    std::uint64_t size = 0;
    EXPECT_EQ(file.Size(size), 0);
    EXPECT_EQ(size, 10u);
    // Offset 6 is the W of "Hallo Welt", so the four bytes of "Ute!" overwrite "Welt" exactly and
    // the length stays 10.
    EXPECT_EQ(file.Seek(6), 0);
    EXPECT_EQ(file.Write("Ute!"), 0);
    EXPECT_EQ(file.Seek(0), 0);
    char buffer[32];
    std::size_t got = 0;
    EXPECT_EQ(file.Read(buffer, sizeof buffer, got), 0);
    EXPECT_EQ(std::string(buffer, got), "Hallo Ute!");
    // At the end of the file a read still succeeds; only the count of 0 tells the caller that
    // nothing is left.
    EXPECT_EQ(file.Read(buffer, sizeof buffer, got), 0);
    EXPECT_EQ(got, 0u);
}

TEST_F(DosFileTest, ReportsDosErrorCodes) {
    temp.Write("Texte/brief.txt", "x");
    dos::DosFile file;
    // A missing file gives 2, but a missing directory on the way gives 3, even for Create. A
    // directory opened as a file gives 5, and a drive other than C: gives 15.
    EXPECT_EQ(file.Open(At("FEHLT.TXT"), dos::OpenMode::Read), 2);
    EXPECT_EQ(file.Open(At("FEHLT\\BRIEF.TXT"), dos::OpenMode::Read), 3);
    EXPECT_EQ(file.Open(At("FEHLT\\BRIEF.TXT"), dos::OpenMode::Create), 3);
    EXPECT_EQ(file.Open(At("TEXTE"), dos::OpenMode::Read), 5);
    EXPECT_EQ(file.Open("D:\\BRIEF.TXT", dos::OpenMode::Read), 15);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Write("x"), 6);

    // Mode 0444 does not stop root from writing, so the open that has to be refused goes through
    // RunUnprivileged.
    chmod((temp.Path() / "Texte" / "brief.txt").c_str(), 0444);
    testing_support::OpenToAll(temp.Path());
    const std::string brief = At("TEXTE\\BRIEF.TXT");
    EXPECT_EQ(testing_support::RunUnprivileged([&] {
                  dos::DosFile readOnly;
                  return readOnly.Open(brief, dos::OpenMode::ReadWrite);
              }),
              5);
}

TEST_F(DosFileTest, NulDiscardsAndOtherDevicesCreateNoFile) {
    dos::DosFile file;
    // The directory and the extension do not hide the device: this is NUL, not a file called
    // NUL.TXT.
    ASSERT_EQ(file.Open(At("NUL.TXT"), dos::OpenMode::Create), 0);
    EXPECT_EQ(file.Write("weg"), 0);
    EXPECT_EQ(file.Close(), 0);
    // Printers and serial ports are for writing only, and CON is not available at all.
    for (const char* device : {"LPT1", "lpt1.txt", "PRN", "COM2.DAT", "AUX", "CON"})
        EXPECT_EQ(file.Open(At(device), dos::OpenMode::Read), 5) << device;
    EXPECT_EQ(file.Open(At("CON"), dos::OpenMode::Create), 5);
    // Checked last so that it covers all the opens above, the two with Create included.
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

TEST_F(DosFileTest, RenamesWithoutReplacingAnotherFile) {
    temp.Write("alt.txt", "alt");
    temp.Write("anders.txt", "anders");
    EXPECT_EQ(dos::Rename(At("ALT.TXT"), At("ANDERS.TXT")), 5);
    EXPECT_EQ(temp.Read("anders.txt"), "anders");
    // Without regard to case the target already exists, but it is the source itself, so the
    // refusal seen above must not apply.
    EXPECT_EQ(dos::Rename(At("ALT.TXT"), At("Alt.Txt")), 0); // only the case changes
    EXPECT_EQ(temp.Read("Alt.Txt"), "alt");
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "alt.txt"));
    EXPECT_EQ(dos::Rename(At("alt.txt"), At("neu.txt")), 0);
    EXPECT_EQ(temp.Read("neu.txt"), "alt");
    EXPECT_EQ(dos::Rename(At("fehlt.txt"), At("x.txt")), 2);
    EXPECT_EQ(dos::Rename(At("neu.txt"), At("LPT1.TXT")), 5);
}

TEST_F(DosFileTest, DeletesFilesAndTellsWhatExists) {
    temp.Write("Weg.txt", "x");
    std::filesystem::create_directory(temp.Path() / "Ordner");
    EXPECT_TRUE(dos::Exists(At("WEG.TXT")));
    EXPECT_TRUE(dos::Exists(At("ordner")));
    EXPECT_EQ(dos::Delete(At("ORDNER")), 5);
    EXPECT_EQ(dos::Delete(At("weg.txt")), 0);
    EXPECT_FALSE(dos::Exists(At("WEG.TXT")));
    EXPECT_EQ(dos::Delete(At("weg.txt")), 2);
    EXPECT_EQ(dos::Delete(At("NUL")), 5);
}

TEST_F(DosFileTest, GetFAttrGivesTheAttributeByte) {
    temp.Write(".profil", "x");
    std::filesystem::create_directory(temp.Path() / "Ordner");
    std::uint8_t attr = 0;
    EXPECT_EQ(dos::GetFAttr(At(".PROFIL"), attr), 0);
    // The leading dot of the host name is what sets faHidden. The comparison is for equality, so a
    // stray extra bit fails too.
    EXPECT_EQ(attr, dos::faArchive | dos::faHidden);
    EXPECT_EQ(dos::GetFAttr(At("ordner"), attr), 0);
    EXPECT_EQ(attr, dos::faDirectory);
    EXPECT_EQ(dos::GetFAttr(At("fehlt"), attr), 2);
}

// An errno that counts as critical leads to one question. Retry then reaches the real call and
// gives 0, while Fail returns the critical code plus 19: 0 gives 19, 2 gives 21, 10 gives 29 and
// 11 gives 30. EACCES and ENOSPC are ordinary errors, returned as 5 and 39 without a question.
TEST_F(DosFileTest, ACriticalDiskErrorAsksAndRetryTriesTheCallAgain) {
    enum class Call { Open, Read, Write };
    using enum dos::CriticalAnswer;
    temp.Write("ALT.TXT", "Hallo");
    const struct {
        Call call;
        int error;
        dos::CriticalAnswer answer;
        int result;
        int asked; // -1 when nobody is asked
    } cases[] = {
        {Call::Open, EROFS, Retry, 0, 0},     {Call::Open, EROFS, Fail, 19, 0},
        {Call::Open, ENODEV, Fail, 21, 2},    {Call::Open, EACCES, Retry, 5, -1},
        {Call::Read, EIO, Retry, 0, 11},      {Call::Read, EIO, Fail, 30, 11},
        {Call::Write, EIO, Retry, 0, 10},     {Call::Write, EIO, Fail, 29, 10},
        {Call::Write, ENOSPC, Retry, 39, -1},
    };
    // Declared outside the loop, so the real calls come back even when an ASSERT leaves the test
    // early.
    dos_testing::DiskFaults faults;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "call " << int(c.call) << " errno " << c.error);
        // The reset has to come before FailFirst, which wraps whatever call is in the table;
        // otherwise the wrapper of an earlier case would stay in place.
        dos::detail::Calls = {};
        faults.asked.clear();
        faults.answers = {c.answer};
        dos::DosFile file;
        int result = -1;
        switch (c.call) {
        case Call::Open:
            dos::detail::Calls.Open = dos_testing::FailFirst(dos::detail::Calls.Open, c.error);
            result = file.Open(At("NEU.TXT"), dos::OpenMode::Create);
            break;
        case Call::Read: {
            dos::detail::Calls.Read = dos_testing::FailFirst(dos::detail::Calls.Read, c.error);
            ASSERT_EQ(file.Open(At("ALT.TXT"), dos::OpenMode::Read), 0);
            char buffer[16];
            std::size_t got = 0;
            result = file.Read(buffer, sizeof buffer, got);
            // A failed read must also set got to 0, or stale buffer bytes would show up here.
            EXPECT_EQ(std::string(buffer, got), result == 0 ? "Hallo" : "");
            break;
        }
        case Call::Write:
            dos::detail::Calls.Write = dos_testing::FailFirst(dos::detail::Calls.Write, c.error);
            // Create empties the file left by the case before. The Fail case relies on this: it
            // expects "" although the Retry case wrote "Hallo Welt".
            ASSERT_EQ(file.Open(At("NEU.TXT"), dos::OpenMode::Create), 0);
            result = file.Write("Hallo Welt");
            EXPECT_EQ(file.Close(), 0);
            EXPECT_EQ(temp.Read("NEU.TXT"), result == 0 ? "Hallo Welt" : "");
            break;
        }
        EXPECT_EQ(result, c.result);
        // Exactly one question even after Retry, because FailFirst lets the second call through.
        EXPECT_EQ(faults.asked.size(), c.asked < 0 ? 0u : 1u);
        if (!faults.asked.empty()) {
            EXPECT_EQ(faults.asked[0], std::make_pair(c.asked, std::string("C")));
        }
    }
}

} // namespace
