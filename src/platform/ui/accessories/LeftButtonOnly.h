#pragma once
// The accessory windows answer only the left mouse button.
#include "platform/ui/core/TView.h"

/// Clears a press of any button other than the left one alone; true when it did.
inline bool DropOtherButtons(TView& view, TEvent& event) {
    if (event.what != evMouseDown || event.mouse.buttons == mbLeftButton) return false;
    view.ClearEvent(event);
    return true;
}
