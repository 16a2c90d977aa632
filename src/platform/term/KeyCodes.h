#pragma once
// PC key codes as the BIOS reports them: scan code in the high byte, character in the low byte.
// The framework's own codes 0x0400 to 0x0700 stand for Ctrl/Shift with Ins and Del.
#include <cstdint>

namespace term {

// Shift state bits, as in the BIOS keyboard flags.
constexpr std::uint8_t kbRightShift = 0x01;
constexpr std::uint8_t kbLeftShift = 0x02;
constexpr std::uint8_t kbCtrlShift = 0x04;
constexpr std::uint8_t kbAltShift = 0x08;
constexpr std::uint8_t kbShift = kbRightShift | kbLeftShift;

constexpr std::uint16_t kbNoKey = 0x0000;
constexpr std::uint16_t kbEsc = 0x011B;
constexpr std::uint16_t kbAltSpace = 0x0200;
constexpr std::uint16_t kbCtrlIns = 0x0400;
constexpr std::uint16_t kbShiftIns = 0x0500;
constexpr std::uint16_t kbCtrlDel = 0x0600;
constexpr std::uint16_t kbShiftDel = 0x0700;
constexpr std::uint16_t kbBack = 0x0E08;
constexpr std::uint16_t kbCtrlBack = 0x0E7F;
constexpr std::uint16_t kbShiftTab = 0x0F00;
constexpr std::uint16_t kbTab = 0x0F09;
constexpr std::uint16_t kbEnter = 0x1C0D;
constexpr std::uint16_t kbCtrlEnter = 0x1C0A;

constexpr std::uint16_t kbAltQ = 0x1000, kbAltW = 0x1100, kbAltE = 0x1200, kbAltR = 0x1300, kbAltT = 0x1400,
                        kbAltY = 0x1500, kbAltU = 0x1600, kbAltI = 0x1700, kbAltO = 0x1800, kbAltP = 0x1900,
                        kbAltA = 0x1E00, kbAltS = 0x1F00, kbAltD = 0x2000, kbAltF = 0x2100, kbAltG = 0x2200,
                        kbAltH = 0x2300, kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600, kbAltZ = 0x2C00,
                        kbAltX = 0x2D00, kbAltC = 0x2E00, kbAltV = 0x2F00, kbAltB = 0x3000, kbAltN = 0x3100,
                        kbAltM = 0x3200;

constexpr std::uint16_t kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00,
                        kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400;
constexpr std::uint16_t kbShiftF1 = 0x5400, kbShiftF2 = 0x5500, kbShiftF3 = 0x5600, kbShiftF4 = 0x5700,
                        kbShiftF5 = 0x5800, kbShiftF6 = 0x5900, kbShiftF7 = 0x5A00, kbShiftF8 = 0x5B00,
                        kbShiftF9 = 0x5C00, kbShiftF10 = 0x5D00;
constexpr std::uint16_t kbCtrlF1 = 0x5E00, kbCtrlF2 = 0x5F00, kbCtrlF3 = 0x6000, kbCtrlF4 = 0x6100,
                        kbCtrlF5 = 0x6200, kbCtrlF6 = 0x6300, kbCtrlF7 = 0x6400, kbCtrlF8 = 0x6500,
                        kbCtrlF9 = 0x6600, kbCtrlF10 = 0x6700;
constexpr std::uint16_t kbAltF1 = 0x6800, kbAltF2 = 0x6900, kbAltF3 = 0x6A00, kbAltF4 = 0x6B00,
                        kbAltF5 = 0x6C00, kbAltF6 = 0x6D00, kbAltF7 = 0x6E00, kbAltF8 = 0x6F00,
                        kbAltF9 = 0x7000, kbAltF10 = 0x7100;

constexpr std::uint16_t kbHome = 0x4700, kbUp = 0x4800, kbPgUp = 0x4900, kbGrayMinus = 0x4A2D,
                        kbLeft = 0x4B00, kbCenter = 0x4C00, kbRight = 0x4D00, kbGrayPlus = 0x4E2B,
                        kbEnd = 0x4F00, kbDown = 0x5000, kbPgDn = 0x5100, kbIns = 0x5200, kbDel = 0x5300;
constexpr std::uint16_t kbCtrlPrtSc = 0x7200, kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlEnd = 0x7500,
                        kbCtrlPgDn = 0x7600, kbCtrlHome = 0x7700, kbCtrlPgUp = 0x8400;
constexpr std::uint16_t kbAlt1 = 0x7800, kbAlt2 = 0x7900, kbAlt3 = 0x7A00, kbAlt4 = 0x7B00, kbAlt5 = 0x7C00,
                        kbAlt6 = 0x7D00, kbAlt7 = 0x7E00, kbAlt8 = 0x7F00, kbAlt9 = 0x8000, kbAlt0 = 0x8100,
                        kbAltMinus = 0x8200, kbAltEqual = 0x8300;

// Scan codes of the letter keys A..Z, in alphabetical order.
constexpr std::uint8_t LetterScanCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                              0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                              0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Ctrl with a letter: the letter's scan code and the control character 1..26.
constexpr std::uint16_t CtrlKey(char letter) {
    int i = (letter >= 'a' ? letter - 'a' : letter - 'A');
    return static_cast<std::uint16_t>((LetterScanCodes[i] << 8) | (i + 1));
}

} // namespace term

namespace term {

/// The keys that have a name rather than a character.
enum class NamedKey {
    Esc,
    Enter,
    Tab,
    Backspace,
    Insert,
    Delete,
    Home,
    End,
    PgUp,
    PgDn,
    Up,
    Down,
    Left,
    Right,
    Center,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12
};

struct KeyInput;

/// The PC key code and shift state that the BIOS reports for a named key with the given
/// shift state held (Alt before Ctrl before Shift, as the BIOS decides).
KeyInput PcKey(NamedKey key, std::uint8_t shiftState);

/// The PC key code for a typed CP437 character with the given shift state: Ctrl with a
/// letter gives the control character, Alt with a letter or digit gives character 0,
/// Alt with the space bar kbAltSpace.
KeyInput PcCharKey(std::uint8_t ch, std::uint8_t shiftState);

} // namespace term
