// Names longer than a person may type: chosen from the file dialog's list, or the full path of an
// opened file that the dialogs of Save as, encryption, file information and printing suggest.
// Every command works on exactly that file, never on one named by a cut prefix.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppScenario.h"
#include "platform/dos/DosPath.h"
#include "support/KeyScript.h"
#include "support/ScreenPicture.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

const std::string LongFile = "A" + std::string(96, 'a') + ".TXT";
const std::string LongFolder = "D" + std::string(99, 'd');
const std::string Letter = [] {
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "Wort\r\n";
    return text;
}();

struct LongNameCase {
    const char* title;
    std::string keys;               ///< after start-up, in a folder where BRIEF.TXT's full path is 81 long
    std::vector<std::string> shown; ///< on the screen after the keys
    std::string then;               ///< keys after the look at the screen
    std::string window;             ///< the file of the window on top at the end
    std::string changed;            ///< the one file whose bytes changed, if any
};

void PrintTo(const LongNameCase& c, std::ostream* out) {
    *out << c.title;
}

class LongNames : public testing::TestWithParam<LongNameCase> {};

TEST_P(LongNames, WorkOnExactlyTheirOwnFile) {
    TempDir dir;
    const std::size_t base = dos::ToDosPath(std::filesystem::canonical(dir.Path()).string()).size();
    ASSERT_LT(base, 69u);
    // 79 characters of the full path end in "BRIEF.T", a file of its own that must stay untouched.
    const std::string folder = std::string(70 - base, 'T');
    const std::filesystem::path here = dir.Path() / folder;
    const std::vector<std::pair<std::string, std::string>> files = {
        {"BRIEF.TXT", Letter},
        {"BRIEF.T", "K\x94"
                    "der\r\n"},
        {LongFile, "Lange Datei\r\n"},
        {LongFolder + "/INNEN.TXT", "Innen\r\n"},
        {"VELUMAR.CFG", "AUSGABE.PRN\r\n0\r\n0\r\n\r\n"},
    };
    for (const auto& [name, bytes] : files)
        dir.Write(folder + "/" + name, bytes);
    ASSERT_EQ(dos::ToDosPath(std::filesystem::canonical(here / "BRIEF.TXT").string()).size(), 81u);

    term::HeadlessTerminal terminal;
    Type(terminal, GetParam().keys);
    std::string screen;
    terminal.PushCallback([&] { screen = Picture(terminal); });
    Type(terminal, GetParam().then);
    std::vector<std::string> windows;
    terminal.PushCallback([&] { windows = OpenFileNames(here); });
    Type(terminal, "<Alt-X>");
    EXPECT_EQ(RunApp({}, terminal, here).exitCode, 0);

    for (const std::string& text : GetParam().shown)
        EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
    ASSERT_FALSE(windows.empty());
    EXPECT_EQ(windows.front(), GetParam().window);
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(dir.Read(folder + "/" + name) != bytes, name == GetParam().changed) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, LongNames,
    testing::Values(
        LongNameCase{"open a long name from the list", "<F3><Tab><Down><Up>", {}, "<Enter>", LongFile, ""},
        LongNameCase{"open in a long folder from the list",
                     "<F3><Tab><Down><Down><Down><Down><Enter>",
                     {"INNEN.TXT"},
                     "<Down><Up><Enter>",
                     LongFolder + "\\INNEN.TXT",
                     ""},
        LongNameCase{"save as under the suggested name",
                     "<F3>BRIEF.TXT<Enter>x<Alt-D>a",
                     {},
                     "<Enter>",
                     "BRIEF.TXT",
                     "BRIEF.TXT"},
        LongNameCase{"save as into a long folder from the list",
                     "<F3>BRIEF.TXT<Enter>x<Alt-D>a<Tab><Down><Down><Down><Down><Enter>",
                     {"INNEN.TXT"},
                     "<Shift-Tab>NEU.TXT<Enter>",
                     LongFolder + "\\NEU.TXT",
                     ""},
        LongNameCase{"encrypt the suggested file",
                     "<F3>BRIEF.TXT<Enter><F7><Enter>Geheim<Enter>Geheim<Enter>",
                     {"\\BRIEF.TXT wurde", "ver-/entschlüsselt!"},
                     "<Enter>",
                     "BRIEF.TXT",
                     "BRIEF.TXT"},
        LongNameCase{"file information on the suggested file",
                     "<F3>BRIEF.TXT<Enter><Ctrl-F1><Enter>",
                     {"\\BRIEF.TXT", "Dateigröße: 360 Bytes", "Anzahl Wörter: 60", "Anzahl Seiten: 1"},
                     "<Enter>",
                     "BRIEF.TXT",
                     ""},
        LongNameCase{"print the suggested file",
                     "<F3>BRIEF.TXT<Enter><F4><Enter>",
                     {"Datei C:\\...\\BRIEF.TXT wurde nach", "AUSGABE.PRN gedruckt!"},
                     "<Enter>",
                     "BRIEF.TXT",
                     ""}));

} // namespace
