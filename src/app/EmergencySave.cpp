#include "app/EmergencySave.h"

#include "edit/FileCommandState.h"
#include "editor/EditWindow.h"
#include "editor/FileEditor.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/EndRequest.h"
#include "platform/term/Signals.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"

#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void WriteToStandardError(std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = write(STDERR_FILENO, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The emergency copies, then a line for each, so the user who finds the terminal gone knows them.
void EndWithCopies() {
    const std::vector<std::string> away = WriteEmergencyCopies();
    term::RestoreTerminalNow();
    for (const std::string& line : away)
        WriteToStandardError(line);
}

} // namespace

std::vector<std::string> WriteEmergencyCopies() {
    std::vector<std::string> away;
    if (TProgram::DeskTop == nullptr || ListerMode) return away;
    TProgram::DeskTop->ForEach([&](TView* view) {
        const auto* window = dynamic_cast<TEditWindow*>(view);
        if (window == nullptr || window->editor == nullptr) return;
        TFileEditor& editor = *window->editor;
        if (editor.IsClipboard()) return;
        // The recovery copy goes unless it is the only copy of a changed text: one copy to find
        // at the next start, not two, and no lock left behind.
        const std::string copy = editor.modified ? editor.WriteEmergencyCopy() : std::string();
        if (editor.modified && copy.empty()) return;
        editor.DropRecoveryCopy();
        if (copy.empty()) return;
        const std::string file = editor.fileName.empty()
                                     ? std::string("eines unbenannten Textes")
                                     : dos::ToHostPath(editor.fileName).value_or(editor.fileName);
        away.push_back("Notkopie " + (editor.fileName.empty() ? file : "von " + file) + ": " +
                       dos::ToHostPath(copy).value_or(copy) + "\n");
    });
    return away;
}

void TakeEmergencyExit() {
    term::SetEndHook(EndWithCopies);
    dos::EndRequested = [] { return term::EndSignal() != 0; };
}

void ReleaseEmergencyExit() {
    term::SetEndHook(nullptr);
    dos::EndRequested = nullptr;
}
