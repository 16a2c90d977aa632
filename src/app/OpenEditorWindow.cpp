/*
 * Creates, checks and inserts an editor window, in that order, for files, new texts and the hidden
 * clipboard alike.
 */
#include "app/OpenEditorWindow.h"

#include "app/AppCommands.h"
#include "edit/FileCommandState.h"
#include "edit/HelpContexts.h"
#include "editor/EditWindow.h"
#include "editor/EditorCommands.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"

TEditWindow* OpenEditorWindow(std::string_view fileName, bool visible) {
    auto* window = new TEditWindow(TProgram::DeskTop->GetExtent(), fileName, wnNoNumber);
    // After a failed check the window is not touched again.
    if (TProgram::Application->ValidView(window) == nullptr) return nullptr;
    window->helpCtx = hcEditWindow;
    // Hiding comes before the insertion, so the clipboard window never appears on the desk top.
    if (!visible) window->Hide();
    TProgram::DeskTop->Insert(window);
    if (ListerMode) {
        // Lister mode ends with the next window, so its lock must not outlive it.
        ListerMode = false;
        TView::EnableCommands({cmNew, cmEncrypt});
    }
    return window;
}
