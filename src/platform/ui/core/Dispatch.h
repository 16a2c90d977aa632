#pragma once
// Keeps views alive while events are dispatched, so handlers can close their own views,
// and remembers the innermost modal view.
class TView;

/// While any guard lives, TView::Destroy only unlinks; the last guard to end deletes.
class TDispatchGuard {
public:
    TDispatchGuard();
    /// Deletes the deferred views when this was the outermost guard.
    ~TDispatchGuard();
    TDispatchGuard(const TDispatchGuard&) = delete;
    TDispatchGuard& operator=(const TDispatchGuard&) = delete;

    /// True while a dispatch is running.
    static bool Active();
    /// Deletes view when the outermost guard ends.
    static void Defer(TView* view);
};

/// The view that ExecView runs at the moment, or none.
TView*& TheTopView();
