#pragma once
// The printer-driver file: line 1 a description, lines 2 to 7 the on and off strings of bold, italic
// and letter quality, each after its first ">:" (without one, the line less its first character).
#include <cstdint>
#include <string>
#include <string_view>

#include "print/PrinterSettings.h"
#include "print/TextLineReader.h"

/// The printer driver in reader.
TPrinterDriver ReadPrinterDriver(TextLineReader& reader);

/// Reads the printer-driver file at path (its first 79 characters) into PrinterDriver. False, with
/// PrinterDriver untouched, when the file cannot be opened.
bool LoadPrinterDriver(std::string_view path);

/// The last n characters of s, or the whole of s when it is shorter.
std::string RightPart(std::string_view s, std::uint8_t n);
