#include "platform/dos/FSearch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos/DosPath.h"
#include "support/TempDir.h"

using testing_support::TempDir;

namespace {

TEST(FSearch, CandidatesInOrderAsBuilt) {
    TempDir dir;
    dir.Write("A/EINS.INI", "a");
    dir.Write("B/EINS.INI", "b");
    dir.Write("B/ZWEI.INI", "b");
    std::filesystem::create_directories(dir.Path() / "A" / "ZWEI.INI");
    const std::string a = dos::ToDosPath(dir.Path().string()) + "\\A";
    const std::string b = dos::ToDosPath(dir.Path().string()) + "\\B";
    // Joined with one backslash, and none added after a directory that ends in one.
    EXPECT_EQ(dos::FSearch("EINS.INI", a + ";" + b), a + "\\EINS.INI");
    EXPECT_EQ(dos::FSearch("EINS.INI", b + "\\;" + a), b + "\\EINS.INI");
    EXPECT_EQ(dos::FSearch("ZWEI.INI", a + ";" + b), b + "\\ZWEI.INI");
    EXPECT_EQ(dos::FSearch("DREI.INI", a + ";" + b), "");
    EXPECT_EQ(dos::FSearch("ZWEI.INI", a), "");
    // The current directory comes first, named by the bare name.
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path() / "B");
    EXPECT_EQ(dos::FSearch("eins.ini", a), "eins.ini");
    EXPECT_EQ(dos::FSearch("EINS.INI", ""), "EINS.INI");
    std::filesystem::current_path(saved);
    // An empty member between semicolons names the root directory, as DOS reads it.
    EXPECT_EQ(dos::FSearch("etc\\passwd", ";" + a), "\\etc\\passwd");
    EXPECT_EQ(dos::FSearch("etc", ";"), "") << "a directory is no file";
}

TEST(FSearch, OneDirectoryIsOneWhateverItsNameHolds) {
    TempDir dir;
    dir.Write("Programm;Ordner/VLMHELP.HLP", "h");
    dir.Write("Programm/VLMHELP.HLP", "falsch");
    const std::string folder = dos::ToDosPath(dir.Path().string()) + "\\Programm;Ordner";
    EXPECT_EQ(dos::FSearchIn("VLMHELP.HLP", folder), folder + "\\VLMHELP.HLP");
    EXPECT_EQ(dos::FSearchIn("VELUMAR.CFG", folder), "");
    EXPECT_EQ(dos::FSearchIn("etc\\passwd", ""), "") << "no directory is not the root";
}

} // namespace
