// Typing, deleting, cursor jumps and line moves in the editor's gap buffer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "editor/EditPool.h"
#include "editor/GapBuffer.h"

namespace {

// Measures the gap buffer alone, without window or terminal: BenchBuffer fills in a fixed view
// size and loads a text made by Lines. Each benchmark declares its Pool before the buffer, so the
// edit pool exists when the buffer is built and goes only after the buffer is destroyed. Text and
// buffer are prepared outside the timed loop.
class BenchBuffer : public GapBuffer {
public:
    explicit BenchBuffer(const std::string& text) {
        SetBufSize(static_cast<unsigned>(text.size()));
        // The text is laid flush against the end of the buffer, leaving any spare room in front;
        // SetBufLen is called only once the bytes are there.
        std::memcpy(buffer + bufSize - text.size(), text.data(), text.size());
        SetBufLen(static_cast<unsigned>(text.size()));
    }

protected:
    int ViewWidth() const override { return 80; }
    int ViewHeight() const override { return 23; }
};

// Lines of 30 characters with CR LF, cut to length bytes.
std::string Lines(std::size_t length) {
    std::string text;
    while (text.size() < length)
        text += "Eine Zeile mit etwas Text.\tx\r\n";
    // Whole lines of 30 bytes are appended, so a length of 100 first gives 120 bytes and is cut in
    // the middle of the fourth line.
    text.resize(length);
    return text;
}

struct Pool {
    Pool() { InitEditorPool(4u << 20); }
    ~Pool() { DoneEditorPool(); }
};

void TypeAndBackspace(benchmark::State& state) {
    Pool pool;
    BenchBuffer editor(Lines(30000));
    editor.SetSelect(15000, 15000, false);
    const std::uint8_t ch = 'x';
    for (auto _ : state) {
        editor.InsertText(&ch, 1, false);
        // Takes out the character just typed, so the text is back at 30000 bytes and does not grow
        // with the number of passes.
        editor.DeleteRange(editor.PrevChar(editor.curPtr), editor.curPtr, true);
    }
    benchmark::DoNotOptimize(editor.bufLen);
}
BENCHMARK(TypeAndBackspace);

void TypeLineAndUndo(benchmark::State& state) {
    Pool pool;
    BenchBuffer editor(Lines(30000));
    const std::string line = Lines(60);
    for (auto _ : state) {
        // 15000 is 500 * 30, the start of a line; setting it in every pass makes the typing begin
        // there each time.
        editor.SetSelect(15000, 15000, false);
        for (char ch : line) {
            const auto byte = static_cast<std::uint8_t>(ch);
            editor.InsertText(&byte, 1, false);
        }
        editor.Undo();
    }
    benchmark::DoNotOptimize(editor.bufLen);
}
BENCHMARK(TypeLineAndUndo);

void CursorJumpsAcrossAFullText(benchmark::State& state) {
    Pool pool;
    BenchBuffer editor(Lines(MaxBufLength));
    for (auto _ : state) {
        editor.SetCurPtr(editor.bufLen, 0);
        editor.SetCurPtr(0, 0);
    }
    benchmark::DoNotOptimize(editor.curPos);
}
BENCHMARK(CursorJumpsAcrossAFullText);

void LineMoveOver2000Lines(benchmark::State& state) {
    Pool pool;
    BenchBuffer editor(Lines(2000 * 30));
    editor.SetSelect(editor.bufLen / 2, editor.bufLen / 2, false);
    for (auto _ : state) {
        // Starts each pass in column 5 of the first line.
        unsigned p = 5;
        for (int i = 0; i < 2000; ++i)
            p = editor.LineMove(p, 1);
        for (int i = 0; i < 2000; ++i)
            p = editor.LineMove(p, -1);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(LineMoveOver2000Lines);

} // namespace
