#include "app/ContextHelp.h"

#include <memory>

#include "app/AppCommands.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/Environment.h"
#include "platform/dos/FSearch.h"
#include "platform/text/GermanText.h"
#include "platform/ui/core/TProgram.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/help/HelpFile.h"
#include "platform/ui/help/THelpWindow.h"

bool HelpActive = false;
bool HelpSwitchedOff = false;
std::string (*HelpProgramPath)() = dos::ProgramPath;

namespace {

constexpr std::string_view HelpFileName = "VLMHELP.HLP";

} // namespace

std::string FindHelpFile() {
    // The current directory first, then the program's; without a program path only the first.
    const std::string found = dos::FSearchIn(HelpFileName, dos::DirectoryOf(HelpProgramPath()));
    if (found.empty()) return found;
    return dos::DiskPath(found);
}

void ContextHelp(TEvent& event) {
    // A modal view ending restores the command set it started with, which may enable F1 again.
    if (HelpSwitchedOff && TView::CommandEnabled(cmContextHelp)) TView::DisableCommand(cmContextHelp);
    if (event.what != evCommand || event.message.command != cmContextHelp || HelpActive) return;
    if (HelpSwitchedOff) return;
    const std::string setting = dos::GetEnv("VLM_HELP");
    if (setting == "N" || setting == "n") {
        HelpSwitchedOff = true;
        TView::DisableCommand(cmContextHelp);
        return;
    }
    HelpActive = true;
    auto file = std::make_unique<THelpFile>();
    const std::string path = FindHelpFile();
    const HelpFileError error = path.empty() ? HelpFileError::NotFound : file->Open(path);
    if (error == HelpFileError::NotFound) {
        MessageBox("Kann Hilfedatei nicht finden!", mfError | mfOKButton);
    } else if (error != HelpFileError::None) {
        MessageBox(text::Cp437Text("Hilfedatei ist beschädigt!"), mfError | mfOKButton);
    } else {
        TProgram* app = TProgram::Application;
        TView* window = app->ValidView(new THelpWindow(std::move(file), app->GetHelpCtx()));
        if (window != nullptr) {
            // On the application, so that it covers an open menu too.
            app->ExecView(window);
            TView::Destroy(window);
        }
        event.what = evNothing;
    }
    HelpActive = false;
}
