/*
 * Runs DOS-style searches over real host folders and checks which entries match, in what order,
 * with which attributes and with which error codes. Most tests share a small tree that holds one
 * entry for each awkward case: hidden, non-ASCII and invalid names, a directory that looks like a
 * file, and a FIFO. A search begins with FindFirst, and Current may be read only while the last
 * call returned 0. FindNext then moves on until it returns an error.
 */
#include "platform/dos/DirSearch.h"

#include "DosTestHelpers.h"
#include "platform/dos/FileAttr.h"
#include "support/OrdinaryUser.h"
#include "support/TempDir.h"

#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using dos_testing::Dos;
using testing_support::TempDir;

// Every name a search finds, in order, with "/" after directories.
std::vector<std::string> Found(const std::string& pattern, std::uint8_t attr, int* error = nullptr) {
    std::vector<std::string> names;
    dos::DirSearch search;
    int result = search.FindFirst(pattern, attr);
    // Saved before the loop overwrites result, so the caller gets the code from FindFirst and not
    // the one that ended the search.
    if (error) *error = result;
    for (; result == 0; result = search.FindNext())
        names.push_back(search.Current().Name + (search.Current().Attr & dos::faDirectory ? "/" : ""));
    return names;
}

class DirSearchTree : public ::testing::Test {
protected:
    DirSearchTree() {
        temp.Write("Brief.txt", "Hallo");
        temp.Write("a.TXT", "");
        temp.Write("README", "");
        temp.Write(".versteckt.txt", "");
        temp.Write("\xC3\x84rger.txt", ""); // Ärger.txt
        temp.Write("bad\xFF.txt", "");
        temp.Write("Alt.txt/inner.txt", ""); // a directory whose name matches *.txt
        temp.Write(".git/config", "");
        // A FIFO is neither a regular file nor a directory; the search shows it as a system file,
        // so it appears only when the mask asks for those.
        mkfifo((temp.Path() / "rohr.txt").c_str(), 0600);
        // Ends in a backslash so that tests can append a pattern directly.
        dir = Dos(temp.Path()) + "\\";
    }
    TempDir temp;
    std::string dir;
};

TEST_F(DirSearchTree, AttributeMasksChooseTheEntries) {
    using V = std::vector<std::string>;
    // The byte FF appears as DCFF between two 1A bytes. The literal is split because the D after
    // \x1A would count as another hex digit.
    const std::string Bad = "bad\x1A"
                            "DCFF\x1A.txt"; // the exact form of the invalid byte
    // Mask 0 finds ordinary files, and 0x27 adds the hidden file and the FIFO but no directories.
    // The expected order ignores case, so a.TXT precedes Alt.txt, and the name with the umlaut
    // comes last. The pattern *.* also finds README, which has no dot.
    const struct {
        const char* pattern;
        std::uint8_t attr;
        V names;
    } cases[] = {
        {"*.TXT", 0, {"a.TXT", Bad, "Brief.txt", "\x8Erger.txt"}},
        {"*.TXT", 0x27, {".versteckt.txt", "a.TXT", Bad, "Brief.txt", "rohr.txt", "\x8Erger.txt"}},
        {"*.TXT", dos::faDirectory, {"a.TXT", "Alt.txt/", Bad, "Brief.txt", "\x8Erger.txt"}},
        {"*.*",
         dos::faDirectory | dos::faHidden,
         {"./", "../", ".git/", ".versteckt.txt", "a.TXT", "Alt.txt/", Bad, "Brief.txt", "README",
          "\x8Erger.txt"}},
        {"\x84*", 0, {"\x8Erger.txt"}}, // ä* finds Ärger
        {"brief.txt", 0, {"Brief.txt"}},
        {"*.*", dos::faVolumeID, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(dir + c.pattern, c.attr), c.names) << c.pattern << " " << int(c.attr);
}

TEST_F(DirSearchTree, EntriesCarryAttributesSizeTimeAndHostPath) {
    dos::DirSearch search;
    ASSERT_EQ(search.FindFirst(dir + "BRIEF.TXT", 0), 0);
    const dos::SearchRec& brief = search.Current();
    EXPECT_EQ(brief.Attr, dos::faArchive);
    EXPECT_EQ(brief.Size, 5u);
    // The expected path is made canonical because the temporary folder may itself be reached
    // through a symbolic link.
    EXPECT_EQ(brief.HostPath, (std::filesystem::canonical(temp.Path()) / "Brief.txt").string());
    EXPECT_EQ(brief.Name, "Brief.txt");

    std::tm when{};
    // The year counts from 1900 and the month from 0, so 2 means March and the search must report
    // 3. With tm_isdst at -1, mktime works out daylight saving time itself.
    when.tm_year = 2024 - 1900, when.tm_mon = 2, when.tm_mday = 5, when.tm_hour = 14, when.tm_min = 7;
    when.tm_isdst = -1;
    const timespec times[2] = {{mktime(&when), 0}, {mktime(&when), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (temp.Path() / "Brief.txt").c_str(), times, 0), 0);
    // The search starts again so that it reads the new time.
    ASSERT_EQ(search.FindFirst(dir + "BRIEF.TXT", 0), 0);
    const dos::DateTime& t = search.Current().Time;
    EXPECT_EQ((std::vector<int>{t.Year, t.Month, t.Day, t.Hour, t.Min}),
              (std::vector<int>{2024, 3, 5, 14, 7}));

    ASSERT_EQ(search.FindFirst(dir + "ALT.TXT", dos::faDirectory), 0);
    EXPECT_EQ(search.Current().Attr, dos::faDirectory); // exactly 10h, so the program can tell
    ASSERT_EQ(search.FindFirst(dir + ".GIT", dos::faDirectory | dos::faHidden), 0);
    EXPECT_EQ(search.Current().Attr, dos::faDirectory | dos::faHidden);
    ASSERT_EQ(search.FindFirst(dir + "ROHR.TXT", dos::faSysFile), 0);
    EXPECT_EQ(search.Current().Attr, dos::faSysFile);
    // The pattern names one entry, so the next step reports 18, no more files.
    EXPECT_EQ(search.FindNext(), 18);
}

TEST_F(DirSearchTree, ReadOnlyMeansNotWritableByUs) {
    chmod((temp.Path() / "Brief.txt").c_str(), 0444);
    // Root may write despite mode 0444, so the search runs as an ordinary user, who first needs
    // access to the folder.
    testing_support::OpenToAll(temp.Path());
    const std::string pattern = dir + "BRIEF.TXT";
    EXPECT_EQ(testing_support::RunUnprivileged([&] {
                  dos::DirSearch search;
                  // 255 marks a failed search and cannot be mistaken for the expected 0x21.
                  return search.FindFirst(pattern, 0) == 0 ? search.Current().Attr : 255;
              }),
              dos::faArchive | dos::faReadOnly);
}

// A pattern with wildcards that matches nothing gives 18, a plain name gives 2. A missing folder,
// a file used as a folder and an unknown drive all give 3.
TEST_F(DirSearchTree, ReportsWhatDosReportsWhenNothingIsFound) {
    int error = 0;
    EXPECT_TRUE(Found(dir + "*.DOC", 0x27, &error).empty());
    EXPECT_EQ(error, 18);
    EXPECT_TRUE(Found(dir + "FEHLT.TXT", 0x27, &error).empty());
    EXPECT_EQ(error, 2);
    EXPECT_TRUE(Found(dir + "FEHLT\\*.*", 0x27, &error).empty());
    EXPECT_EQ(error, 3);
    EXPECT_TRUE(Found(dir + "BRIEF.TXT\\*.*", 0x27, &error).empty());
    EXPECT_EQ(error, 3);
    EXPECT_TRUE(Found("D:\\*.*", 0x27, &error).empty());
    EXPECT_EQ(error, 3);
}

TEST(DirSearch, TheRootHasNoDotEntries) {
    const std::vector<std::string> names = Found("C:\\*.*", dos::faDirectory | dos::faHidden);
    ASSERT_FALSE(names.empty());
    // Checking the first name is enough, since the dot entries lead the list wherever they exist.
    EXPECT_NE(names.front(), ".");
    EXPECT_NE(names.front(), "..");
}

TEST(DirSearch, TwentyThousandEntriesAreAllFound) {
    TempDir temp;
    for (int i = 0; i < 20000; ++i) {
        // Odd numbers get .txt and even ones .dat, so exactly half of the 20000 files match.
        const int fd = open((temp.Path() / ("f" + std::to_string(i) + (i % 2 ? ".txt" : ".dat"))).c_str(),
                            O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        // Closed at once, or the loop would run into the limit on open files.
        close(fd);
    }
    dos::DirSearch search;
    int count = 0;
    for (int r = search.FindFirst(Dos(temp.Path()) + "\\*.TXT", 0x27); r == 0; r = search.FindNext())
        ++count;
    EXPECT_EQ(count, 10000);
}

} // namespace
