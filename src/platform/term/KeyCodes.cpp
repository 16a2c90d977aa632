/*
 * Turns a key and its shift state into the code a PC BIOS would report. PcKey looks named keys up
 * in a table, while PcCharKey computes the code from the character. The shift state goes back with
 * the code, because several combinations share one code.
 */
#include "platform/term/KeyCodes.h"

#include "platform/term/Terminal.h"

namespace term {
namespace {

// The table below is indexed by the value of NamedKey, so its rows must stay in the order of that
// enum.
struct NamedCodes {
    std::uint16_t plain, shift, ctrl, alt;
};

// Shift on a cursor key keeps the plain code; the shift state tells it apart.
constexpr NamedCodes Named[] = {
    {kbEsc, kbEsc, kbEsc, kbEsc},            // Esc
    {kbEnter, kbEnter, kbCtrlEnter, 0x1C00}, // Enter
    {kbTab, kbShiftTab, 0x9400, 0xA500},     // Tab
    {kbBack, kbBack, kbCtrlBack, 0x0E00},    // Backspace
    {kbIns, kbShiftIns, kbCtrlIns, 0xA200},  // Insert
    {kbDel, kbShiftDel, kbCtrlDel, 0xA300},  // Delete
    {kbHome, kbHome, kbCtrlHome, 0x9700},    // Home
    {kbEnd, kbEnd, kbCtrlEnd, 0x9F00},       // End
    {kbPgUp, kbPgUp, kbCtrlPgUp, 0x9900},    // PgUp
    {kbPgDn, kbPgDn, kbCtrlPgDn, 0xA100},    // PgDn
    {kbUp, kbUp, 0x8D00, 0x9800},            // Up
    {kbDown, kbDown, 0x9100, 0xA000},        // Down
    {kbLeft, kbLeft, kbCtrlLeft, 0x9B00},    // Left
    {kbRight, kbRight, kbCtrlRight, 0x9D00}, // Right
    {kbCenter, kbCenter, 0x8F00, kbCenter},  // Center
    {kbF1, kbShiftF1, kbCtrlF1, kbAltF1},
    {kbF2, kbShiftF2, kbCtrlF2, kbAltF2},
    {kbF3, kbShiftF3, kbCtrlF3, kbAltF3},
    {kbF4, kbShiftF4, kbCtrlF4, kbAltF4},
    {kbF5, kbShiftF5, kbCtrlF5, kbAltF5},
    {kbF6, kbShiftF6, kbCtrlF6, kbAltF6},
    {kbF7, kbShiftF7, kbCtrlF7, kbAltF7},
    {kbF8, kbShiftF8, kbCtrlF8, kbAltF8},
    {kbF9, kbShiftF9, kbCtrlF9, kbAltF9},
    {kbF10, kbShiftF10, kbCtrlF10, kbAltF10},
    {0x8500, 0x8700, 0x8900, 0x8B00}, // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00}, // F12
};

// Indexed by the digit's value; the 0 key sits after 9 on the keyboard, hence its highest code
// comes first.
constexpr std::uint8_t DigitScanCodes[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};

} // namespace

KeyInput PcKey(NamedKey key, std::uint8_t shiftState) {
    const NamedCodes& codes = Named[static_cast<int>(key)];
    std::uint16_t code = codes.plain;
    // One modifier picks the column: Ctrl-Alt-F1 gives the Alt code 0x6800, with both bits still
    // in the returned state.
    if (shiftState & kbAltShift)
        code = codes.alt;
    else if (shiftState & kbCtrlShift)
        code = codes.ctrl;
    else if (shiftState & kbShift)
        code = codes.shift;
    return {code, shiftState};
}

KeyInput PcCharKey(std::uint8_t ch, std::uint8_t shiftState) {
    bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
    bool digit = ch >= '0' && ch <= '9';
    if (letter) {
        // Setting bit 0x20 folds upper case into lower, so 'C' and 'c' both give 2. With scan code
        // 0x2E, Alt then yields 0x2E00, Ctrl 0x2E03 and a plain 'c' 0x2E63.
        int i = (ch | 0x20) - 'a';
        std::uint16_t scan = static_cast<std::uint16_t>(LetterScanCodes[i] << 8);
        if (shiftState & kbAltShift) return {scan, shiftState};
        if (shiftState & kbCtrlShift) return {static_cast<std::uint16_t>(scan | (i + 1)), shiftState};
        return {static_cast<std::uint16_t>(scan | ch), shiftState};
    }
    if (digit) {
        int i = ch - '0';
        // Alt-1 to Alt-9 run from 0x7800 to 0x8000; Alt-0 follows them at 0x8100 and needs its own
        // case.
        if (shiftState & kbAltShift)
            return {static_cast<std::uint16_t>((i == 0 ? 0x81 : 0x77 + i) << 8), shiftState};
        return {static_cast<std::uint16_t>((DigitScanCodes[i] << 8) | ch), shiftState};
    }
    // Byte 3 becomes 0x2E03, the same as Ctrl with 'c'. Bytes 8, 9 and 13 would come out as
    // Ctrl-H, Ctrl-I and Ctrl-M, so KeyDecoder picks out Backspace, Tab and Enter beforehand.
    if (ch >= 1 && ch <= 26) // a control character typed as such: Ctrl with its letter
        return {static_cast<std::uint16_t>((LetterScanCodes[ch - 1] << 8) | ch),
                static_cast<std::uint8_t>(shiftState | kbCtrlShift)};
    // Alt-Space has the framework's own code: it opens the system menu.
    if (ch == ' ')
        return {shiftState & kbAltShift ? kbAltSpace : static_cast<std::uint16_t>(0x3900 | ch), shiftState};
    // The remaining characters get scan code 0, and modifiers show only in the shift state.
    return {ch, shiftState};
}

} // namespace term
