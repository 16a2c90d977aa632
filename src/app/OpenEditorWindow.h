#pragma once
// The one way the program makes an editor window.
#include <string_view>

class TEditWindow;

/// Makes an edit window over the whole desktop whose editor loads fileName (empty: untitled),
/// hidden unless visible, and inserts it (a visible one becomes active); ends lister mode.
/// None when the window could not be made or its file not loaded (the editor reported why).
TEditWindow* OpenEditorWindow(std::string_view fileName, bool visible);
