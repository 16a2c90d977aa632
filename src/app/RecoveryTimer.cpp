#include "app/RecoveryTimer.h"

#include <algorithm>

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

} // namespace

void RecoveryTimer::Note(const TEvent& event, std::uint64_t nowMs) {
    if (!(event.what & (evKeyDown | evPaste | evCommand | evMouseDown))) return;
    if (!pending_) {
        stretch_ = std::max<std::uint64_t>(1, LargestText() / BytesPerDelay);
        dueMs_ = nowMs + DelayMs * stretch_;
    }
    pending_ = true;
    if (event.what & evKeyDown) ++keys_;
}

int RecoveryTimer::WaitMs(std::uint64_t nowMs) const {
    if (!pending_) return -1;
    return dueMs_ > nowMs ? static_cast<int>(dueMs_ - nowMs) : 0;
}

void RecoveryTimer::KeepCopiesWhenDue(std::uint64_t nowMs) {
    if (!pending_ || (nowMs < dueMs_ && static_cast<std::uint64_t>(keys_) < KeysBetweenCopies * stretch_))
        return;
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
