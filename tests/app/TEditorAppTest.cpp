// The application object: its bars, palettes, mouse filter, lister lock and window commands.
#include <gtest/gtest.h>

#include "app/AppCommands.h"
#include "app/AppScenario.h"
#include "app/SharedState.h"
#include "app/TEditorApp.h"
#include "edit/HelpContexts.h"
#include "editor/EditWindow.h"
#include "editor/EditorCommands.h"
#include "platform/ui/accessories/TAsciiChart.h"
#include "platform/ui/accessories/TCalculator.h"
#include "platform/ui/accessories/TCalendarWindow.h"
#include "platform/ui/core/Memory.h"
#include "platform/ui/core/TDeskTop.h"
#include "support/KeyScript.h"
#include "support/ScreenPicture.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

// Sees every command that reaches the application after the focused views, without taking it.
class CommandRecorder : public TView {
public:
    // The empty rectangle leaves nothing to draw or click. ofPostProcess places the view in the
    // pass after the focused one. The vector is held by reference, so it must outlive the
    // application run that feeds it.
    explicit CommandRecorder(std::vector<std::uint16_t>& commands) : TView(TRect()), commands_(commands) {
        options |= ofPostProcess;
    }
    // The event is left uncleared, so the application still acts on the command. Entries stay in
    // order of arrival, which lets a test take the front one as the first command a key produced.
    void HandleEvent(TEvent& event) override {
        if (event.what == evCommand) commands_.push_back(event.message.command);
    }

private:
    std::vector<std::uint16_t>& commands_;
};

// Insertion waits for a callback because TProgram::Application does not point to the application
// until RunApp has built it. Call this before queueing keys, or their commands pass by before the
// recorder is in place.
void RecordCommands(term::HeadlessTerminal& terminal, std::vector<std::uint16_t>& commands) {
    terminal.PushCallback([&] { TProgram::Application->Insert(new CommandRecorder(commands)); });
}

// The press carries the button mask and the release carries 0, both at the same cell, so the pair
// is a click and not a drag.
void Click(term::HeadlessTerminal& terminal, int x, int y, std::uint8_t buttons) {
    terminal.PushMouse({term::MouseAction::Press, x, y, buttons, 0});
    terminal.PushMouse({term::MouseAction::Release, x, y, 0, 0});
}

// Tests queue their whole script of keys and callbacks first and call Run last. Checks on live
// windows therefore belong in callbacks, since nothing after Run sees the application at work.
class EditorApp : public testing::Test {
protected:
    void SetUp() override {
        dir.Write("EINS.TXT", "Erste Zeile\r\n");
        dir.Write("ZWEI.TXT", "Hallo Welt\r\n");
    }
    // The quit key goes to the end of the script, behind everything the test has queued. Keys or
    // callbacks added after this call come too late for the run.
    AppRun Run(const std::vector<std::string>& arguments) {
        Type(terminal, "<Alt-X>");
        return RunApp(arguments, terminal, dir.Path());
    }
    TempDir dir;
    term::HeadlessTerminal terminal;
};

struct BindingCase {
    const char* keys;
    std::uint16_t command;
};

// GoogleTest finds this overload by argument type and prints the key text, not the raw bytes of
// the struct, when a case fails.
void PrintTo(const BindingCase& c, std::ostream* out) {
    *out << c.keys;
}

class KeyBinding : public testing::TestWithParam<BindingCase> {};

// Each key, pressed with no window open, reaches the application as its command.
TEST_P(KeyBinding, SendsItsCommand) {
    TempDir dir;
    term::HeadlessTerminal terminal;
    std::vector<std::uint16_t> commands;
    RecordCommands(terminal, commands);
    // Esc closes whatever dialog the command opens.
    Type(terminal, std::string(GetParam().keys) + "<Esc>");
    // The copy is taken before <Alt-X> is played. Otherwise the quit command could fill the list,
    // and a key that sent nothing would still pass the emptiness check.
    std::vector<std::uint16_t> seen;
    terminal.PushCallback([&] { seen = commands; });
    Type(terminal, "<Alt-X>");
    RunApp({}, terminal, dir.Path());
    // This must be an ASSERT, because front() on an empty vector is undefined. The front entry
    // alone is compared, since the dialog and its Esc may add more commands behind it.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), GetParam().command);
}

// Plain keys are tested directly. Entries such as <Alt-E>b open a menu first and then press the
// entry's letter.
INSTANTIATE_TEST_SUITE_P(
    StatusLineAndMenuBar, KeyBinding,
    // F1's cmContextHelp is served before any view sees it: ContextHelpTest shows the help it opens.
    testing::Values(BindingCase{"<F3>", cmOpen}, BindingCase{"<F4>", cmPrint}, BindingCase{"<F7>", cmEncrypt},
                    BindingCase{"<Ctrl-F1>", cmFileInfo}, BindingCase{"<Alt-T>", cmCalculator},
                    BindingCase{"<Alt-K>", cmCalendar}, BindingCase{"<Alt-A>", cmAsciiTable},
                    BindingCase{"<Alt-F6>", cmGotoLine}, BindingCase{"<Shift-F5>", cmTile},
                    BindingCase{"<Alt-F5>", cmCascade},
                    // The block entries carry the editor's key texts but send their own commands.
                    BindingCase{"<Alt-E>b", cmStartSelect}, BindingCase{"<Alt-E>o", cmHideSelect},
                    BindingCase{"<Alt-O>d", cmPrinterSetup}, BindingCase{"<Alt-D>z", cmChDir}));

// "*.XYZ" matches neither file of the fixture, so a message box about the pattern stands over the
// editor at first. Enter dismisses it, and <Alt-F3> closes the single window, which gives the
// three states in one run.
TEST_F(EditorApp, StatusLineIsTheSameEverywhere) {
    const std::string statusLine =
        "\n F1 Hilfe  F2 Speichern  F3 Öffnen  Alt-F3 Schließen  F4 Drucken  F10 Menü      |\n";
    // Inside the message box about the pattern, then on the editor, then with no window.
    terminal.PushCallback([&] { EXPECT_TRUE(ScreenIs(terminal, 24, statusLine)); });
    Type(terminal, "<Enter>");
    terminal.PushCallback([&] { EXPECT_TRUE(ScreenIs(terminal, 24, statusLine)); });
    Type(terminal, "<Alt-F3>");
    terminal.PushCallback([&] {
        EXPECT_TRUE(VisibleEditWindows().empty());
        EXPECT_TRUE(ScreenIs(terminal, 24, statusLine));
    });
    Run({"*.XYZ", "EINS.TXT"});
}

TEST_F(EditorApp, ListerModeGreysTheFileChangingEntries) {
    // The file menu's box, names from column 6: Öffnen (highlighted) on row 2, then Neu, Speichern,
    // Speichern als, Drucken, Verschlüsseln, Dateiinformation; menu text 70h, greyed 78h.
    const std::pair<int, std::uint8_t> entries[] = {{3, 0x78}, {4, 0x78}, {5, 0x78},
                                                    {6, 0x70}, {7, 0x78}, {8, 0x70}};
    // Each pair is a screen row and its expected attribute: row 3, Neu, must read 78h, while row
    // 6, Drucken, stays at 70h. The row goes into the failure text because one lambda serves both
    // visits to the menu.
    auto check = [&] {
        for (const auto& [row, attr] : entries)
            EXPECT_EQ(terminal.AttrAt(6, row), attr) << "row " << row;
    };
    // Also after another editor window took the focus and enabled saving again.
    Type(terminal, "<Alt-D>");
    terminal.PushCallback(check);
    // The Esc keys leave the menu so that <F6> reaches the desktop and switches windows before the
    // menu is opened again.
    Type(terminal, "<Esc><Esc><F6><Alt-D>");
    terminal.PushCallback(check);
    Type(terminal, "<Esc><Esc>");
    Run({"EINS.TXT", "ZWEI.TXT", "/X"});
}

struct ClickCase {
    const char* where;
    int x;
    int y;
    const char* before; ///< keys that open what is clicked
};

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.where;
}

class MouseFilter : public testing::TestWithParam<ClickCase> {};

// Only the left button alone gets through; the left click shows that the place reacts at all.
TEST_P(MouseFilter, OtherButtonsHaveNoEffect) {
    const ClickCase& c = GetParam();
    // Each button mask gets its own folder, terminal and run, so a click in one round cannot
    // change the starting picture of the next.
    for (std::uint8_t buttons :
         {mbRightButton, mbMiddleButton, std::uint8_t(mbLeftButton | mbRightButton), mbLeftButton}) {
        TempDir dir;
        dir.Write("EINS.TXT", "Erste Zeile\r\n");
        dir.Write("ZWEI.TXT", "Hallo Welt\r\n");
        term::HeadlessTerminal terminal;
        Type(terminal, c.before);
        std::string before;
        std::string after;
        // Callbacks run in their place in the script: this one after the opening keys and before
        // the click, the next one straight after it. The Esc keys then close whatever is open, so
        // that <Alt-X> can quit.
        terminal.PushCallback([&] { before = Picture(terminal); });
        Click(terminal, c.x, c.y, buttons);
        terminal.PushCallback([&] { after = Picture(terminal); });
        Type(terminal, "<Esc><Esc><Alt-X>");
        RunApp({"EINS.TXT", "ZWEI.TXT"}, terminal, dir.Path());
        // The comparison is for equality, not a bit test, so left and right pressed together fall
        // into the branch that expects no change.
        if (buttons == mbLeftButton)
            EXPECT_NE(after, before) << c.where << ": the left button did nothing";
        else
            EXPECT_EQ(after, before) << c.where << " with buttons " << int(buttons);
    }
}

// The points follow the layout. Column 0 of row 10 belongs to the rear window because the front
// one starts at column 1. Column 40 of row 24 lies within "Alt-F3 Schließen", which covers columns
// 36 to 51.
INSTANTIATE_TEST_SUITE_P(Everywhere, MouseFilter,
                         testing::Values(ClickCase{"menu title", 5, 0, ""},
                                         ClickCase{"window behind", 0, 10, ""},
                                         ClickCase{"status line", 40, 24, ""},
                                         ClickCase{"menu entry", 8, 4, "<Alt-D>"},
                                         ClickCase{"dialog button", 40, 16, "<F10><Enter><Enter>"}));

// Two windows are expected, EINS.TXT and the clipboard: the second choice must bring no third.
// Contrast the accessories, where each choice adds one.
TEST_F(EditorApp, ShowClipTwiceLeavesOneActiveClipboardWindow) {
    Type(terminal, "<Alt-E>c<Alt-E>c");
    terminal.PushCallback([&] {
        const std::vector<TEditWindow*> windows = VisibleEditWindows();
        ASSERT_EQ(windows.size(), 2u);
        EXPECT_EQ(windows.front(), ClipboardWindow);
        EXPECT_EQ(TProgram::DeskTop->current, ClipboardWindow);
        EXPECT_EQ(ClipboardWindow->helpCtx, hcClipboardWindow);
        EXPECT_NE(terminal.Row(1).find("Clipboard"), std::string::npos) << terminal.Row(1);
    });
    Run({"EINS.TXT"});
}

// Each view on the desktop adds 1 if the cast succeeds and 0 if not. Classes derived from Window
// count too.
template <typename Window> int CountOnDesktop() {
    int n = 0;
    TProgram::DeskTop->ForEach([&](TView* view) { n += dynamic_cast<Window*>(view) != nullptr; });
    return n;
}

TEST_F(EditorApp, EachAccessoryChoiceOpensAnotherWindow) {
    Type(terminal, "<Alt-T><Alt-T><Alt-K><Alt-K><Alt-A><Alt-A>");
    terminal.PushCallback([] {
        EXPECT_EQ(CountOnDesktop<TCalculator>(), 2);
        EXPECT_EQ(CountOnDesktop<TCalendarWindow>(), 2);
        EXPECT_EQ(CountOnDesktop<TAsciiChart>(), 2);
    });
    Run({"EINS.TXT"});
}

TEST_F(EditorApp, MouseOptionsSwapTheButtonsUnlessCancelled) {
    // The check box "Maus~t~asten vertauschen" toggled, then Esc; toggled again, then Enter.
    Type(terminal, "<Alt-O>m");
    terminal.PushCallback([&] { EXPECT_EQ(TProgram::Application->GetHelpCtx(), hcMouseDialog); });
    // Inside the dialog <Alt-T> is the check box's letter, although on the desktop the same key
    // opens the calculator.
    Type(terminal, "<Alt-T><Esc>");
    terminal.PushCallback([] { EXPECT_FALSE(TEventQueue::MouseReverse); });
    // The box is off again after the cancelled visit, so a single toggle turns it on. Had Esc kept
    // the change, this would switch it back off.
    Type(terminal, "<Alt-O>m<Alt-T><Enter>");
    terminal.PushCallback([] { EXPECT_TRUE(TEventQueue::MouseReverse); });
    Run({});
    // MouseReverse is static and outlives the application, so it is reset here for the tests that
    // follow in the same process.
    TEventQueue::MouseReverse = false;
}

TEST_F(EditorApp, TilingOneWindowFillsTheDesktop) {
    // Two cascaded windows; the one behind is closed, the other one is then tiled.
    Type(terminal, "<F6><Alt-F3>");
    terminal.PushCallback([&] {
        ASSERT_EQ(VisibleEditWindows().size(), 1u);
        // The lower right corner is exclusive and the desktop is 80 by 23, the 25 rows less menu
        // bar and status line. Cascading moved this second window in by one cell, hence (1, 1).
        EXPECT_EQ(VisibleEditWindows().front()->GetBounds(), TRect(1, 1, 80, 23));
    });
    Type(terminal, "<Shift-F5>");
    // Tiling takes that offset back, so the window starts at (0, 0).
    terminal.PushCallback([&] { EXPECT_EQ(VisibleEditWindows().front()->GetBounds(), TRect(0, 0, 80, 23)); });
    Run({"EINS.TXT", "ZWEI.TXT"});
}

TEST_F(EditorApp, AboutBoxClosesWithEnterEscAndItsButton) {
    const char* const closers[] = {"<Enter>", "<Esc>", "<Alt-O>"};
    for (const char* close : closers) {
        Type(terminal, "<F10><Enter><Enter>");
        terminal.PushCallback([&] {
            EXPECT_TRUE(ScreenIs(terminal, 6, R"(
░░░░░░░░░░░░░░░░░░░░╔═[■]════════ Über Velumar ════════════╗░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░║                                      ║░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░║               Velumar                ║░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░║             Version 1.5              ║░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░║                                      ║░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░║   Ein Texteditor für das Terminal,   ║░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░║ frei nach dem Vorbild der DOS-Zeit.  ║░░░░░░░░░░░░░░░░░░░░|
)"));
            EXPECT_EQ(TProgram::Application->GetHelpCtx(), hcAbout);
        });
        Type(terminal, close);
        // close is captured by value because the callback runs inside Run, when the loop variable
        // no longer exists.
        terminal.PushCallback(
            [&, close] { EXPECT_EQ(terminal.Row(6).find("Über Velumar"), std::string::npos) << close; });
    }
    Run({});
}

TEST_F(EditorApp, LowMemoryRefusesTheNewWindowWithAMessage) {
    // The flag is raised by the script, not before Run, so that the application starts with normal
    // memory.
    terminal.PushCallback([] { SetLowMemory(true); });
    Type(terminal, "<Alt-D>n");
    terminal.PushCallback([&] {
        // The flag is lowered while the message is still showing. It is global, so leaving it set
        // would affect the rest of this run and later tests.
        SetLowMemory(false);
        EXPECT_TRUE(ScreenIs(terminal, 8, R"(
░░░░░░░░░░░░░░░░░░░░╔═[■]═══════════ Fehler ═══════════════╗░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░║                                      ║░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░║  Nicht genügend Arbeitsspeicher zur  ║░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░║  Durchführung.                       ║░░░░░░░░░░░░░░░░░░░░|
)"));
    });
    Type(terminal, "<Enter>");
    terminal.PushCallback([] { EXPECT_TRUE(VisibleEditWindows().empty()); });
    Run({});
}

TEST(EditorAppPalette, ThreeSelectionsOfTheStandardEntriesAndTheHelpWindows) {
    struct Selection {
        term::ColorMode mode;
        std::string_view standard;
        std::string_view help;
    };
    const Selection selections[] = {
        {term::ColorMode::Color, cpAppColor, "\x37\x3F\x3A\x13\x13\x30\x3E\x1E"},
        {term::ColorMode::BlackWhite, cpAppBlackWhite, "\x07\x0F\x07\x70\x70\x07\x0F\x70"},
        {term::ColorMode::Monochrome, cpAppMonochrome, "\x07\x0F\x07\x70\x70\x07\x0F\x70"},
    };
    for (const Selection& s : selections) {
        term::HeadlessTerminal terminal(80, 25, s.mode);
        TEditorApp app(terminal);
        TPalette& palette = app.GetPalette();
        // The size is asserted first because the checks below split the bytes at 63: 63 standard
        // entries plus 8 for the help windows make 71.
        ASSERT_EQ(palette.Size(), 71);
        EXPECT_EQ(palette.Bytes().substr(0, 63), s.standard);
        EXPECT_EQ(palette.Bytes().substr(63), s.help);
        // The colour settings change the palette itself, not a copy.
        const std::uint8_t saved = palette[1];
        palette[1] = 0x4E;
        EXPECT_EQ(app.GetPalette()[1], 0x4E);
        // The old byte is put back so that nothing reading the palette later meets the test value.
        palette[1] = saved;
    }
}

} // namespace
