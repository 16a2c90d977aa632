#pragma once
// The print job: a file from disk to the printer port or file of the printer settings, with the
// printer type's control codes for the chosen options and optional line numbers.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "print/PrinterSettings.h"

/// The code that switches mode (0 bold, 1 italic, 2 letter quality) on for printerType, the
/// driver's string for a type that uses the driver file; none when that printer type lacks the mode.
std::optional<std::string> ModeOnCode(std::uint8_t printerType, std::size_t mode,
                                      const TPrinterDriver& driver);

/// The sequence that switches the modes off again for printerType.
std::string ResetCodes(std::uint8_t printerType, const TPrinterDriver& driver);

/// The text of a file as it is printed, fed piece by piece: it ends before the first 1Ah byte;
/// numbered, every line starts with its number in five columns and ": ", and every LF becomes a blank.
class TPrintedText {
public:
    /// A plain copy, or a numbered one.
    explicit TPrintedText(bool numbered) : numbered_(numbered) {}
    /// Appends what piece (the next bytes of the file) gives to out; false once the text has ended.
    bool Add(std::string_view piece, std::string& out);

private:
    bool numbered_;
    bool ended_ = false;
    bool atLineStart_ = true;
    std::uint16_t lineNumber_ = 0;
};

/// The handler of cmPrint: offers CurrentFileName in a file dialog and prints the chosen file to
/// the output named by PrinterSettings.Port (LPT1 when empty), reporting the outcome in a message box.
void PrintFile();
