#pragma once
// The print job: a file from disk to the printer port or file of the printer settings, with the
// printer type's control codes for the chosen options and optional line numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/dialogs/TDialog.h"
#include "print/PrinterSettings.h"

/// A dialog without a close box that tells the user what the program is doing; it can still be moved.
class TMessageWindow : public TDialog {
public:
    /// A message window over bounds with a CP437 title.
    TMessageWindow(const TRect& bounds, std::string_view aTitle);
};

/// True while the one message window stands on the desktop.
extern bool MessageWindowShown;

/// Puts a message window of width x height with text (CP437, CR line breaks, 03h centring marks)
/// in the middle of the desktop and shows it at once; does nothing while one is shown.
void ShowMessageWindow(int width, int height, std::string_view text);

/// Removes the message window, if one is shown.
void HideMessageWindow();

/// The code that switches option (poBold, poItalic or poLetterQuality) on for printerType, the
/// driver's string for ptOther; none when that printer type lacks the mode.
std::optional<std::string> OptionOnCode(std::uint8_t printerType, std::uint16_t option,
                                        const TPrinterDriver& driver);

/// The sequence that switches the options off again for printerType.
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
