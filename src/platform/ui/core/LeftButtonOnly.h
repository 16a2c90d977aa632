#pragma once
// Views of the framework act only on presses of the left mouse button alone.
#include "platform/ui/core/TView.h"

/// Clears a press of any button other than the left one alone (right, middle, several); true when
/// it did, so a handler can return at once.
inline bool DropOtherButtons(TView& view, TEvent& event) {
    if (event.what != evMouseDown || event.mouse.buttons == mbLeftButton) return false;
    view.ClearEvent(event);
    return true;
}
