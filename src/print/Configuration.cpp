#include "print/Configuration.h"

#include "platform/dos/DosPath.h"
#include "platform/dos/Environment.h"
#include "platform/dos/FSearch.h"
#include "platform/dos/FileIO.h"
#include "platform/text/GermanText.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "print/ConfigFile.h"
#include "print/PrinterSettings.h"

std::function<std::string()> ConfigProgramPath = dos::ProgramPath;

std::string LocateConfigFile() {
    return dos::FSearchIn(ConfigFileName, dos::DirectoryOf(ConfigProgramPath()));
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
    return true;
}

void SaveConfiguration() {
    std::string name = LocateConfigFile();
    // The file went away after start-up: a new one goes where the program looks for it.
    if (name.empty()) {
        const std::string dir = dos::DirectoryOf(ConfigProgramPath());
        name = dir.empty() ? std::string(ConfigFileName) : dir + "\\" + std::string(ConfigFileName);
    }
    const std::string text = ConfigurationText(PrinterSettings);
    if (dos::WriteFileSafely(name, {text}, "") != dos::WriteResult::Ok)
        MessageBox("Konfigurationsdatei VELUMAR.CFG kann nicht erstellt werden!", mfInformation | mfOKButton);
}
