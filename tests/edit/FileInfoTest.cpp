#include "edit/FileInfo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "edit/EditTestSupport.h"
#include "edit/FileCommandState.h"
#include "platform/dos/DosPath.h"
#include "platform/ui/core/TProgram.h"
#include "support/TempDir.h"

namespace {

using namespace edit_testing;
using testing_support::TempDir;

struct CountCase {
    const char* what;
    std::string bytes;
    std::uint64_t size, words, pages;
};

void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.what;
}

class Counts : public testing::TestWithParam<CountCase> {};

TEST_P(Counts, SizeWordsAndPagesOfTheFileAsStored) {
    TempDir dir;
    const std::string path = dos::ToDosPath(dir.Write("T.TXT", GetParam().bytes).string());
    EXPECT_EQ(FileSizeOf(path), GetParam().size);
    EXPECT_EQ(CountWords(path), GetParam().words);
    EXPECT_EQ(CountPages(path), GetParam().pages);
}

std::string Long(std::size_t n, char c) {
    return std::string(n, c);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Counts,
    testing::Values(CountCase{"two words, one line", "Hallo Welt\r\n", 12, 2, 1},
                    CountCase{"empty", "", 0, 0, 0}, CountCase{"one line break", "\r\n", 2, 0, 1},
                    CountCase{"a last line of a form feed", "Text\r\n\x0C", 7, 1, 2},
                    CountCase{"two form feeds in one line",
                              "a\x0C\x0C"
                              "b\r\nc\r\n",
                              9, 3, 2},
                    // Umlauts, ß, apostrophes and underscores all end words; digits are word characters.
                    CountCase{"separators",
                              "Gr\x94\xE1"
                              "e it's snake_case 42",
                              24, 7, 1},
                    CountCase{"text ends at 1Ah", "eins zwei\x1A drei\x0C\r\n\x0C", 19, 2, 1},
                    CountCase{"1Ah first", "\x1AText\r\n", 7, 0, 0},
                    // Words at the end of the text count, also one of a single letter, also after a bare CR.
                    CountCase{"no line end", "Ende", 4, 1, 1}, CountCase{"a single letter", "a", 1, 1, 1},
                    CountCase{"bare CR", "Hallo\rx", 7, 2, 1},
                    // A word runs on over the 253-byte pieces of a long line.
                    CountCase{"long word", Long(600, 'w') + "\r\n", 602, 1, 1},
                    CountCase{"long word at the end", Long(253, 'w') + "x", 254, 1, 1},
                    // Only the first 255 bytes of a line are looked at for a form feed.
                    CountCase{"form feed at byte 255", Long(254, ' ') + "\x0C\r\nx", 258, 1, 2},
                    CountCase{"form feed at byte 256", Long(255, ' ') + "\x0C\r\nx", 259, 1, 1},
                    // A line feed alone ends no line.
                    CountCase{"line feeds only", "a\n\x0C\nb\n\x0C\n", 8, 2, 2},
                    CountCase{"line feeds only, late form feed", Long(300, ' ') + "\n\x0C", 302, 0, 1},
                    // Only one line feed after a CR is skipped; the next starts a line of its own.
                    CountCase{"CR LF LF", "a\r\n\n\x0C", 5, 1, 2}));

TEST(Counts, ManyPagesAndLargeFiles) {
    TempDir dir;
    std::string bytes;
    for (int i = 0; i < 70000; ++i)
        bytes += "\x0C\r\n";
    const std::string path = dos::ToDosPath(dir.Write("SEITEN.TXT", bytes).string());
    EXPECT_EQ(CountPages(path), 70001u);
    EXPECT_EQ(FileSizeOf(path), 210000u);
}

TEST(Counts, NothingForAFileThatCannotBeRead) {
    TempDir dir;
    const std::string missing = dos::ToDosPath((dir.Path() / "FEHLT.TXT").string());
    const std::string folder = dos::ToDosPath(dir.Path().string());
    EXPECT_EQ(FileSizeOf(missing), std::nullopt);
    for (const std::string& path : {missing, folder}) {
        EXPECT_EQ(CountWords(path), std::nullopt) << path;
        EXPECT_EQ(CountPages(path), std::nullopt) << path;
    }
}

TEST(FormatThousands, FullStopsBetweenGroupsOfThree) {
    const std::pair<std::uint64_t, const char*> cases[] = {{0, "0"},
                                                           {999, "999"},
                                                           {1000, "1.000"},
                                                           {65535, "65.535"},
                                                           {100000, "100.000"},
                                                           {1234567, "1.234.567"},
                                                           {4294967296, "4.294.967.296"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(FormatThousands(number), text) << number;
}

// The command in a folder of its own, as the current directory.
class ShowFileInfoTest : public testing::Test {
protected:
    ShowFileInfoTest() : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir.Path());
        CurrentFileName = "*.*";
    }
    ~ShowFileInfoTest() override { std::filesystem::current_path(saved_); }

    TempDir dir;
    DialogApp d;

private:
    std::filesystem::path saved_;
};

TEST_F(ShowFileInfoTest, ShowsTheResultsAtTheTopLeftCorner) {
    dir.Write("HALLO.TXT", std::string(1000, 'x') + "\r\n\x0C");
    const std::string path = dos::ToDosPath(std::filesystem::canonical(dir.Path()).string()) + "\\HALLO.TXT";
    std::uint16_t fileDialogContext = 0, resultContext = 0;
    d.Then([&] { fileDialogContext = TProgram::Application->GetHelpCtx(); });
    d.Keys("hallo.txt<Enter>");
    std::string picture;
    d.Snap(picture, TRect(0, 1, 61, 12));
    d.Then([&] { resultContext = TProgram::Application->GetHelpCtx(); });
    d.Keys("<Enter>");
    ShowFileInfo();
    EXPECT_EQ(fileDialogContext, hcFileInfoDialog);
    EXPECT_EQ(resultContext, hcFileInfoResult);
    // The name line, centred within the 58 columns of the text.
    const std::string nameLine = " Dateiname: " + path.substr(0, path.size() - 9) + "hallo.txt";
    const std::size_t left = (58 - nameLine.size()) / 2;
    std::string expected = R"(
╔═[■]════════════════ Dateiinformation ════════════════════╗░|
║                                                          ║░|
)";
    expected +=
        "║" + std::string(left, ' ') + nameLine + std::string(58 - left - nameLine.size(), ' ') + "║░|\n";
    expected += R"(║                  Dateigröße: 1.003 Bytes                 ║░|
║                     Anzahl Wörter: 1                     ║░|
║                     Anzahl Seiten: 2                     ║░|
║                                                          ║░|
║                            OK   ▄                        ║░|
║                          ▀▀▀▀▀▀▀▀                        ║░|
╚══════════════════════════════════════════════════════════╝░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
)";
    EXPECT_EQ(picture, expected);
    // The chosen file is not remembered.
    EXPECT_EQ(CurrentFileName, "*.*");
}

TEST_F(ShowFileInfoTest, CancelledFileDialogShowsNothing) {
    CurrentFileName = "*.TXT";
    // Any further dialog would wait for keys the script does not have.
    d.Keys("<Esc>");
    ShowFileInfo();
    EXPECT_EQ(CurrentFileName, "*.TXT");
}

TEST_F(ShowFileInfoTest, FileThatCannotBeOpenedIsReported) {
    std::string row;
    d.Keys("FEHLT.TXT<Enter>");
    d.Then([&] { row = d.terminal.Row(10); });
    d.Keys("<Enter>");
    ShowFileInfo();
    EXPECT_NE(row.find("Datei nicht gefunden!"), std::string::npos) << row;
}

TEST_F(ShowFileInfoTest, SwitchLeftByStartUpStartsTheDialogWithAllFiles) {
    const std::pair<const char*, const char*> cases[] = {
        {"/B", "*.*"}, {"/x", "*.*"}, {"/W", "*.*"}, {"/BS", "/BS"}, {"*.TXT", "*.TXT"}};
    for (const auto& [left, offered] : cases) {
        CurrentFileName = left;
        std::string nameLine;
        d.Then([&] { nameLine = d.terminal.Row(6); });
        d.Keys("<Esc>");
        ShowFileInfo();
        EXPECT_NE(nameLine.find(std::string("║   ") + offered + " "), std::string::npos)
            << left << ": " << nameLine;
        EXPECT_EQ(CurrentFileName, offered);
    }
}

// A device or a pipe may never end: it is refused at once, and the program goes on.
TEST_F(ShowFileInfoTest, DevicesAndPipesAreRefused) {
    ASSERT_EQ(mkfifo((dir.Path() / "ROHR").c_str(), 0600), 0);
    for (const char* name : {"C:\\dev\\null", "C:\\dev\\zero", "ROHR", "NUL"}) {
        std::string message;
        d.Keys(std::string(name) + "<Enter>");
        d.Then([&] { message = Area(d.terminal, TRect(20, 8, 60, 17)); });
        d.Keys("<Enter>");
        ShowFileInfo();
        EXPECT_NE(message.find("Fehler beim Lesen von"), std::string::npos) << name << message;
    }
}

// A large file is measured under a note that tells how far it has come; Esc stops the measuring
// and no result follows (a result box would wait for keys the script does not have).
TEST_F(ShowFileInfoTest, LargeFileShowsProgressAndEscStopsIt) {
    dir.Write("GROSS.TXT", std::string(3 << 20, 'x'));
    d.Keys("GROSS.TXT<Enter>");
    std::string note;
    d.Snap(note, TRect(22, 9, 58, 16));
    d.Keys("<Esc>");
    ShowFileInfo();
    EXPECT_EQ(note, R"(
╔════════ Dateiinformation ════════╗|
║                                  ║|
║     Datei wird gemessen: 1 %     ║|
║                                  ║|
║          Esc bricht ab.          ║|
║                                  ║|
╚══════════════════════════════════╝|
)");
}

} // namespace
