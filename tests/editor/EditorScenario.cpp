/*
 * Runs edit windows on a headless terminal and turns what they hold into strings a test can
 * compare. A test opens a window, feeds keys through Run, then reads the text back with Marked or
 * TextOf, or the screen with Cells. The '|' means the cursor both in SetMarkedText and in Marked,
 * but only Marked knows the selection braces: SetMarkedText keeps them as text.
 */
#include "editor/EditorScenario.h"
#include "platform/term/Glyph.h"

#include <cstring>

#include "editor/Clipboard.h"
#include "editor/EditWindow.h"
#include "editor/FileEditor.h"
#include "platform/text/Cp437.h"
#include "platform/ui/core/TDeskTop.h"

namespace editor_testing {

EditorScenario::EditorScenario(int width, int height) : TestApp(width, height) {}

EditorScenario::~EditorScenario() {
    // The body runs before the bases go, so Clipboard is already null when TestApp ends and
    // PoolScope, the first base, releases the pool last.
    Clipboard = nullptr;
}

TEditWindow* EditorScenario::Open(std::string_view fileName, std::optional<TRect> bounds) {
    auto* window = new TEditWindow(bounds.value_or(TProgram::DeskTop->GetExtent()), fileName, wnNoNumber);
    return static_cast<TEditWindow*>(app.InsertWindow(window));
}

TEditWindow* EditorScenario::OpenWith(std::string_view marked, std::optional<TRect> bounds) {
    TEditWindow* window = Open({}, bounds);
    if (window != nullptr) SetMarkedText(*window->editor, marked);
    return window;
}

TEditWindow* EditorScenario::OpenClipboard() {
    auto* window = new TEditWindow(TProgram::DeskTop->GetExtent(), {}, wnNoNumber);
    if (app.ValidView(window) == nullptr) return nullptr;
    window->Hide();
    TProgram::DeskTop->Insert(window);
    Clipboard = window->editor;
    Clipboard->canUndo = false;
    return window;
}

void EditorScenario::Run(std::string_view keys) {
    Keys(keys);
    TestApp::Run();
}

void SetMarkedText(TEditor& editor, std::string_view marked) {
    const std::size_t cursor = marked.find('|');
    std::string text(marked);
    if (cursor != std::string::npos) text.erase(cursor, 1);
    editor.SetBufLen(0);
    editor.SetBufSize(static_cast<unsigned>(text.size()));
    // With the cursor at 0 the gap comes first, so the text belongs at the buffer's end: 4 bytes
    // in a buffer of 4096 start at 4092.
    if (!text.empty()) std::memcpy(editor.buffer + editor.bufSize - text.size(), text.data(), text.size());
    editor.SetBufLen(static_cast<unsigned>(text.size()));
    if (cursor != std::string::npos)
        editor.SetSelect(static_cast<unsigned>(cursor), static_cast<unsigned>(cursor), false);
}

std::string TextOf(const TEditor& editor) {
    std::string text;
    for (unsigned p = 0; p < editor.bufLen; ++p)
        text.push_back(static_cast<char>(editor.BufChar(p)));
    return text;
}

std::string Marked(const TEditor& editor) {
    const bool selection = editor.HasSelection();
    std::string out;
    // p runs up to bufLen itself, so that marks behind the last character are written too. The
    // order of the tests puts a cursor at a selection's edge outside the braces: '}|' at its end,
    // '|{' at its start.
    for (unsigned p = 0; p <= editor.bufLen; ++p) {
        if (selection && p == editor.selEnd) out += '}';
        if (p == editor.curPtr) out += '|';
        if (selection && p == editor.selStart) out += '{';
        if (p < editor.bufLen) out.push_back(static_cast<char>(editor.BufChar(p)));
    }
    return out;
}

std::string Cells(const term::HeadlessTerminal& terminal, int x, int y, int count) {
    std::string utf8;
    for (int i = 0; i < count; ++i)
        term::AppendGlyph(utf8, terminal.CharAt(x + i, y));
    return utf8;
}

std::string NumberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += (i > 1 ? "\r\nZeile " : "Zeile ") + std::to_string(i);
    return text;
}

} // namespace editor_testing
