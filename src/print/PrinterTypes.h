#pragma once
// The printer types: one row each with the label the settings dialog shows and the control codes the
// print job sends, so that a new type is one more row.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

/// The modes a printer type switches on, in the order of the dialog's check boxes and of the
/// option bits: mode k belongs to option bit k.
inline constexpr std::size_t PrintModeCount = 3;

/// How a printer type switches one mode on.
struct TModeCode {
    std::string_view On;      ///< the bytes that switch the mode on
    std::string_view Missing; ///< the warning (UTF-8) when the printer lacks the mode; empty when it has it
};

/// One printer type.
struct TPrinterType {
    std::string_view Label;                      ///< the radio button's text
    std::array<TModeCode, PrintModeCount> Modes; ///< bold, italic, letter quality
    std::string_view Reset;                      ///< switches every mode off again, sent once
    bool Driver;                                 ///< the codes come from the printer-driver file instead
};

/// Every printer type, indexed by the stored choice (TypeChoice).
inline constexpr std::array<TPrinterType, 4> PrinterTypes = {{
    {"Ep~s~on LQ",
     {{{"\x1B\x45", ""}, {"\x1B\x34", ""}, {std::string_view("\x1Bx\x01", 3), ""}}},
     "\x1B\x35\x1Bx0\x1B\x46",
     false},
    {"~I~BM ProPrinter",
     {{{"\x1B\x45", ""}, {"", "Den Modus \"Kursivdruck\" kennt der IBM-Drucker nicht!"}, {"\x1B\x47", ""}}},
     "\x1B\x46\x1B\x48",
     false},
    {"~H~P Deskjet/Laserjet",
     {{{"\x1B(s3B", ""}, {"\x1B(s1S", ""}, {"", "Den Modus \"LQ\" kennt der HP Deskjet/Laserjet nicht!"}}},
     "\x1B(s0B",
     false},
    {"~A~nderer", {}, "", true},
}};

/// Printer types by name: rows of PrinterTypes.
inline constexpr std::uint8_t ptEpsonLQ = 0;
inline constexpr std::uint8_t ptIbmProPrinter = 1;
inline constexpr std::uint8_t ptHpDeskJet = 2;
inline constexpr std::uint8_t ptOther = 3;

/// The row a stored choice selects: the choice modulo the number of types, so that any value read
/// from the configuration file names a type (with four types, its two low bits).
constexpr std::uint8_t PrinterTypeOf(std::uint16_t typeChoice) {
    return static_cast<std::uint8_t>(typeChoice % PrinterTypes.size());
}
