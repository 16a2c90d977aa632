#pragma once
// The dialog that asks for the line and column to go to.
#include "edit/HelpContexts.h"
#include <cstdint>

class TDialog;

/// Help context of the dialog.

/// The go-to dialog, not yet run; its record is a TGotoData (line text, column text).
TDialog* NewGotoDialog();
