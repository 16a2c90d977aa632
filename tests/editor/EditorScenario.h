#pragma once
// A minimal application on the headless terminal that holds edit windows, takes key scripts and mouse
// actions, and shows an editor's text with its cursor and selection marked.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "editor/EditorTestSupport.h"
#include "platform/term/HeadlessTerminal.h"
#include "platform/ui/core/TApplication.h"

class TEditWindow;
class TEditor;

namespace editor_testing {

/// The application of a scenario: a desktop between an empty first and last line.
class ScenarioApp : public TApplication {
public:
    explicit ScenarioApp(term::Terminal& terminal) : TApplication(terminal) { InitViews(); }
};

class EditorScenario {
public:
    /// A terminal of width x height with the editors' pool and an application on it.
    explicit EditorScenario(int width = 80, int height = 25);
    /// Clears Clipboard; the application goes before the pool.
    ~EditorScenario();
    EditorScenario(const EditorScenario&) = delete;
    EditorScenario& operator=(const EditorScenario&) = delete;

    term::HeadlessTerminal terminal;

private:
    PoolScope pool_;
    ScenarioApp app_;

public:
    /// The application.
    ScenarioApp& App() { return app_; }
    /// Opens a visible window over bounds (the whole desktop when none) as the program does; none
    /// when its editor is not valid.
    TEditWindow* Open(std::string_view fileName = {}, std::optional<TRect> bounds = {});
    /// Opens an untitled window whose editor holds text (marked as by Marked: '|' is the cursor).
    TEditWindow* OpenWith(std::string_view marked, std::optional<TRect> bounds = {});
    /// Makes the hidden clipboard window and points Clipboard at its editor.
    TEditWindow* OpenClipboard();

    /// Types the key script and runs the program until the script is used up.
    void Run(std::string_view keys = {});
    /// Queues a command event, as a menu entry would send it; the next Run handles it first.
    void Command(std::uint16_t command);
    /// Queues a left-button press at screen cell (x, y).
    void Press(int x, int y, std::uint8_t shiftState = 0);
    /// Queues a mouse move to (x, y), the left button held while held is true.
    void Move(int x, int y, bool held = true);
    /// Queues letting go of the mouse buttons at (x, y).
    void Release(int x, int y);
    /// Queues a wheel notch at (x, y) (up when up is true).
    void Wheel(int x, int y, bool up);
    /// Queues a wait of ms milliseconds without input.
    void Wait(std::uint64_t ms) { terminal.PushWait(ms); }
    /// Queues a step that runs when the program asks for input at this point.
    void Then(std::function<void()> step) { terminal.PushCallback(std::move(step)); }
};

/// Makes the text of editor with '|' marking the cursor the editor's whole text, cursor there.
void SetMarkedText(TEditor& editor, std::string_view marked);

/// The editor's text with the cursor as '|' and a selection as '{' ... '}'.
std::string Marked(const TEditor& editor);

/// The editor's text.
std::string TextOf(const TEditor& editor);

/// count screen cells from (x, y) on, as UTF-8 glyphs.
std::string Cells(const term::HeadlessTerminal& terminal, int x, int y, int count);

/// Lines "Zeile 1" to "Zeile count", separated by CR LF.
std::string NumberedLines(int count);

} // namespace editor_testing
