#include "print/Configuration.h"

#include "app/AppCommands.h"
#include "app/GermanText.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/Environment.h"
#include "platform/dos/FileAttr.h"
#include "platform/dos/FileIO.h"
#include "platform/ui/core/TView.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "print/PrinterSettings.h"
#include "print/TextLineReader.h"

std::function<std::string()> ConfigProgramPath = dos::ProgramPath;

namespace {

std::string Cut(std::string text) {
    if (text.size() > MaxPrinterPathLength) text.resize(MaxPrinterPathLength);
    return text;
}

bool IsFile(const std::string& candidate) {
    std::uint8_t attr = 0;
    return dos::GetFAttr(candidate, attr) == 0 && (attr & (dos::faDirectory | dos::faVolumeID)) == 0;
}

// The program's directory without its closing backslash ("C:\TOOLS", "C:" for the root).
std::string ProgramDirectory() {
    std::string dir = dos::FSplit(Cut(ConfigProgramPath())).Dir;
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
    return dir;
}

void DisablePrinting() {
    TView::DisableCommands({cmPrint, cmPrinterSetup});
}

} // namespace

std::string SearchFile(std::string_view name, std::string_view dirList) {
    if (IsFile(std::string(name))) return std::string(name);
    while (!dirList.empty()) {
        const std::size_t end = dirList.find(';');
        std::string candidate(dirList.substr(0, end));
        dirList.remove_prefix(end == std::string_view::npos ? dirList.size() : end + 1);
        if (candidate.empty() || (candidate.back() != ':' && candidate.back() != '\\')) candidate += '\\';
        candidate += name;
        if (IsFile(candidate)) return candidate;
    }
    return {};
}

std::string LocateConfigFile() {
    return Cut(SearchFile(ConfigFileName, ProgramDirectory()));
}

void LoadConfiguration() {
    const std::string name = LocateConfigFile();
    if (name.empty()) {
        MessageBox("Konfigurationsdatei VELUMAR.CFG nicht gefunden!", mfError | mfOKButton);
        DisablePrinting();
        return;
    }
    TextLineReader reader;
    if (!reader.Open(name)) {
        MessageBox(Cp437Text("Kann Konfigurationsdatei VELUMAR.CFG nicht öffnen!"), mfError | mfOKButton);
        DisablePrinting();
        return;
    }
    PrinterSettings.Port = reader.ReadLine(MaxPrinterPathLength);
    PrinterSettings.Options = reader.ReadNumber();
    PrinterSettings.TypeChoice = reader.ReadNumber();
    PrinterSettings.DriverPath = reader.ReadLine(MaxPrinterPathLength);
    DeriveSettings();
}

void SaveConfiguration() {
    std::string name = LocateConfigFile();
    // The file went away after start-up: a new one goes where the program looks for it.
    if (name.empty()) {
        const std::string dir = ProgramDirectory();
        name = dir.empty() ? std::string(ConfigFileName) : dir + "\\" + std::string(ConfigFileName);
    }
    const std::string text = PrinterSettings.Port + "\r\n" + std::to_string(PrinterSettings.Options) +
                             "\r\n" + std::to_string(PrinterSettings.TypeChoice) + "\r\n" +
                             PrinterSettings.DriverPath + "\r\n";
    if (dos::WriteFileSafely(name, {text}, "") != dos::WriteResult::Ok)
        MessageBox("Konfigurationsdatei VELUMAR.CFG kann nicht erstellt werden!", mfInformation | mfOKButton);
}
