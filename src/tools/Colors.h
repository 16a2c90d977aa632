#pragma once
// The colour settings: the colour dialog on the program's groups, written into the active palette.
#include <cstdint>
#include <vector>

#include "edit/HelpContexts.h"
#include "platform/ui/std/TColorSelector.h"

/// Help context of the colour dialog.

/// The program's colour groups and items, in the order the dialog shows them (CP437 names).
std::vector<TColorGroup> ColorGroups();

/// Runs the colour dialog on the palette GetPalette returns; on OK writes all its entries back
/// and redraws the whole screen, on cancel changes nothing.
void SelectColors();
