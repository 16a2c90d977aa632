#pragma once
// The program's answer to every request of its editor windows: messages, save questions and the
// save-as, find, replace and go-to dialogs.
#include <cstdint>

#include "platform/ui/core/Geometry.h"

class TView;

/// History list of the save-as file dialog.
constexpr std::uint8_t hlSaveAsName = 101;

/// Answers the editor's request dialog (an ed* code) with info as the editor passes it: a
/// std::string* file name for edReadError to edSaveAs, the record for edFind, edReplace and
/// edGotoLine, the packed cursor position for edReplacePrompt. Returns the command that closed the
/// box or dialog; cmNo for edSaveModify in lister mode; cmCancel for a code it does not know.
std::uint16_t EditorRequestDialog(int dialog, void* info);

/// The help context of the box that answers request code: the topic that says what to do, for
/// the boxes whose message is the program's own; hcNoContext for the others.
std::uint16_t RequestHelpCtx(int dialog);

/// Where the replace question stands on desktop: 40 by 7 cells centred at the top, or moved to two
/// rows above the bottom when the cursor's screen row is not below the row under the box's shadow.
TRect ReplacePromptBounds(const TView& desktop, int cursorRow);
