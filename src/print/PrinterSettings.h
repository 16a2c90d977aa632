#pragma once
// The printer settings of the run and the user's printer control strings.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "print/PrinterTypes.h"

/// Option bits of TPrinterSettings::Options; bits 4 to 15 are carried along unchanged.
inline constexpr std::uint16_t poBold = 1;
inline constexpr std::uint16_t poItalic = 2;
inline constexpr std::uint16_t poLetterQuality = 4;
inline constexpr std::uint16_t poLineNumbers = 8;

/// The longest Port and DriverPath kept.
inline constexpr std::size_t MaxPrinterPathLength = 79;

/// What the configuration file stores, and what the print job reads from it.
struct TPrinterSettings {
    /// DOS device or file that receives printed output (CP437 bytes); empty means LPT1 when printing.
    std::string Port;
    /// The print options as a bit set (po*).
    std::uint16_t Options = 0;
    /// The printer type as stored and as the dialog shows it; may exceed 3 when read so.
    std::uint16_t TypeChoice = 0;
    /// Path of the printer-driver file for ptOther (CP437 bytes); may be empty.
    std::string DriverPath;

    /// Derived by DeriveSettings: Options has poBold.
    bool Bold = false;
    /// Derived by DeriveSettings: Options has poItalic.
    bool Italic = false;
    /// Derived by DeriveSettings: Options has poLetterQuality.
    bool LetterQuality = false;
    /// Derived by DeriveSettings: Options has poLineNumbers.
    bool LineNumbers = false;
    /// The effective printer type (pt*, a row of PrinterTypes): the one TypeChoice selects, or ptEpsonLQ
    /// when no driver is usable.
    std::uint8_t PrinterType = ptEpsonLQ;
};

/// The control strings of a user-supplied printer driver, raw bytes sent unchanged.
struct TPrinterDriver {
    /// Line 1 of the driver file; kept, never used.
    std::string Description;
    /// Index 0: bold on; 1: italic on; 2: letter quality on. An empty string sends nothing.
    std::array<std::string, 3> OnCodes;
    /// Index 0: bold off; 1: italic off; 2: letter quality off.
    std::array<std::string, 3> OffCodes;
};

/// The printer settings of the run, loaded at start-up and changed by the settings dialog.
extern TPrinterSettings PrinterSettings;
/// The strings of the last printer-driver file loaded by the settings dialog; empty until then.
extern TPrinterDriver PrinterDriver;

/// The port as a name: without the blanks before and after it.
std::string PortName(std::string_view port);

/// Recomputes Bold, Italic, LetterQuality, LineNumbers and PrinterType from Options and TypeChoice.
void DeriveSettings(TPrinterSettings& settings = PrinterSettings);
