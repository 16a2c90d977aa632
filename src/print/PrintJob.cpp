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
#include "platform/ui/dialogs/MessageBox.h"
#include "print/MessageWindow.h"
#include "print/PrintedText.h"
#include "print/PrinterCodes.h"

namespace {

constexpr std::size_t DeviceChunk = 4096;

// Where the printed bytes go: a device receives them as they come; a file gets them all at once
// when the job is done, so that a failed job never damages the file that was there.
class PrintOutput {
public:
    bool Open(const std::string& name) {
        name_ = name;
        // A pattern names no one output.
        if (name.find_first_of("*?") != std::string::npos) return false;
        device_ = dos::IsDeviceName(name);
        if (device_) return file_.Open(name, dos::OpenMode::Create) == dos::deOk;
        // The name must be usable before anything is printed: an existing file must be a writable
        // regular file (never a device or a pipe that the finished job would replace), a new one is
        // created (empty) right away.
        dos::DosFile probe;
        return probe.Open(name, dos::Exists(name) ? dos::OpenMode::ReadWrite : dos::OpenMode::Create) ==
                   dos::deOk &&
               probe.IsRegularFile() && probe.Close() == dos::deOk;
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

void ShowError(const std::string& text) {
    MessageBox(text, mfError | mfOKButton);
}

} // namespace

void PrintFile() {
    // Start-up can leave a switch in the remembered name; that is no name to start a dialog with.
    ForgetSwitchInCurrentFileName();
    const std::optional<std::string> chosen =
        ChooseFile(CurrentFileName, text::Cp437Text("Zum Drucken öffnen"), hcPrintDialog);
    if (!chosen) return;
    const std::string& input = *chosen;
    dos::DosFile source;
    // A device or a pipe named by its path may never end; the named DOS devices are devices by name.
    if (source.Open(input, dos::OpenMode::Read) != dos::deOk ||
        (!source.IsRegularFile() && !dos::IsDeviceName(input))) {
        ShowError("Datei nicht gefunden!");
        return;
    }
    const std::string port = PortName(PrinterSettings.Port);
    const std::string output = port.empty() ? "LPT1" : port;
    PrintOutput printer;
    if (!printer.Open(output)) {
        ShowError("Fehler an Druckerport/Datei " + dos::ShortPath(output, 2 * messageBoxLineWidth));
        return;
    }
    ShowMessageWindow(21, 5,
                      "\r\x03"
                      "Drucke Datei...\r\x03");
    const std::uint8_t type = PrinterSettings.PrinterType;
    const bool modes[PrintModeCount] = {PrinterSettings.Bold, PrinterSettings.Italic,
                                        PrinterSettings.LetterQuality};
    for (std::size_t mode = 0; mode < PrintModeCount; ++mode) {
        if (!modes[mode]) continue;
        if (const std::optional<std::string> code = ModeOnCode(type, mode, PrinterDriver))
            printer.Send(*code);
        else
            ShowError(text::Cp437Text(PrinterTypes[type].Modes[mode].Missing));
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
