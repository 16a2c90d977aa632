/*
 * Limits progress requests by a steady clock: until the next due time Going returns true without
 * asking the dialog.
 */
#include "editor/ProgressReport.h"

#include "editor/EditorDialog.h"
#include "platform/ui/core/Commands.h"

bool ProgressReport::Going(std::uint64_t done, std::uint64_t total) {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return true;
    next_ = now + std::chrono::milliseconds(100);
    shown_ = true;
    TProgressInfo info{total == 0 ? 100 : static_cast<int>(done * 100 / total), false};
    return EditorDialog(dialog_, &info) != cmCancel;
}

void ProgressReport::Finish() {
    if (!shown_) return;
    TProgressInfo info{100, true};
    EditorDialog(dialog_, &info);
    // Cleared so that the destructor's Finish sends no second closing request.
    shown_ = false;
}
