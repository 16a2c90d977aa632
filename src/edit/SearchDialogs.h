#pragma once
// The Find and Replace dialogs of the editor windows.
#include "edit/HelpContexts.h"
#include <cstdint>

class TDialog;

/// Help contexts of the two dialogs.

/// History list of the search text, shared by both dialogs.
constexpr std::uint8_t hlSearchText = 10;
/// History list of the replacement text.
constexpr std::uint8_t hlReplaceText = 11;

/// The Find dialog, not yet run; its record is a TFindData (search text, options word).
TDialog* NewFindDialog();

/// The Replace dialog, not yet run; its record is a TReplaceData (search text, replacement text,
/// options word).
TDialog* NewReplaceDialog();
