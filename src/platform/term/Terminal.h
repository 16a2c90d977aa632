#pragma once
// What the framework needs of a terminal: a cell buffer to draw into, a cursor,
// keys and mouse as PC events, pasted text, resizes, and suspend/resume around a child program.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/term/Clock.h"
#include "platform/term/ScreenBuffer.h"

namespace term {

enum class ColorMode { Color, BlackWhite, Monochrome };

enum class CursorShape { Hidden, Insert, Overwrite };

struct CursorState {
    int x = 0;
    int y = 0;
    CursorShape shape = CursorShape::Hidden;
    bool operator==(const CursorState&) const = default;
};

struct KeyInput {
    std::uint16_t keyCode = 0;   ///< scan code << 8 | CP437 character; 0 for a character CP437 lacks
    std::uint8_t shiftState = 0; ///< kbRightShift | kbLeftShift | kbCtrlShift | kbAltShift
    char32_t text = 0;           ///< the character typed, when it came as UTF-8 beyond ASCII
};

enum class MouseAction { Press, Release, Move, WheelUp, WheelDown };

// Mouse button bits, left first, as the PC mouse driver reports them.
constexpr std::uint8_t mbLeftButton = 0x01;
constexpr std::uint8_t mbRightButton = 0x02;
constexpr std::uint8_t mbMiddleButton = 0x04;

struct MouseInput {
    MouseAction action = MouseAction::Move;
    int x = 0;
    int y = 0;
    std::uint8_t buttons = 0; ///< buttons held after this action
    std::uint8_t shiftState = 0;
};

struct Input {
    enum class Kind { None, Key, Mouse, Resize, Paste } kind = Kind::None;
    KeyInput key;
    MouseInput mouse;
    std::string paste; ///< the pasted text, bytes as the terminal sent them (UTF-8), for Kind::Paste
};

class Terminal {
public:
    virtual ~Terminal() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual ColorMode Colors() const = 0;
    /// The buffer the program draws into; always Width() x Height().
    virtual ScreenBuffer& Screen() = 0;
    /// Where the text cursor stands after the next Flush, and its shape.
    virtual void SetCursor(int x, int y, CursorShape shape) = 0;
    /// Brings the terminal up to the buffer, sending only the cells that changed.
    virtual void Flush() = 0;
    /// Waits up to timeoutMs (0: only looks, negative: until input comes) for the next input; false
    /// when none came.
    /// After a Resize input, Width(), Height() and Screen() have the new size.
    virtual bool Poll(Input& input, int timeoutMs) = 0;
    /// True when input has come that Poll delivers without waiting: the program takes it before it
    /// draws the next frame.
    virtual bool InputWaiting() = 0;
    virtual const Clock& GetClock() const = 0;
    /// Hands the terminal back to the host for a child program, on a cleared screen, and takes it
    /// again.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    /// Hands text (UTF-8) to the clipboard of the desktop the terminal runs on, where the terminal
    /// takes it; nothing is read back.
    virtual void SetHostClipboard(std::string_view utf8) = 0;
};

} // namespace term
