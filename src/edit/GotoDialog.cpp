/*
 * Builds the go-to dialog and returns it to the caller, who runs it and moves the record in and
 * out.
 */
#include "edit/GotoDialog.h"

#include "editor/SearchData.h"
#include "platform/ui/dialogs/TButton.h"
#include "platform/ui/dialogs/TDialog.h"
#include "platform/ui/dialogs/TInputLine.h"
#include "platform/ui/dialogs/TLabel.h"

TDialog* NewGotoDialog() {
    auto* dialog = new TDialog(TRect(0, 0, 28, 8), "Gehe zu");
    dialog->helpCtx = hcGotoDialog;
    dialog->options |= ofCentered;
    // The line field goes in before the column field because a dialog exchanges its data in
    // insertion order, which has to match the record.
    auto* line = new TInputLine(TRect(5, 3, 12, 4), maxGotoStrLen);
    dialog->Insert(line);
    dialog->Insert(new TLabel(TRect(4, 2, 17, 3), "~Z~eile", line));
    auto* column = new TInputLine(TRect(16, 3, 23, 4), maxGotoStrLen);
    dialog->Insert(column);
    dialog->Insert(new TLabel(TRect(15, 2, 22, 3), "~S~palte", column));
    dialog->Insert(new TButton(TRect(2, 5, 13, 7), "O~K~", cmOK, bfDefault));
    dialog->Insert(new TButton(TRect(15, 5, 26, 7), "Abbruch", cmCancel, bfNormal));
    dialog->SelectNext(false);
    return dialog;
}
