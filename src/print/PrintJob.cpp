#include "print/PrintJob.h"

#include <array>
#include <memory>

#include "edit/ChooseFile.h"
#include "edit/FileCommandState.h"
#include "edit/HelpContexts.h"
#include "platform/dos/DosError.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/DosName.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileIO.h"
#include "platform/text/GermanText.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dialogs/TStaticText.h"

bool MessageWindowShown = false;

namespace {

constexpr std::uint8_t EndOfText = 0x1A;
constexpr std::size_t DeviceChunk = 4096;

TMessageWindow* MessageWindow = nullptr;

// Where the printed bytes go: a device receives them as they come; a file gets them all at once
// when the job is done, so that a failed job never damages the file that was there.
class PrintOutput {
public:
    bool Open(const std::string& name) {
        name_ = name;
        device_ = dos::IsDeviceName(name);
        if (device_) return file_.Open(name, dos::OpenMode::Create) == dos::deOk;
        // The name must be usable before anything is printed: an existing file must be writable,
        // a new one is created (empty) right away.
        dos::DosFile probe;
        return probe.Open(name, dos::Exists(name) ? dos::OpenMode::ReadWrite : dos::OpenMode::Create) ==
                   dos::deOk &&
               probe.Close() == dos::deOk;
    }
    void Send(std::string_view bytes) {
        if (failed_) return;
        pending_ += bytes;
        if (device_ && pending_.size() >= DeviceChunk) Flush();
    }
    bool Failed() const { return failed_; }
    // Hands over the rest; false when any of the job did not reach the output.
    bool Finish() {
        if (device_) {
            Flush();
            const bool closed = file_.Close() == dos::deOk;
            return !failed_ && closed;
        }
        return !failed_ && dos::WriteFileSafely(name_, {pending_}, "") == dos::WriteResult::Ok;
    }

private:
    void Flush() {
        if (!failed_ && file_.Write(pending_) != dos::deOk) failed_ = true;
        pending_.clear();
    }

    std::string name_;
    bool device_ = false;
    bool failed_ = false;
    dos::DosFile file_;
    std::string pending_;
};

std::string MissingModeWarning(std::uint16_t option) {
    return text::Cp437Text(option == poItalic ? "Den Modus \"Kursivdruck\" kennt der IBM-Drucker nicht!"
                                              : "Den Modus \"LQ\" kennt der HP Deskjet/Laserjet nicht!");
}

void ShowError(const std::string& text) {
    MessageBox(text, mfError | mfOKButton);
}

} // namespace

TMessageWindow::TMessageWindow(const TRect& bounds, std::string_view aTitle) : TDialog(bounds, aTitle) {
    flags &= static_cast<std::uint8_t>(~wfClose);
}

void ShowMessageWindow(int width, int height, std::string_view text) {
    if (MessageWindowShown || TProgram::DeskTop == nullptr) return;
    MessageWindow = new TMessageWindow(TRect(0, 0, width, height), "");
    MessageWindow->options |= ofCenterX | ofCenterY;
    TRect inner = MessageWindow->GetExtent();
    inner.Grow(-1, -1);
    MessageWindow->Insert(new TStaticText(inner, text));
    TProgram::DeskTop->Insert(MessageWindow);
    TProgram::Application->UpdateScreen();
    MessageWindowShown = true;
}

void HideMessageWindow() {
    if (!MessageWindowShown) return;
    TView::Destroy(MessageWindow);
    MessageWindow = nullptr;
    MessageWindowShown = false;
}

std::optional<std::string> OptionOnCode(std::uint8_t printerType, std::uint16_t option,
                                        const TPrinterDriver& driver) {
    const int index = option == poBold ? 0 : option == poItalic ? 1 : 2;
    switch (printerType) {
    case ptEpsonLQ: {
        static const std::array<std::string, 3> codes = {"\x1B"
                                                         "E",
                                                         "\x1B"
                                                         "4",
                                                         "\x1B"
                                                         "x\x01"};
        return codes[index];
    }
    case ptIbmProPrinter:
        if (option == poItalic) return std::nullopt;
        return option == poBold ? "\x1B"
                                  "E"
                                : "\x1B"
                                  "G";
    case ptHpDeskJet:
        if (option == poLetterQuality) return std::nullopt;
        return option == poBold ? "\x1B(s3B" : "\x1B(s1S";
    default:
        return driver.OnCodes[static_cast<std::size_t>(index)];
    }
}

std::string ResetCodes(std::uint8_t printerType, const TPrinterDriver& driver) {
    switch (printerType) {
    case ptEpsonLQ:
        return "\x1B"
               "5\x1B"
               "x0\x1B"
               "F";
    case ptIbmProPrinter:
        return "\x1B"
               "F\x1B"
               "H";
    case ptHpDeskJet:
        return "\x1B(s0B";
    default:
        return driver.OffCodes[0] + driver.OffCodes[1] + driver.OffCodes[2];
    }
}

bool TPrintedText::Add(std::string_view piece, std::string& out) {
    for (const char c : piece) {
        if (ended_) break;
        if (static_cast<std::uint8_t>(c) == EndOfText) {
            ended_ = true;
            break;
        }
        if (!numbered_) {
            out += c;
            continue;
        }
        if (atLineStart_) {
            ++lineNumber_; // 16 bits: after 65535 comes 0
            const std::string digits = std::to_string(lineNumber_);
            out += std::string(digits.size() < 5 ? 5 - digits.size() : 0, ' ') + digits + ": ";
            atLineStart_ = false;
        }
        out += c == '\n' ? ' ' : c;
        if (c == '\r') atLineStart_ = true;
    }
    return !ended_;
}

void PrintFile() {
    // Start-up can leave a switch in the remembered name; that is no name to start a dialog with.
    ForgetSwitchInCurrentFileName();
    const std::optional<std::string> chosen =
        ChooseFile(CurrentFileName, text::Cp437Text("Zum Drucken öffnen"), hcPrintDialog);
    if (!chosen) return;
    const std::string& input = *chosen;
    dos::DosFile source;
    if (source.Open(input, dos::OpenMode::Read) != dos::deOk) {
        ShowError("Datei nicht gefunden!");
        return;
    }
    const std::string output = PrinterSettings.Port.empty() ? "LPT1" : PrinterSettings.Port;
    PrintOutput printer;
    if (!printer.Open(output)) {
        ShowError("Fehler an Druckerport/Datei " + dos::ShortPath(output, 2 * messageBoxLineWidth));
        return;
    }
    ShowMessageWindow(21, 5,
                      "\r\x03"
                      "Drucke Datei...\r\x03");
    const std::uint8_t type = PrinterSettings.PrinterType;
    const std::pair<bool, std::uint16_t> options[] = {{PrinterSettings.Bold, poBold},
                                                      {PrinterSettings.Italic, poItalic},
                                                      {PrinterSettings.LetterQuality, poLetterQuality}};
    for (const auto& [on, option] : options) {
        if (!on) continue;
        if (const std::optional<std::string> code = OptionOnCode(type, option, PrinterDriver))
            printer.Send(*code);
        else
            ShowError(MissingModeWarning(option));
    }
    TPrintedText text(PrinterSettings.LineNumbers);
    std::array<char, 4096> buffer{};
    bool readFailed = false;
    for (bool more = true; more && !printer.Failed();) {
        std::size_t got = 0;
        readFailed = source.Read(buffer.data(), buffer.size(), got) != dos::deOk;
        if (readFailed || got == 0) break;
        std::string printed;
        more = text.Add(std::string_view(buffer.data(), got), printed);
        printer.Send(printed);
    }
    if (!readFailed) {
        printer.Send("\r\n");
        if (PrinterSettings.LetterQuality || PrinterSettings.Bold || PrinterSettings.Italic)
            printer.Send(ResetCodes(type, PrinterDriver));
    }
    // A file keeps its old contents when the text could not be read to its end.
    const bool printed = !readFailed && printer.Finish();
    source.Close();
    HideMessageWindow();
    if (readFailed)
        ShowError("Datei " + dos::ShortPath(input, 2 * messageBoxLineWidth) +
                  " konnte nicht gelesen werden!");
    else if (!printed)
        ShowError("Fehler an Druckerport/Datei " + dos::ShortPath(output, 2 * messageBoxLineWidth));
    else
        // "Datei", the file on a line of its own, "wurde nach" with the output, "gedruckt!".
        MessageBox("Datei " + dos::ShortPath(input, messageBoxLineWidth) + " wurde nach " +
                       dos::ShortPath(output, messageBoxLineWidth - 12) + " gedruckt!",
                   mfInformation | mfOKButton);
}
