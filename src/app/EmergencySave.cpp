/*
 * Connects signal handling with the editors while the application runs. TakeEmergencyExit installs
 * the two hooks, and ReleaseEmergencyExit must clear them before the desk top is torn down.
 */
#include "app/EmergencySave.h"

#include "edit/FileCommandState.h"
#include "editor/EditWindow.h"
#include "editor/FileEditor.h"
#include "platform/dos/EndRequest.h"
#include "platform/term/Signals.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"

void WriteEmergencyCopies() {
    if (TProgram::DeskTop == nullptr || ListerMode) return;
    TProgram::DeskTop->ForEach([](TView* view) {
        // The desk top also holds accessory windows such as the calculator; the cast gives null
        // for those and they are skipped.
        const auto* window = dynamic_cast<TEditWindow*>(view);
        if (window == nullptr || window->editor == nullptr) return;
        const TFileEditor& editor = *window->editor;
        if (editor.modified && !editor.IsClipboard()) editor.WriteEmergencyCopy();
    });
}

void TakeEmergencyExit() {
    term::SetEndHook(WriteEmergencyCopies);
    dos::EndRequested = [] { return term::EndSignal() != 0; };
}

void ReleaseEmergencyExit() {
    term::SetEndHook(nullptr);
    dos::EndRequested = nullptr;
}
