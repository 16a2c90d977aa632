// The file menu's own commands: open a file through the file dialog, change the directory.
#include "app/AppCommands.h"
#include "app/OpenEditorWindow.h"
#include "app/TEditorApp.h"
#include "edit/ChooseFile.h"
#include "edit/FileCommandState.h"
#include "edit/HelpContexts.h"
#include "edit/RunDialog.h"
#include "platform/text/GermanText.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/std/TChDirDialog.h"

namespace {

constexpr std::uint8_t hlChDirName = 101;

} // namespace

void TEditorApp::Open() {
    // The dialog's full path is never cut: a cut path would open another file.
    if (const auto fileName = ChooseFile("*.*", text::Cp437Text("Öffnen"), hcOpenDialog)) {
        OpenEditorWindow(*fileName, true);
        CurrentFileName = *fileName;
    }
}

void TEditorApp::ChDir() {
    auto* dialog = new TChDirDialog(cdNormal, hlChDirName);
    dialog->helpCtx = hcChDirDialog;
    RunDialog(dialog, nullptr);
}
