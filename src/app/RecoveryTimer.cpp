/*
 * Decides when the editors' recovery copies are written and when they are flushed to disk. Note
 * starts a batch at the first input and sets its deadline, WaitMs tells how long the program may
 * sleep, and KeepCopiesWhenDue does the work that has come due. The flags pending_ and unflushed_
 * track the two stages separately, so both can be set at once when input follows a copy not yet
 * flushed.
 */
#include "app/RecoveryTimer.h"

#include <algorithm>
#include <functional>

#include "editor/EditWindow.h"
#include "editor/FileEditor.h"
#include "platform/ui/core/Event.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"

namespace {

// The bytes of the largest text on the desk top.
std::uint64_t LargestText() {
    std::uint64_t largest = 0;
    if (TProgram::DeskTop == nullptr) return largest;
    TProgram::DeskTop->ForEach([&](TView* view) {
        auto* window = dynamic_cast<TEditWindow*>(view);
        if (window != nullptr && window->editor != nullptr)
            largest = std::max<std::uint64_t>(largest, window->editor->bufLen);
    });
    return largest;
}

// Does action for the editor of every edit window on the desk top.
void ForEachFileEditor(const std::function<void(TFileEditor&)>& action) {
    if (TProgram::DeskTop == nullptr) return;
    TProgram::DeskTop->ForEach([&action](TView* view) {
        auto* window = dynamic_cast<TEditWindow*>(view);
        if (window != nullptr && window->editor != nullptr) action(*window->editor);
    });
}

} // namespace

void RecoveryTimer::Note(const TEvent& event, std::uint64_t nowMs) {
    if (!(event.what & (evKeyDown | evPaste | evCommand | evMouseDown))) return;
    if (!pending_) {
        // Measured once per batch, by integer division: a largest text of 20 MiB gives 2, so its
        // copy is due after 4 s or 600 keys.
        stretch_ = std::max<std::uint64_t>(1, LargestText() / BytesPerDelay);
        dueMs_ = nowMs + DelayMs * stretch_;
    }
    pending_ = true;
    lastInputMs_ = nowMs;
    if (event.what & evKeyDown) ++keys_;
}

std::uint64_t RecoveryTimer::FlushDueMs() const {
    const std::uint64_t latest = firstUnflushedMs_ + MaxUnflushedMs;
    // A single key at 0 ms is copied at 2000 ms; its rest period is over by then too, so the same
    // call also flushes.
    return pending_ ? latest : std::min(lastInputMs_ + DelayMs * stretch_, latest);
}

int RecoveryTimer::WaitMs(std::uint64_t nowMs) const {
    if (!pending_ && !unflushed_) return -1;
    std::uint64_t due = pending_ ? dueMs_ : FlushDueMs();
    if (unflushed_) due = std::min(due, FlushDueMs());
    return due > nowMs ? static_cast<int>(due - nowMs) : 0;
}

void RecoveryTimer::KeepCopiesWhenDue(std::uint64_t nowMs) {
    if (pending_ && (nowMs >= dueMs_ || static_cast<std::uint64_t>(keys_) >= KeysBetweenCopies * stretch_)) {
        pending_ = false;
        keys_ = 0;
        ForEachFileEditor([](TFileEditor& editor) { editor.KeepRecoveryCopy(); });
        // Later copies leave this time alone, so the 30 s limit runs from the oldest unflushed
        // copy.
        if (!unflushed_) firstUnflushedMs_ = nowMs;
        unflushed_ = true;
    }
    if (unflushed_ && nowMs >= FlushDueMs()) {
        unflushed_ = false;
        ForEachFileEditor([](TFileEditor& editor) { editor.FlushRecoveryCopy(); });
    }
}
