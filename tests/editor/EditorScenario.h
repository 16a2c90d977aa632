#pragma once
// The shared test application holding edit windows, and an editor's text with its cursor and
// selection marked.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor/EditorTestSupport.h"
#include "support/ui/TestApp.h"

class TEditWindow;
class TEditor;

namespace editor_testing {

/// An application with edit windows on the shared test application; the editors' pool lives
/// from before the application to after it.
class EditorScenario : private PoolScope, public ui_testing::TestApp<> {
public:
    /// A terminal of width x height with the editors' pool and an application on it.
    explicit EditorScenario(int width = 80, int height = 25);
    /// Clears Clipboard.
    ~EditorScenario();
    EditorScenario(const EditorScenario&) = delete;
    EditorScenario& operator=(const EditorScenario&) = delete;

    /// The application.
    TApplication& App() { return app; }
    /// Opens a visible window over bounds (the whole desktop when none) as the program does; none
    /// when its editor is not valid.
    TEditWindow* Open(std::string_view fileName = {}, std::optional<TRect> bounds = {});
    /// Opens an untitled window whose editor holds text (marked as by Marked: '|' is the cursor).
    TEditWindow* OpenWith(std::string_view marked, std::optional<TRect> bounds = {});
    /// Makes the hidden clipboard window and points Clipboard at its editor.
    TEditWindow* OpenClipboard();

    /// Types the key script and runs the program until the script is used up.
    void Run(std::string_view keys = {});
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
