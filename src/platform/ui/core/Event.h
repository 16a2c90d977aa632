#pragma once
// Events as the framework routes them: mouse, keyboard, pasted text, commands and broadcasts.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/term/KeyCodes.h"
#include "platform/term/Terminal.h"
#include "platform/ui/core/Geometry.h"

using namespace term; // key codes (kbF1, ...) and mouse buttons are the framework's vocabulary

// Event kinds (TEvent::what).
constexpr std::uint16_t evNothing = 0x0000;
constexpr std::uint16_t evMouseDown = 0x0001;
constexpr std::uint16_t evMouseUp = 0x0002;
constexpr std::uint16_t evMouseMove = 0x0004;
constexpr std::uint16_t evMouseAuto = 0x0008;
constexpr std::uint16_t evMouseWheel = 0x0020;
constexpr std::uint16_t evKeyDown = 0x0010;
constexpr std::uint16_t evPaste = 0x0040; ///< text pasted into the terminal, one event for all of it
constexpr std::uint16_t evCommand = 0x0100;
constexpr std::uint16_t evBroadcast = 0x0200;

constexpr std::uint16_t evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel;
constexpr std::uint16_t evKeyboard = evKeyDown;
constexpr std::uint16_t evMessage = 0xFF00;
/// Events routed to the view under the mouse.
constexpr std::uint16_t positionalEvents = evMouse;
/// Events routed along the focused chain (with preprocess and postprocess views).
constexpr std::uint16_t focusedEvents = evKeyboard | evPaste | evCommand;

// Mouse event flags.
constexpr std::uint8_t meMouseMoved = 0x01;
constexpr std::uint8_t meDoubleClick = 0x02;

// Wheel directions.
constexpr std::int8_t mwUp = -1;
constexpr std::int8_t mwDown = 1;

struct MouseEventType {
    TPoint where;                ///< in screen coordinates until a view converts it
    std::uint8_t buttons = 0;    ///< mbLeftButton, mbRightButton, mbMiddleButton
    std::uint8_t eventFlags = 0; ///< meMouseMoved, meDoubleClick
    std::uint8_t controlKeyState = 0;
    std::int8_t wheel = 0; ///< mwUp or mwDown for evMouseWheel
};

struct KeyDownEvent {
    std::uint16_t keyCode = 0;        ///< 0 for a typed character CP437 lacks: text holds it
    std::uint8_t controlKeyState = 0; ///< the shift state when the key was pressed
    char32_t text = 0;                ///< the character typed, when it came as UTF-8 beyond ASCII
    std::uint8_t CharCode() const { return static_cast<std::uint8_t>(keyCode & 0xFF); }
    std::uint8_t ScanCode() const { return static_cast<std::uint8_t>(keyCode >> 8); }
};

struct MessageEvent {
    std::uint16_t command = 0;
    void* infoPtr = nullptr;
    long InfoLong() const { return static_cast<long>(reinterpret_cast<std::intptr_t>(infoPtr)); }
};

struct PasteEvent {
    /// As the terminal sent it: UTF-8, line ends as they came (PasteText.h turns it into CP437).
    std::shared_ptr<const std::string> text;
};

struct TEvent {
    std::uint16_t what = evNothing;
    MouseEventType mouse;
    KeyDownEvent keyDown;
    MessageEvent message;
    PasteEvent paste;
};
