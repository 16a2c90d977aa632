/*
 * Holds the print settings shared by dialog and print job, and derives the effective values from
 * the stored ones.
 */
#include "print/PrinterSettings.h"

TPrinterSettings PrinterSettings;
TPrinterDriver PrinterDriver;

void DeriveSettings(TPrinterSettings& settings) {
    settings.Bold = (settings.Options & poBold) != 0;
    settings.Italic = (settings.Options & poItalic) != 0;
    settings.LetterQuality = (settings.Options & poLetterQuality) != 0;
    settings.LineNumbers = (settings.Options & poLineNumbers) != 0;
    // A stored choice of 7 gives row 3, while TypeChoice itself keeps the 7.
    settings.PrinterType = PrinterTypeOf(settings.TypeChoice);
}

std::string PortName(std::string_view port) {
    const std::size_t first = port.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // "  LPT1 " has first 2 and last 5, hence length 4.
    return std::string(port.substr(first, port.find_last_not_of(' ') - first + 1));
}
