#pragma once
// The program's own command codes.
#include <cstdint>

constexpr std::uint16_t cmOpen = 100;         ///< open a file in a new window
constexpr std::uint16_t cmNew = 101;          ///< a new untitled window
constexpr std::uint16_t cmChDir = 102;        ///< change the current directory
constexpr std::uint16_t cmDosShell = 103;     ///< leave for the command interpreter
constexpr std::uint16_t cmCalculator = 104;   ///< a calculator window
constexpr std::uint16_t cmShowClip = 105;     ///< show the clipboard window
constexpr std::uint16_t cmAbout = 106;        ///< the About box
constexpr std::uint16_t cmCalendar = 107;     ///< a calendar window
constexpr std::uint16_t cmAsciiTable = 108;   ///< an ASCII-table window
constexpr std::uint16_t cmPrint = 110;        ///< print a file
constexpr std::uint16_t cmContextHelp = 111;  ///< help on the current context (F1)
constexpr std::uint16_t cmColors = 112;       ///< colour settings
constexpr std::uint16_t cmMouse = 113;        ///< mouse options
constexpr std::uint16_t cmEncrypt = 114;      ///< encrypt or decrypt a file
constexpr std::uint16_t cmPrinterSetup = 115; ///< printer settings
constexpr std::uint16_t cmFileInfo = 116;     ///< size, words and pages of a file
