#include "app/RecoveryTimer.h"

#include "editor/EditWindow.h"
#include "editor/FileEditor.h"
#include "platform/ui/core/Event.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"

void RecoveryTimer::Note(const TEvent& event, std::uint64_t nowMs) {
    if (!(event.what & (evKeyDown | evPaste | evCommand | evMouseDown))) return;
    if (!pending_) dueMs_ = nowMs + DelayMs;
    pending_ = true;
    if (event.what & evKeyDown) ++keys_;
}

int RecoveryTimer::WaitMs(std::uint64_t nowMs) const {
    if (!pending_) return -1;
    return dueMs_ > nowMs ? static_cast<int>(dueMs_ - nowMs) : 0;
}

void RecoveryTimer::KeepCopiesWhenDue(std::uint64_t nowMs) {
    if (!pending_ || (nowMs < dueMs_ && keys_ < KeysBetweenCopies)) return;
    pending_ = false;
    keys_ = 0;
    KeepRecoveryCopies();
}

void KeepRecoveryCopies() {
    if (TProgram::DeskTop == nullptr) return;
    TProgram::DeskTop->ForEach([](TView* view) {
        auto* window = dynamic_cast<TEditWindow*>(view);
        if (window != nullptr && window->editor != nullptr) window->editor->KeepRecoveryCopy();
    });
}
