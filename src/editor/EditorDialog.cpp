/*
 * The hook starts with a cancelling function, so calls need no null check.
 */
#include "editor/EditorDialog.h"

#include "platform/ui/core/Commands.h"

std::uint16_t DefEditorDialog(int, void*) {
    return cmCancel;
}

TEditorDialog EditorDialog = DefEditorDialog;
