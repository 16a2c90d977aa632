// F1: the help window on the current help context, the help file's place, VLM_HELP, and the errors.
#include "app/ContextHelp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/AppCommands.h"
#include "app/AppScenario.h"
#include "edit/HelpContexts.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/Environment.h"
#include "platform/ui/core/TProgram.h"
#include "platform/ui/core/TView.h"
#include "platform/ui/help/HelpFile.h"
#include "platform/ui/menus/TMenuView.h"
#include "support/KeyScript.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

const std::filesystem::path BuiltHelpFile = std::filesystem::path(VELUMAR_BINARY_DIR) / "VLMHELP.HLP";

// The program's path FindHelpFile looks beside while a test runs.
std::string programPath;
std::string TestProgramPath() {
    return programPath;
}

// A help file with one topic for context 8.
std::string OneTopicFile(const std::string& title) {
    return WriteHelpFile({{title, {"Text"}, {}}}, {{8, 0}});
}

class ContextHelpTest : public testing::Test {
protected:
    void SetUp() override {
        dir.Write("A.TXT", "Hallo\r\n");
        programDir.Write("velumar", "");
        std::filesystem::copy_file(BuiltHelpFile, programDir.Path() / "VLMHELP.HLP");
        programPath = dos::ToDosPath((programDir.Path() / "velumar").string());
        HelpProgramPath = TestProgramPath;
        unsetenv("VLM_HELP");
    }
    void TearDown() override {
        HelpProgramPath = dos::ProgramPath;
        HelpSwitchedOff = false;
        unsetenv("VLM_HELP");
    }
    // Runs the program on A.TXT with keys, then Alt-X.
    void Run(const std::string& keys) {
        Type(terminal, keys + "<Alt-X>");
        RunApp({"A.TXT"}, terminal, dir.Path());
    }
    // Checks at this point of the script whether some row shows text.
    void Expect(const std::string& text, bool shown = true) {
        terminal.PushCallback([this, text, shown] {
            bool found = false;
            for (int y = 0; y < terminal.Height(); ++y)
                found = found || terminal.Row(y).find(text) != std::string::npos;
            EXPECT_EQ(found, shown) << text;
        });
    }
    TempDir dir;
    TempDir programDir;
    term::HeadlessTerminal terminal;
};

// The title of the help window's frame, which the status line's "F1 Hilfe" does not contain.
const std::string HelpTitle = "═ Hilfe ═";

} // namespace

// F1 shows the topic of the innermost context: the editor, a highlighted menu entry, a dialog.
TEST_F(ContextHelpTest, ShowsTheTopicOfTheCurrentContext) {
    Type(terminal, "<F1>");
    Expect("Das Editorfenster");
    Type(terminal, "<Esc><Alt-D><F1>");
    Expect("Öffnen (F3)");
    Expect(HelpTitle);
    Type(terminal, "<Esc><Esc><F3><F1>");
    Expect("Dialog Öffnen");
    Type(terminal, "<Esc><Esc>");
    Expect(HelpTitle, false);
    Run("");
}

// F1 in an accessory window shows the topic of the window, which its menu entry shares.
TEST_F(ContextHelpTest, AccessoryWindowsHaveTheirTopics) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Alt-T>", "Grundrechenarten"}, {"<Alt-K>", "nächster Monat"}, {"<Alt-A>", "Codepage 437"}};
    for (const auto& [open, topicText] : cases) {
        Type(terminal, std::string(open) + "<F1>");
        Expect(topicText);
        Expect(HelpTitle);
        Type(terminal, "<Esc><Alt-F3>");
    }
    Run("");
}

TEST_F(ContextHelpTest, NoSecondHelpWindowInsideTheFirst) {
    Type(terminal, "<F1><F1><Esc>");
    Expect(HelpTitle, false);
    Expect("Das Editorfenster", false);
    Run("");
}

struct VlmHelpCase {
    const char* value;
    bool helpOn;
};

void PrintTo(const VlmHelpCase& c, std::ostream* out) {
    *out << '"' << c.value << '"';
}

class VlmHelp : public ContextHelpTest, public testing::WithParamInterface<VlmHelpCase> {};

// "N" and "n" switch help off for good, also past a dialog that restores the command set; other
// values leave it on.
TEST_P(VlmHelp, SwitchesHelpOffOnlyForNo) {
    const VlmHelpCase c = GetParam();
    setenv("VLM_HELP", c.value, 1);
    // Until the first F1 the item looks enabled.
    terminal.PushCallback([&] { EXPECT_TRUE(TView::CommandEnabled(cmContextHelp)); });
    Type(terminal, "<F1>");
    Expect(HelpTitle, c.helpOn);
    Type(terminal, "<Esc><F3><Esc>");
    terminal.PushCallback([&] { EXPECT_EQ(TView::CommandEnabled(cmContextHelp), c.helpOn); });
    Type(terminal, "<F1>");
    Expect(HelpTitle, c.helpOn);
    Run("<Esc>");
}

INSTANTIATE_TEST_SUITE_P(Values, VlmHelp,
                         testing::Values(VlmHelpCase{"n", false}, VlmHelpCase{"N", false},
                                         VlmHelpCase{"NO", true}, VlmHelpCase{"", true},
                                         VlmHelpCase{"j", true}));

TEST_F(ContextHelpTest, MissingOrDamagedHelpFileIsReportedEveryTime) {
    std::filesystem::remove(programDir.Path() / "VLMHELP.HLP");
    Type(terminal, "<F1>");
    Expect("Kann Hilfedatei nicht finden!");
    Type(terminal, "<Enter><F1>");
    Expect("Kann Hilfedatei nicht finden!");
    // A file put in place while the program runs is found on the next F1.
    terminal.PushCallback([&] { dir.Write("VLMHELP.HLP", OneTopicFile("Neu hier")); });
    Type(terminal, "<Enter><F1>");
    Expect("Neu hier");
    terminal.PushCallback([&] { dir.Write("VLMHELP.HLP", OneTopicFile("Neu hier").substr(0, 20)); });
    Type(terminal, "<Esc><F1>");
    Expect("Hilfedatei ist beschädigt!");
    Expect(HelpTitle, false);
    Run("<Enter>");
}

TEST_F(ContextHelpTest, CurrentDirectoryComesFirst) {
    dir.Write("vlmhelp.hlp", OneTopicFile("Aus dem Arbeitsverzeichnis"));
    terminal.PushCallback(
        [&] { EXPECT_EQ(FindHelpFile(), dos::ToDosPath((dir.Path() / "vlmhelp.hlp").string())); });
    Type(terminal, "<F1>");
    Expect("Aus dem Arbeitsverzeichnis");
    Type(terminal, "<Esc>");
    terminal.PushCallback([&] {
        std::filesystem::remove(dir.Path() / "vlmhelp.hlp");
        EXPECT_EQ(FindHelpFile(), dos::ToDosPath((programDir.Path() / "VLMHELP.HLP").string()));
        // Without a program path only the current directory counts.
        programPath.clear();
        EXPECT_EQ(FindHelpFile(), "");
    });
    Run("");
}

// The built help file has a topic for every named context and for every entry of the menu bar.
TEST_F(ContextHelpTest, EveryContextOfTheListAndTheMenuBarHasATopic) {
    THelpFile file;
    ASSERT_EQ(file.Open(dos::ToDosPath(BuiltHelpFile.string())), HelpFileError::None);
    for (const HelpContext& context : HelpContexts)
        EXPECT_NE(file.GetTopic(context.id), nullptr) << context.id << ": " << context.what;
    int entries = 0;
    terminal.PushCallback([&] {
        std::function<void(const TMenu&)> walk = [&](const TMenu& menu) {
            for (const TMenuItem& item : menu.items) {
                if (item.IsSeparator()) continue;
                ++entries;
                EXPECT_NE(file.GetTopic(item.helpCtx), nullptr) << item.name;
                if (item.IsSubMenu()) walk(*item.subMenu);
            }
        };
        walk(*static_cast<TMenuView*>(TProgram::MenuBar)->menu);
    });
    Run("");
    EXPECT_GT(entries, 0);
}
