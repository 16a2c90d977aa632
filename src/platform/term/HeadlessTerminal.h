#pragma once
// A terminal without a screen: a fixed size, a scripted input queue and a virtual clock.
// Tests and benchmarks run the real program on it.
#include <cstddef>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/Terminal.h"

namespace term {

/// Thrown when the program waits for input and the script has nothing left.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the key script ran dry while the program waited for input") {}
};

class HeadlessTerminal final : public Terminal {
public:
    explicit HeadlessTerminal(int width = 80, int height = 25, ColorMode colors = ColorMode::Color);

    int Width() const override { return back_.Width(); }
    int Height() const override { return back_.Height(); }
    ColorMode Colors() const override { return colors_; }
    ScreenBuffer& Screen() override { return back_; }
    void SetCursor(int x, int y, CursorShape shape) override { pending_ = {x, y, shape}; }
    void Flush() override;
    bool Poll(Input& input, int timeoutMs) override;
    /// The script's next step is a key, a mouse report, a paste or a resize; a callback or a wait
    /// is not input, so a callback always sees the screen drawn.
    bool InputWaiting() override;
    const Clock& GetClock() const override { return clock_; }
    void Suspend() override { ++suspends_; }
    void Resume() override { ++resumes_; }
    void SetHostClipboard(std::string_view utf8) override { hostClipboard_.emplace_back(utf8); }

    // The script, consumed front to back.
    void PushKey(std::uint16_t keyCode, std::uint8_t shiftState = 0, char32_t text = 0);
    void PushMouse(const MouseInput& mouse);
    /// A bracketed paste of text (UTF-8, as a terminal sends it).
    void PushPaste(std::string text);
    /// Time passes without input (double-click gaps, auto-repeat while a button is held).
    void PushWait(std::uint64_t ms);
    void PushResize(int width, int height);
    /// Runs when the program asks for input at this point of the script.
    void PushCallback(std::function<void()> step);

    // What the terminal shows, as of the last Flush.
    std::string Row(int y) const; ///< UTF-8, every cell as its glyph
    char32_t CharAt(int x, int y) const { return front_.At(x, y).ch; }
    std::uint8_t AttrAt(int x, int y) const { return front_.At(x, y).attr; }
    CursorState Cursor() const { return shown_; }

    /// Cells sent to the terminal since the last reset; an unchanged screen sends none.
    std::size_t CellsSent() const { return cellsSent_; }
    void ResetCellsSent() { cellsSent_ = 0; }
    /// Flushes that sent a cell or moved the cursor: the frames a real terminal would have drawn.
    std::size_t Frames() const { return frames_; }
    VirtualClock& Time() { return clock_; }
    int Suspends() const { return suspends_; }
    int Resumes() const { return resumes_; }
    /// Every text handed to the host's clipboard, oldest first.
    const std::vector<std::string>& HostClipboard() const { return hostClipboard_; }

private:
    struct Step {
        enum class Kind { Input, Wait, Resize, Callback } kind;
        Input input;
        std::uint64_t waitMs = 0;
        int width = 0;
        int height = 0;
        std::function<void()> callback;
    };

    ScreenBuffer back_;
    ScreenBuffer front_;
    ColorMode colors_;
    CursorState pending_;
    CursorState shown_;
    VirtualClock clock_;
    std::deque<Step> script_;
    std::vector<CellRun> runs_;
    std::vector<std::string> hostClipboard_;
    std::size_t cellsSent_ = 0;
    std::size_t frames_ = 0;
    int suspends_ = 0;
    int resumes_ = 0;
};

} // namespace term
