#include "print/Configuration.h"

#include <cstdlib>

#include "platform/dos/DosError.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/Environment.h"
#include "platform/dos/FileAttr.h"
#include "platform/dos/FileIO.h"
#include "platform/text/GermanText.h"
#include "platform/ui/core/Commands.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "print/ConfigFile.h"
#include "print/PrinterDriverFile.h"
#include "print/PrinterSettings.h"

std::function<std::string()> ConfigProgramPath = dos::ProgramPath;

namespace {

// The full name of a configuration file that failed while it was read at start-up: the settings in
// it are not known, so it is not written over without asking.
std::string UnreadFile;

std::string InFolder(const std::string& folder) {
    return folder + "\\" + std::string(ConfigFileName);
}

bool IsFile(const std::string& name) {
    std::uint8_t attr = 0;
    return dos::GetFAttr(name, attr) == dos::deOk && (attr & (dos::faDirectory | dos::faVolumeID)) == 0;
}

bool IsWritable(const std::string& name) {
    std::uint8_t attr = 0;
    return dos::GetFAttr(name, attr) == dos::deOk && (attr & dos::faReadOnly) == 0;
}

// A driver type from the file sends the driver's codes from the start; without a driver the Epson
// codes stand in, as after the settings dialog.
void LoadDriverOfSettings() {
    if (!PrinterTypes[PrinterSettings.PrinterType].Driver) return;
    if (!PrinterSettings.DriverPath.empty() && LoadPrinterDriver(PrinterSettings.DriverPath)) return;
    if (!PrinterSettings.DriverPath.empty())
        MessageBox("Druckertreiber nicht gefunden!", mfError | mfOKButton);
    PrinterSettings.PrinterType = ptEpsonLQ;
}

bool Write(const std::string& name, const std::string& text) {
    return dos::WriteFileSafely(name, {text}, "") == dos::WriteResult::Ok;
}

} // namespace

std::string UserConfigDirectory() {
    // Only an absolute folder counts, as the XDG rules say.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return dos::ToDosPath(std::string(config) + "/velumar");
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return dos::ToDosPath(std::string(home) + "/.config/velumar");
    return {};
}

std::string LocateConfigFile() {
    const std::string name(ConfigFileName);
    if (IsFile(name)) return name;
    for (const std::string& folder : {UserConfigDirectory(), dos::DirectoryOf(ConfigProgramPath())})
        if (!folder.empty() && IsFile(InFolder(folder))) return InFolder(folder);
    return {};
}

bool LoadConfiguration() {
    const std::string name = LocateConfigFile();
    if (name.empty()) {
        MessageBox("Konfigurationsdatei VELUMAR.CFG nicht gefunden!", mfError | mfOKButton);
        return false;
    }
    TextLineReader reader;
    if (!reader.Open(name)) {
        MessageBox(text::Cp437Text("Kann Konfigurationsdatei VELUMAR.CFG nicht öffnen!"),
                   mfError | mfOKButton);
        return false;
    }
    ReadConfiguration(reader, PrinterSettings);
    if (reader.Failed()) {
        PrinterSettings = TPrinterSettings{};
        UnreadFile = dos::FExpand(name);
        MessageBox("Konfigurationsdatei VELUMAR.CFG konnte nicht gelesen werden!", mfError | mfOKButton);
        return true;
    }
    LoadDriverOfSettings();
    return true;
}

void SaveConfiguration() {
    const std::string text = ConfigurationText(PrinterSettings);
    const std::string found = LocateConfigFile();
    if (!found.empty() && dos::FExpand(found) == UnreadFile &&
        MessageBox(text::Cp437Text("Konfigurationsdatei VELUMAR.CFG konnte beim Start nicht gelesen werden. "
                                   "Trotzdem überschreiben?"),
                   mfConfirmation | mfYesButton | mfNoButton) != cmYes)
        return;
    if (!found.empty() && IsWritable(found) && Write(found, text)) {
        UnreadFile.clear();
        return;
    }
    // Where it was found is no place to write (a system-wide installation): the user's own folder is.
    const std::string folder = UserConfigDirectory();
    const std::string own = folder.empty() ? std::string() : InFolder(folder);
    if (!own.empty() && (found.empty() || dos::FExpand(found) != dos::FExpand(own)) &&
        dos::MakeDirectories(folder) == dos::deOk && Write(own, text))
        return;
    MessageBox("Konfigurationsdatei VELUMAR.CFG kann nicht erstellt werden!", mfInformation | mfOKButton);
}
