// The arguments after the checks: which windows open, in which order, and what start-up leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/AppScenario.h"
#include "edit/FileCommandState.h"
#include "editor/EditWindow.h"
#include "editor/EditorFlags.h"
#include "editor/FileEditor.h"
#include "support/KeyScript.h"
#include "support/ScreenPicture.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

// A small tree: files in either case, a hidden one, a directory whose name matches *.TXT.
void WriteTree(const TempDir& dir) {
    dir.Write("A.TXT", "Alpha\r\n");
    dir.Write("B.TXT", "Beta\r\n");
    dir.Write("NOTIZ.DOC", "Doc\r\n");
    dir.Write(".VERSTECKT.TXT", "Hidden\r\n");
    dir.Write("SUB/C.TXT", "Gamma\r\n");
    dir.Write("SUB/ORDNER.TXT/D.TXT", "Delta\r\n");
}

struct OpeningCase {
    std::vector<std::string> arguments;
    std::vector<std::string> windows; ///< front to back
};

void PrintTo(const OpeningCase& c, std::ostream* out) {
    for (const auto& a : c.arguments)
        *out << '[' << a << ']';
}

class Opening : public testing::TestWithParam<OpeningCase> {};

TEST_P(Opening, OpensTheNamedFilesLastOnTop) {
    TempDir dir;
    WriteTree(dir);
    term::HeadlessTerminal terminal;
    std::vector<std::string> windows;
    terminal.PushCallback([&] { windows = OpenFileNames(dir.Path()); });
    Type(terminal, "<Alt-X>");
    RunApp(GetParam().arguments, terminal, dir.Path());
    EXPECT_EQ(windows, GetParam().windows);
}

const std::string LongName = std::string(85, 'L');

INSTANTIATE_TEST_SUITE_P(
    Arguments, Opening,
    testing::Values(OpeningCase{{}, {}}, OpeningCase{{"A.TXT", "B.TXT"}, {"B.TXT", "A.TXT"}},
                    // Names are found ignoring case and shown as they are on disk.
                    OpeningCase{{"a.txt"}, {"A.TXT"}}, OpeningCase{{"sub/c.txt"}, {"SUB\\C.TXT"}},
                    // A file that does not exist yet opens empty under its name.
                    OpeningCase{{"NEU.TXT"}, {"NEU.TXT"}},
                    // Matches in the order of the search, hidden ones too, the directory skipped.
                    OpeningCase{{"*.txt"}, {"B.TXT", "A.TXT", ".VERSTECKT.TXT"}},
                    OpeningCase{{"sub\\*.*"}, {"SUB\\C.TXT"}},
                    // A combined switch is a file name; a switch after files still counts as one.
                    OpeningCase{{"/BS"}, {"C:\\BS"}}, OpeningCase{{"A.TXT", "/X", "/b"}, {"A.TXT"}},
                    // A name is never cut: a cut one would open another file.
                    OpeningCase{{LongName}, {LongName}}));

// Names as Linux programs pass them: folders after '/', characters DOS refused, a dash after "--".
class LinuxNames : public testing::TestWithParam<OpeningCase> {};

TEST_P(LinuxNames, OpenAsTheyAre) {
    TempDir dir;
    for (const char* name :
         {"Notiz (1).txt", "x.txt~", "a+b.txt", "a,b;c.txt", "src/main.c", "src/bar.c", "-v"})
        dir.Write(name, "Text\n");
    term::HeadlessTerminal terminal;
    std::vector<std::string> windows;
    terminal.PushCallback([&] { windows = OpenFileNames(dir.Path()); });
    Type(terminal, "<Alt-X>");
    RunApp(GetParam().arguments, terminal, dir.Path());
    EXPECT_EQ(windows, GetParam().windows);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, LinuxNames,
    testing::Values(OpeningCase{{"src/main.c", "src/bar.c"}, {"src\\bar.c", "src\\main.c"}},
                    OpeningCase{{"Notiz (1).txt", "x.txt~", "a+b.txt", "a,b;c.txt"},
                                {"a,b;c.txt", "a+b.txt", "x.txt~", "Notiz (1).txt"}},
                    OpeningCase{{"--", "-v"}, {"-v"}}, OpeningCase{{"*(1).*"}, {"Notiz (1).txt"}}));

TEST(ProcessArguments, AbsoluteNameOpensThatFile) {
    TempDir dir;
    dir.Write("sub/brief.txt", "Text\n");
    term::HeadlessTerminal terminal;
    std::vector<std::string> windows;
    terminal.PushCallback([&] { windows = OpenFileNames(dir.Path()); });
    Type(terminal, "<Alt-X>");
    RunApp({(std::filesystem::canonical(dir.Path()) / "sub/brief.txt").string()}, terminal, "/");
    EXPECT_EQ(windows, std::vector<std::string>{"sub\\brief.txt"});
}

// +N, +N,C and +N:C put the cursor of the next name's windows, clamped to the text.
struct PlacementCase {
    std::vector<std::string> arguments;
    std::vector<TPoint> cursors; ///< column and line from 0 of each window, front to back
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    for (const auto& a : c.arguments)
        *out << '[' << a << ']';
}

class CursorPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(CursorPlacement, PutsTheCursorWhereThePositionSays) {
    TempDir dir;
    dir.Write("ZEILEN.TXT", "eins\nzwei\ndrei\nvier\n");
    dir.Write("ZWEI.TXT", "a\nbb\n");
    term::HeadlessTerminal terminal;
    std::vector<TPoint> cursors;
    terminal.PushCallback([&] {
        for (TEditWindow* window : VisibleEditWindows())
            cursors.push_back(window->editor->curPos);
    });
    Type(terminal, "<Alt-X>");
    RunApp(GetParam().arguments, terminal, dir.Path());
    EXPECT_EQ(cursors, GetParam().cursors);
}

INSTANTIATE_TEST_SUITE_P(Arguments, CursorPlacement,
                         testing::Values(PlacementCase{{"+3", "ZEILEN.TXT"}, {{0, 2}}},
                                         PlacementCase{{"+2,3", "ZEILEN.TXT"}, {{2, 1}}},
                                         PlacementCase{{"+2:99", "ZEILEN.TXT"}, {{4, 1}}},
                                         // Beyond the last line: the text's end.
                                         PlacementCase{{"+99", "ZEILEN.TXT"}, {{0, 4}}},
                                         // Only the next name: the file after it starts at the top.
                                         PlacementCase{{"+2", "ZEILEN.TXT", "ZWEI.TXT"}, {{0, 0}, {0, 1}}},
                                         // Every match of a pattern.
                                         PlacementCase{{"+2,2", "Z*.TXT"}, {{1, 1}, {1, 1}}}));

struct LeftOverCase {
    std::vector<std::string> arguments;
    std::string currentFileName;
    bool listerMode;
    std::uint16_t editorFlags;
};

void PrintTo(const LeftOverCase& c, std::ostream* out) {
    for (const auto& a : c.arguments)
        *out << '[' << a << ']';
}

class LeftOver : public testing::TestWithParam<LeftOverCase> {};

TEST_P(LeftOver, CurrentFileNameAndSwitches) {
    TempDir dir;
    WriteTree(dir);
    term::HeadlessTerminal terminal;
    Type(terminal, "<Alt-X>");
    RunApp(GetParam().arguments, terminal, dir.Path());
    EXPECT_EQ(CurrentFileName, GetParam().currentFileName);
    EXPECT_EQ(ListerMode, GetParam().listerMode);
    EXPECT_EQ(EditorFlags, GetParam().editorFlags);
}

constexpr std::uint16_t Backups = efBackupFiles | efPromptOnReplace;

INSTANTIATE_TEST_SUITE_P(Arguments, LeftOver,
                         testing::Values(LeftOverCase{{}, "*.*", false, Backups},
                                         // A file name is remembered upper-cased, umlauts included.
                                         LeftOverCase{{"brief-ü.txt"}, "BRIEF-\x9A.TXT", false, Backups},
                                         // A switch is remembered as typed.
                                         LeftOverCase{{"A.TXT", "/x"}, "/x", true, Backups},
                                         LeftOverCase{{"/b"}, "/b", false, efPromptOnReplace},
                                         LeftOverCase{{"/B"}, "/B", false, efPromptOnReplace},
                                         // Opening a window after /X ends lister mode.
                                         LeftOverCase{{"/X", "A.TXT"}, "A.TXT", false, Backups},
                                         // After a pattern, the last match with the pattern's directory.
                                         LeftOverCase{{"sub\\*.txt"}, "sub\\C.TXT", false, Backups},
                                         LeftOverCase{{"*.TXT"}, "B.TXT", false, Backups}));

// Names CP437 cannot spell, look-alikes, directories differing in case only, a trailing '?': the
// argument opens exactly one file, which F2 saves with its backup beside it; nothing else changes.
struct ExactNameCase {
    std::string argument;
    std::string saved;  ///< the host file changed
    std::string backup; ///< its backup
};

void PrintTo(const ExactNameCase& c, std::ostream* out) {
    *out << c.argument;
}

class ExactName : public testing::TestWithParam<ExactNameCase> {};

TEST_P(ExactName, OpensAndSavesOnlyItsOwnFile) {
    const std::vector<std::string> files = {"€uro.txt", "Euro.txt",        "日本.txt",        "中国.txt",
                                            "ab.txt",   "texte/brief.txt", "TEXTE/brief.txt", "BRIEF.TXT"};
    TempDir dir;
    for (const std::string& name : files)
        dir.Write(name, name + "\r\n");
    term::HeadlessTerminal terminal;
    Type(terminal, "x<F2><Alt-X>");
    RunApp({GetParam().argument}, terminal, dir.Path());
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
        if (entry.is_regular_file()) found.push_back(entry.path().lexically_relative(dir.Path()).string());
    std::vector<std::string> expected = files;
    expected.push_back(GetParam().backup);
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    for (const std::string& name : files)
        EXPECT_EQ(dir.Read(name), (name == GetParam().saved ? "x" : "") + name + "\r\n") << name;
    EXPECT_EQ(dir.Read(GetParam().backup), GetParam().saved + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Arguments, ExactName,
                         testing::Values(ExactNameCase{"€uro.txt", "€uro.txt", "€uro.BAK"},
                                         ExactNameCase{"euro.txt", "Euro.txt", "Euro.BAK"},
                                         ExactNameCase{"日本.txt", "日本.txt", "日本.BAK"},
                                         ExactNameCase{"中国.txt", "中国.txt", "中国.BAK"},
                                         ExactNameCase{"€uro*.txt", "€uro.txt", "€uro.BAK"},
                                         ExactNameCase{"texte\\*.txt", "texte/brief.txt", "texte/brief.BAK"},
                                         ExactNameCase{"TEXTE\\*.TXT", "TEXTE/brief.txt", "TEXTE/brief.BAK"},
                                         ExactNameCase{"BRIEF?.TXT", "BRIEF.TXT", "BRIEF.BAK"}));

TEST(ProcessArguments, BackupCopiesOnlyWithoutB) {
    for (const bool noBackups : {false, true}) {
        TempDir dir;
        dir.Write("A.TXT", "Alpha\r\n");
        term::HeadlessTerminal terminal;
        Type(terminal, "x<F2><Alt-X>");
        RunApp(noBackups ? std::vector<std::string>{"A.TXT", "/b"} : std::vector<std::string>{"A.TXT"},
               terminal, dir.Path());
        EXPECT_EQ(dir.Read("A.TXT"), "xAlpha\r\n");
        EXPECT_EQ(std::filesystem::exists(dir.Path() / "A.BAK"), !noBackups) << "with /b: " << noBackups;
    }
}

TEST(ProcessArguments, PatternWithoutMatchesTellsSoAndGoesOn) {
    TempDir dir;
    WriteTree(dir);
    term::HeadlessTerminal terminal;
    std::string boxRows;
    terminal.PushCallback([&] { boxRows = Picture(terminal, 8, 9); });
    Type(terminal, "<Enter>");
    std::vector<std::string> windows;
    std::string afterBox;
    terminal.PushCallback([&] {
        windows = OpenFileNames(dir.Path());
        afterBox = CurrentFileName;
    });
    Type(terminal, "<Alt-X>");
    RunApp({"*.xyz", "A.TXT"}, terminal, dir.Path());
    EXPECT_NE(boxRows.find("Datei(en) *.XYZ nicht gefunden!"), std::string::npos) << boxRows;
    EXPECT_EQ(windows, std::vector<std::string>{"A.TXT"});
    EXPECT_EQ(afterBox, "A.TXT");
}

TEST(ProcessArguments, WindowsAreCascadedOverTheDesktop) {
    TempDir dir;
    WriteTree(dir);
    term::HeadlessTerminal terminal;
    std::vector<TRect> bounds;
    terminal.PushCallback([&] {
        for (TEditWindow* window : VisibleEditWindows())
            bounds.push_back(window->GetBounds());
    });
    Type(terminal, "<Alt-X>");
    RunApp({"A.TXT", "NOTIZ.DOC", "B.TXT"}, terminal, dir.Path());
    // Front to back: the last one opened furthest in, each reaching the desktop's lower right corner.
    EXPECT_EQ(bounds, (std::vector<TRect>{TRect(2, 2, 80, 23), TRect(1, 1, 80, 23), TRect(0, 0, 80, 23)}));
}

TEST(ProcessArguments, TooLargeFileIsRefusedAndEndsItsPattern) {
    // Only DOS texts have a size limit: without the Linux forms every file is one.
    setenv("VLM_UTF8", "N", 1);
    TempDir dir;
    dir.Write("A.TXT", "Alpha\r\n");
    dir.Write("B.TXT", std::string(65521, 'x'));
    dir.Write("C.TXT", "Gamma\r\n");
    dir.Write("GROSS.TXT", std::string(65521, 'x'));
    dir.Write("LIMIT.TXT", std::string(65520, 'x'));
    term::HeadlessTerminal terminal;
    // One message for the file named, one for the first match too large; then the pattern stops.
    std::vector<std::string> messages;
    for (int i = 0; i < 2; ++i) {
        terminal.PushCallback([&] { messages.push_back(terminal.Row(10)); });
        Type(terminal, "<Enter>");
    }
    std::vector<std::string> windows;
    terminal.PushCallback([&] { windows = OpenFileNames(dir.Path()); });
    Type(terminal, "<Alt-X>");
    RunApp({"LIMIT.TXT", "GROSS.TXT", "*.TXT"}, terminal, dir.Path());
    ASSERT_EQ(messages.size(), 2u);
    for (const std::string& row : messages)
        EXPECT_NE(row.find("Nicht genug freier Arbeitsspeicher."), std::string::npos) << row;
    EXPECT_EQ(windows, (std::vector<std::string>{"A.TXT", "LIMIT.TXT"}));
    unsetenv("VLM_UTF8");
}

} // namespace
