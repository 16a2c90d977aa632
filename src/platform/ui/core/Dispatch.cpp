/*
 * Counts nested dispatches and keeps the views whose destruction must wait for the end of the
 * outermost guard.
 */
#include "platform/ui/core/Dispatch.h"

#include <vector>

#include "platform/ui/core/TView.h"

namespace {
int depth = 0;
std::vector<TView*> deferred;
} // namespace

TDispatchGuard::TDispatchGuard() {
    ++depth;
}

TDispatchGuard::~TDispatchGuard() {
    // The count stays at 1 throughout the sweep, so Active still answers true to the destructors
    // run there.
    if (depth > 1) {
        --depth;
        return;
    }
    // Destructors may destroy further views; they are deleted in the same sweep.
    while (!deferred.empty()) {
        TView* view = deferred.back();
        deferred.pop_back();
        delete view;
    }
    depth = 0;
}

bool TDispatchGuard::Active() {
    return depth > 0;
}

void TDispatchGuard::Defer(TView* view) {
    deferred.push_back(view);
}

TView*& TheTopView() {
    static TView* top = nullptr;
    return top;
}
