/*
 * Stands in for a real terminal: the Push methods queue steps in script_, Poll plays them from the
 * front as input, and Flush copies the changed cells of back_ into front_, the simulated screen.
 * Poll moves clock_ as it plays waits and input, so timing follows the script. Row reads front_,
 * so drawing shows there only after a Flush.
 */
#include "platform/term/HeadlessTerminal.h"

#include <algorithm>
#include <utility>

#include "platform/term/Glyph.h"

namespace term {

HeadlessTerminal::HeadlessTerminal(int width, int height, ColorMode colors)
    : back_(width, height), front_(width, height), colors_(colors) {}

void HeadlessTerminal::Flush() {
    ScreenBuffer::Rows rows = ScreenBuffer::Rows::Written;
    if (front_.Width() != back_.Width() || front_.Height() != back_.Height()) {
        front_.Resize(back_.Width(), back_.Height());
        front_.Fill(Cell{0, 0}); // a resized terminal repaints everything
        rows = ScreenBuffer::Rows::All;
    }
    back_.MendWideCharacters(front_);
    runs_.clear();
    const ScreenBuffer& back = back_;
    back.ChangesFrom(front_, runs_, rows);
    for (const CellRun& run : runs_) {
        std::copy(back.Row(run.y) + run.x, back.Row(run.y) + run.x + run.length,
                  front_.WriteRow(run.y) + run.x);
        cellsSent_ += static_cast<std::size_t>(run.length);
    }
    back_.MarkShown();
    // A flush that changes neither a cell nor the pending state is not counted as a frame.
    if (!runs_.empty() || !(shown_ == pending_)) ++frames_;
    shown_ = pending_;
}

bool HeadlessTerminal::Poll(Input& input, int timeoutMs) {
    while (!script_.empty()) {
        Step& step = script_.front();
        switch (step.kind) {
        case Step::Kind::Callback: {
            // Moved out and popped before the call, so the callback may push steps or call Poll
            // itself without running again.
            auto callback = std::move(step.callback);
            script_.pop_front();
            callback();
            continue;
        }
        case Step::Kind::Wait: {
            // A poll that may not wait leaves the wait in front, which holds back every step
            // behind it.
            if (timeoutMs == 0) return false;
            // A wait of 500 polled with a timeout of 200 takes three polls, advancing 200, 200 and
            // 100; a negative timeout takes it whole.
            auto passed = timeoutMs < 0
                              ? step.waitMs
                              : std::min<std::uint64_t>(step.waitMs, static_cast<std::uint64_t>(timeoutMs));
            clock_.Advance(passed);
            step.waitMs -= passed;
            if (step.waitMs == 0) script_.pop_front();
            return false;
        }
        case Step::Kind::Resize:
            // front_ keeps its old size until the next Flush, which repaints on seeing the
            // difference.
            back_.Resize(step.width, step.height);
            input = Input{};
            input.kind = Input::Kind::Resize;
            script_.pop_front();
            return true;
        case Step::Kind::Input:
            input = std::move(step.input); // a pasted text moves on, no copy left behind
            script_.pop_front();
            clock_.Advance(1); // keys typed by a person are never simultaneous
            return true;
        }
    }
    // With the script empty no input can come, so a poll that would wait throws instead of
    // hanging.
    if (timeoutMs != 0) throw ScriptExhausted();
    return false;
}

// False while a wait or callback is in front, even with input queued behind it.
bool HeadlessTerminal::InputWaiting() {
    return !script_.empty() &&
           (script_.front().kind == Step::Kind::Input || script_.front().kind == Step::Kind::Resize);
}

void HeadlessTerminal::PushKey(std::uint16_t keyCode, std::uint8_t shiftState, char32_t text) {
    Step step{Step::Kind::Input, {}, 0, 0, 0, {}};
    step.input.kind = Input::Kind::Key;
    step.input.key = {keyCode, shiftState, text};
    script_.push_back(std::move(step));
}

void HeadlessTerminal::PushMouse(const MouseInput& mouse) {
    Step step{Step::Kind::Input, {}, 0, 0, 0, {}};
    step.input.kind = Input::Kind::Mouse;
    step.input.mouse = mouse;
    script_.push_back(std::move(step));
}

void HeadlessTerminal::PushPaste(std::string text) {
    Step step{Step::Kind::Input, {}, 0, 0, 0, {}};
    step.input.kind = Input::Kind::Paste;
    step.input.paste = std::move(text);
    script_.push_back(std::move(step));
}

void HeadlessTerminal::PushWait(std::uint64_t ms) {
    script_.push_back(Step{Step::Kind::Wait, {}, ms, 0, 0, {}});
}

void HeadlessTerminal::PushResize(int width, int height) {
    script_.push_back(Step{Step::Kind::Resize, {}, 0, width, height, {}});
}

void HeadlessTerminal::PushCallback(std::function<void()> step) {
    script_.push_back(Step{Step::Kind::Callback, {}, 0, 0, 0, std::move(step)});
}

// The right half of a wide character adds nothing, so the text can have fewer characters than the
// row has columns.
std::string HeadlessTerminal::Row(int y) const {
    std::string out;
    for (int x = 0; x < front_.Width(); ++x)
        AppendGlyph(out, front_.At(x, y).ch);
    return out;
}

} // namespace term
