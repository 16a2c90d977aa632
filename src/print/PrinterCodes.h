#pragma once
// The control codes a printer type sends for the chosen modes: from its row of PrinterTypes, or from
// the printer-driver file for the type that uses one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "print/PrinterSettings.h"

/// The code that switches mode (0 bold, 1 italic, 2 letter quality) on for printerType, the
/// driver's string for a type that uses the driver file; none when that printer type lacks the mode.
std::optional<std::string> ModeOnCode(std::uint8_t printerType, std::size_t mode,
                                      const TPrinterDriver& driver);

/// The sequence that switches the modes off again for printerType.
std::string ResetCodes(std::uint8_t printerType, const TPrinterDriver& driver);
