// Replace-all without prompting in an edit window on the headless terminal: the time it takes and
// the screen cells it sends.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <string_view>

#include "editor/EditPool.h"
#include "editor/EditWindow.h"
#include "editor/EditorCommands.h"
#include "editor/EditorDialog.h"
#include "editor/EditorFlags.h"
#include "editor/FileEditor.h"
#include "editor/SearchData.h"
#include "platform/term/HeadlessTerminal.h"
#include "platform/ui/core/TApplication.h"
#include "platform/ui/core/TDeskTop.h"

namespace {

constexpr int occurrences = 2000;

// Lines that each hold "Wort" once, then lines without it up to length bytes.
std::string TextWithWords(std::size_t length) {
    std::string text;
    for (int i = 0; i < occurrences; ++i)
        text += "Das Wort steht in der Zeile.\r\n";
    while (text.size() < length)
        text += "-------------------------\r\n";
    text.resize(length);
    return text;
}

std::string_view replacement;

// The replace dialog as a user fills it: "Wort" by the replacement, everywhere, without asking.
std::uint16_t AnswerReplace(int dialog, void* info) {
    if (dialog != edReplace) return cmCancel;
    auto* data = static_cast<TReplaceData*>(info);
    SetFieldText(data->find, "Wort");
    SetFieldText(data->replace, replacement);
    data->options = efReplaceAll;
    return cmOK;
}

class BenchApp : public TApplication {
public:
    explicit BenchApp(term::Terminal& terminal) : TApplication(terminal) { InitViews(); }
};

struct Pool {
    Pool() { InitEditorPool(4u << 20); }
    ~Pool() { DoneEditorPool(); }
};

void Load(TEditor& editor, const std::string& text) {
    editor.SetBufLen(0);
    editor.SetBufSize(static_cast<unsigned>(text.size()));
    std::memcpy(editor.buffer + editor.bufSize - text.size(), text.data(), text.size());
    editor.SetBufLen(static_cast<unsigned>(text.size()));
}

void ReplaceAll(benchmark::State& state, std::size_t length, std::string_view newText) {
    Pool pool;
    term::HeadlessTerminal terminal(80, 25);
    BenchApp app(terminal);
    auto* window = new TEditWindow(TProgram::DeskTop->GetExtent(), {}, wnNoNumber);
    app.InsertWindow(window);
    const std::string text = TextWithWords(length);
    replacement = newText;
    const TEditorDialog saved = EditorDialog;
    EditorDialog = AnswerReplace;
    std::size_t cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Load(*window->editor, text);
        app.UpdateScreen();
        terminal.ResetCellsSent();
        state.ResumeTiming();

        TEvent event;
        event.what = evCommand;
        event.message.command = cmReplace;
        window->editor->HandleEvent(event);
        app.UpdateScreen();
        cells += terminal.CellsSent();
    }
    EditorDialog = saved;
    if (window->editor->bufLen != length - occurrences * (4 - newText.size()))
        state.SkipWithError("not every occurrence was replaced");
    state.counters["cells"] =
        benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kAvgIterations);
}

// In a full text only deleting the word fits: each replaced word is kept for undo until the next.
BENCHMARK_CAPTURE(ReplaceAll, DeleteWordInFullText, MaxBufLength, "");
// The largest text in which a word of the same length can replace another.
BENCHMARK_CAPTURE(ReplaceAll, SameLengthInLargestText, MaxBufLength - 4, "Satz");

} // namespace
