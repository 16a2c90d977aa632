// The file menu's own commands: open a file through the file dialog, change the directory.
#include "app/AppCommands.h"
#include "app/GermanText.h"
#include "app/OpenEditorWindow.h"
#include "app/SharedState.h"
#include "app/TEditorApp.h"
#include "edit/RunDialog.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/std/TChDirDialog.h"
#include "platform/ui/std/TFileDialog.h"

namespace {

constexpr std::uint8_t hlOpenName = 100;
constexpr std::uint8_t hlChDirName = 101;

} // namespace

void TEditorApp::Open() {
    auto* dialog = new TFileDialog("*.*", Cp437Text("Öffnen"), "~N~ame", fdOpenButton, hlOpenName);
    dialog->helpCtx = hcOpenDialog;
    if (ValidView(dialog) == nullptr) return;
    if (DeskTop->ExecView(dialog) != cmCancel) {
        // The dialog's full path is never cut: a cut path would open another file.
        const std::string fileName = dialog->GetFileName();
        OpenEditorWindow(fileName, true);
        CurrentFileName = fileName;
    }
    Destroy(dialog);
}

void TEditorApp::ChDir() {
    auto* dialog = new TChDirDialog(cdNormal, hlChDirName);
    dialog->helpCtx = hcChDirDialog;
    RunDialog(dialog, nullptr);
}
