/*
 * Checks the path functions in two groups. FExpand, FSplit, ReplaceExtension, DirectoryOf and
 * ShortPath are given names that need not exist, so their results come from the text and, for
 * relative paths, the current directory. ToHostPath and ChDir are run against real directories,
 * where the spelling on disk decides the result. Tests that depend on the current directory hold a
 * CurrentDirectory, since that setting belongs to the whole process.
 */
#include "platform/dos/DosPath.h"

#include "DosTestHelpers.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using dos_testing::CurrentDirectory;
using dos_testing::Dos;
using testing_support::TempDir;

TEST(DosPath, FExpandBuildsFullPathsFromTheCurrentDirectory) {
    TempDir temp;
    std::filesystem::create_directories(temp.Path() / "home" / "ute");
    // Declared after temp and so destroyed before it: the process has left the directory by the
    // time temp goes.
    CurrentDirectory cd(temp.Path() / "home" / "ute");
    const std::string ute = Dos(temp.Path() / "home" / "ute");
    const std::string home = Dos(temp.Path() / "home");
    // Each ".." removes the part before it, so ".\a\.\b\..\c" becomes a\c. Names keep their case
    // and only the drive letter is raised. A closing backslash stays if it was typed, and a bare
    // root keeps its own.
    const struct {
        const char* path;
        std::string full;
    } cases[] = {
        {"BRIEF.TXT", ute + "\\BRIEF.TXT"},
        {"texte/alt\\BRIEF.TXT", ute + "\\texte\\alt\\BRIEF.TXT"}, // both separators
        {"..\\x.txt", home + "\\x.txt"},
        {".\\a\\.\\b\\..\\c", ute + "\\a\\c"},
        {"c:brief.txt", ute + "\\brief.txt"}, // drive without root: current directory of C:
        {"C:\\TEXT\\BRIEF.TXT", "C:\\TEXT\\BRIEF.TXT"},
        {"\\TEXT\\\\BRIEF.TXT", "C:\\TEXT\\BRIEF.TXT"},
        {"/usr/../etc/passwd", "C:\\etc\\passwd"},
        {"C:\\..\\..\\x", "C:\\x"}, // no way above the root
        {"C:\\TEXT\\", "C:\\TEXT\\"},
        {"C:\\TEXT\\..", "C:\\"},
        {"C:\\", "C:\\"},
        {"d:\\daten\\x", "D:\\daten\\x"},
        {"", ute},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos::FExpand(c.path), c.full) << c.path;
}

TEST(DosPath, FExpandNeverCutsALongPath) {
    const std::string longName(200, 'x');
    const std::string full = dos::FExpand("C:\\" + longName + "\\" + longName);
    // 3 for "C:\", two names of 200 and one separator make 404, more than a one-byte length could
    // hold.
    EXPECT_EQ(full.size(), 3 + 200 + 1 + 200);
}

TEST(DosPath, SplitsAndReplacesExtensions) {
    // The extension starts at the last dot of the last part, so the dot in V1.0 does not count,
    // nor does one that begins the name. Dir, Name and Ext joined together give the path back
    // unchanged.
    const struct {
        const char* path;
        const char* dir;
        const char* name;
        const char* ext;
        const char* backup;
    } cases[] = {
        {"C:\\TEXT\\BRIEF.TXT", "C:\\TEXT\\", "BRIEF", ".TXT", "C:\\TEXT\\BRIEF.BAK"},
        {"C:\\V1.0\\README", "C:\\V1.0\\", "README", "", "C:\\V1.0\\README.BAK"},
        {"archiv.tar.gz", "", "archiv.tar", ".gz", "archiv.tar.BAK"},
        {"/home/ute/.profile", "/home/ute/", ".profile", "",
         "/home/ute/.profile.BAK"}, // not ".BAK" for every dot file
        {"C:NOTIZ.", "C:", "NOTIZ", ".", "C:NOTIZ.BAK"},
    };
    for (const auto& c : cases) {
        const dos::PathParts parts = dos::FSplit(c.path);
        EXPECT_EQ(parts.Dir, c.dir) << c.path;
        EXPECT_EQ(parts.Name, c.name) << c.path;
        EXPECT_EQ(parts.Ext, c.ext) << c.path;
        EXPECT_EQ(dos::ReplaceExtension(c.path, ".BAK"), c.backup) << c.path;
    }
    // The directory as a search list names it: no closing backslash, the drive alone for the root.
    EXPECT_EQ(dos::DirectoryOf("C:\\TOOLS\\VELUMAR"), "C:\\TOOLS");
    EXPECT_EQ(dos::DirectoryOf("C:\\VELUMAR"), "C:");
    EXPECT_EQ(dos::DirectoryOf("VELUMAR"), "");
}

TEST(DosPath, ShortPathKeepsTheDriveAndTheEnd) {
    // Whole directories are dropped from the left until the rest fits. With "texte" the short form
    // is 3 + 3 + 6 + 10 = 22 wide, so it fits 22 but not 20. If the name alone is too long, its
    // tail fills what "C:\..." leaves: 20 - 6 = 14 characters. In the exact-form case four places
    // remain, and four bytes from the end would start inside the form, so only "yz" is kept.
    const struct {
        const char* path;
        std::size_t width;
        const char* shown;
    } cases[] = {
        {"C:\\home\\ute\\texte\\BRIEF.TXT", 30, "C:\\home\\ute\\texte\\BRIEF.TXT"}, // fits
        {"C:\\home\\ute\\texte\\BRIEF.TXT", 22, "C:\\...\\texte\\BRIEF.TXT"},
        {"C:\\home\\ute\\texte\\BRIEF.TXT", 20, "C:\\...\\BRIEF.TXT"},
        {"C:\\home\\Ein sehr langer Name.TXT", 20, "C:\\...anger Name.TXT"}, // the name's end
        {"C:\\a\\x\x1A"
         "20AC\x1A"
         "yz",
         10, "C:\\...yz"}, // never half an exact form
        {"texte\\unter\\BRIEF.TXT", 16, "...\\BRIEF.TXT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos::ShortPath(c.path, c.width), c.shown) << c.path << " " << c.width;
}

class Resolution : public ::testing::Test {
protected:
    // The tree holds the awkward cases: a byte that is not UTF-8, a backslash that is part of a
    // host name, and two names that differ only in case, which needs a case-sensitive file system.
    Resolution() {
        temp.Write("Texte/Brief.txt", "a");
        temp.Write("Texte/\xC3\x9C"
                   "bung.TXT",
                   "b"); // "Übung.TXT" in UTF-8
        temp.Write("Texte/bad\xFF.txt", "c");
        temp.Write("Texte/back\\slash", "d");
        temp.Write("Zwei/note", "e");
        temp.Write("Zwei/NOTE", "f");
    }
    // "(none)" stands for an empty result and equals no expected path, so a failed lookup shows up
    // as a plain mismatch.
    std::string Host(const std::string& relativeDos) {
        return dos::ToHostPath(Dos(temp.Path()) + "\\" + relativeDos).value_or("(none)");
    }
    std::string Under(const std::string& relativeHost) { return (temp.Path() / relativeHost).string(); }
    TempDir temp;
};

TEST_F(Resolution, FindsNamesIgnoringCaseAndKeepsTheirSpelling) {
    EXPECT_EQ(Host("texte\\BRIEF.TXT"), Under("Texte/Brief.txt"));
    EXPECT_EQ(Host("TEXTE/\x81"
                   "bung.txt"),
              Under("Texte/\xC3\x9C"
                    "bung.TXT"));                      // typed ü finds Ü
    EXPECT_EQ(Host("Zwei\\note"), Under("Zwei/note")); // the exact name wins
    // With both note and NOTE present, neither is preferred; the typed spelling comes back, which
    // names no existing file.
    EXPECT_EQ(Host("Zwei\\Note"), Under("Zwei/Note")); // two candidates: none taken
}

TEST_F(Resolution, NewNamesKeepTheTypedSpelling) {
    EXPECT_EQ(Host("TEXTE\\Neu.txt"), Under("Texte/Neu.txt"));
    // Once a part is not found, the rest is taken as typed and only converted to UTF-8. A path is
    // returned although the directory neu does not exist.
    EXPECT_EQ(Host("texte\\neu\\\x84rger.txt"), Under("Texte/neu/\xC3\xA4rger.txt"));
    EXPECT_EQ(Host("texte\\\x1A"
                   "20AC\x1A.BAK"),
              Under("Texte/\xE2\x82\xAC.BAK"));
}

TEST_F(Resolution, NamesWithoutACp437FormOpenExactlyTheirOwnFile) {
    // Look-alikes beside each other (€uro and Euro, two names of the same shape): each exact form
    // finds its own entry.
    const struct {
        // Between the two \x1A marks stands the code point in hex, so U+20AC becomes 20AC. A byte
        // that is not valid UTF-8 is written as DC and its own two digits, FF giving DCFF. The
        // backslash and '?' need the form because they have a meaning in DOS paths and patterns.
        const char* host;
        const char* dos;
    } cases[] = {
        {"bad\xFF.txt", "bad\x1A"
                        "DCFF\x1A.txt"},
        {"back\\slash", "back\x1A"
                        "5C\x1Aslash"},
        {"wer?.txt", "wer\x1A"
                     "3F\x1A.txt"},
        {"\xE2\x82\xAC"
         "uro.txt",
         "\x1A"
         "20AC\x1Auro.txt"},
        {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "\x1A"
                                         "65E5\x1A\x1A"
                                         "672C\x1A.txt"},
        {"\xE4\xB8\xAD\xE5\x9B\xBD.txt", "\x1A"
                                         "4E2D\x1A\x1A"
                                         "56FD\x1A.txt"},
        {"\xE2\x98\xBA"
         "x",
         "\x1A"
         "263A\x1Ax"}, // a glyph CP437 shows only for a control byte
    };
    // Written before the loop so that €uro.txt has a rival when it is looked up. The files of
    // earlier cases stay as well, so the two Chinese-character names also meet.
    temp.Write("Texte/Euro.txt", "");
    for (const auto& c : cases) {
        temp.Write(std::string("Texte/") + c.host, "");
        EXPECT_EQ(dos::DosNameOf(c.host), c.dos) << c.host;
        EXPECT_EQ(Host(std::string("texte\\") + c.dos), Under(std::string("Texte/") + c.host)) << c.host;
    }
}

TEST_F(Resolution, OtherDrivesHaveNoHostPath) {
    EXPECT_FALSE(dos::ToHostPath("D:\\Texte").has_value());
}

TEST_F(Resolution, APathEndsAtANulByte) {
    using namespace std::string_literals;
    // The s suffix keeps the zero byte and ".bak" in the string; a plain literal would already end
    // at the zero before reaching ToHostPath.
    EXPECT_EQ(Host("texte\\brief.txt\0.bak"s), Under("Texte/Brief.txt"));
}

TEST(DosPath, CurrentDirectoryInDosFormAndChDir) {
    TempDir temp;
    std::filesystem::create_directories(temp.Path() / "Texte" / "Alt");
    temp.Write("datei", "");
    // Also undoes the ChDir calls below, which move the whole process.
    CurrentDirectory cd(temp.Path());
    EXPECT_EQ(dos::GetCurDir(), Dos(temp.Path()));
    EXPECT_EQ(dos::GetCurDir().substr(0, 3), "C:\\");
    EXPECT_EQ(dos::ChDir("TEXTE\\alt"), 0);
    EXPECT_EQ(dos::GetCurDir(), Dos(temp.Path() / "Texte" / "Alt"));
    EXPECT_EQ(dos::ChDir(".."), 0);
    EXPECT_EQ(dos::GetCurDir(), Dos(temp.Path() / "Texte"));
    EXPECT_EQ(dos::ChDir("fehlt"), 3);
    // The target exists but is a file, and that gives 3 just like a missing directory.
    EXPECT_EQ(dos::ChDir("..\\datei"), 3);
    EXPECT_EQ(dos::ChDir("D:\\"), 15);
    // The three failed calls must have left the current directory where it was.
    EXPECT_EQ(dos::GetCurDir(), Dos(temp.Path() / "Texte"));
}

TEST(DosPath, HostPathsInDosForm) {
    // ü becomes \x81 and ß becomes \xE1. The literal is split because the following e would
    // otherwise be read as another hex digit.
    EXPECT_EQ(dos::ToDosPath("/home/ute/Grüße.txt"), "C:\\home\\ute\\Gr\x81\xE1"
                                                     "e.txt");
    EXPECT_EQ(dos::ToDosPath("/"), "C:\\");
    EXPECT_EQ(dos::ToDosPath("/a//b/./c/../d"), "C:\\a\\b\\d");
    TempDir temp;
    CurrentDirectory cd(temp.Path());
    EXPECT_EQ(dos::ToDosPath("x/y"), dos::GetCurDir() + "\\x\\y");
}

} // namespace
