/*
 * Builds the dialogs that ask for a search text and its replacement, without running them. Both
 * builders go the same way: set help context and centring, insert text fields, check boxes and
 * buttons, then move the focus. The order of insertion matches that of the dialog's record, texts
 * before options, so keep the two in step. The replace dialog also refuses OK while its search
 * text is empty.
 */
#include "edit/SearchDialogs.h"

#include <string>

#include "edit/TWordInputLine.h"
#include "editor/SearchData.h"
#include "platform/text/GermanText.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dialogs/TButton.h"
#include "platform/ui/dialogs/TCluster.h"
#include "platform/ui/dialogs/TDialog.h"
#include "platform/ui/dialogs/THistory.h"
#include "platform/ui/dialogs/TLabel.h"

namespace {

void SetUpSearchDialog(TDialog& dialog, std::uint16_t helpCtx) {
    dialog.helpCtx = helpCtx;
    dialog.options |= ofCentered;
}

// A text field with its label and history button, inserted in that order.
TInputLine* InsertTextField(TDialog& dialog, int row, int right, std::string_view label, int maxLen,
                            std::uint8_t historyId) {
    auto* line = new TWordInputLine(TRect(3, row, right, row + 1), maxLen);
    // The texts to find and put in are of any character a text can hold.
    line->utf8 = true;
    // The line is made first because the label and the history button both take a pointer to it.
    // The button has the three columns from right on: 32 to 34 in the Find dialog, which is 38
    // wide.
    dialog.Insert(line);
    dialog.Insert(new TLabel(TRect(2, row - 1, 15, row), text::Cp437Text(label), line));
    dialog.Insert(new THistory(TRect(right, row, right + 3, row + 1), line, historyId));
    return line;
}

// Replacing an empty text would find nothing and, with replace-all, say nothing: the dialog
// does not close on it.
class TReplaceDialog : public TDialog {
public:
    using TDialog::TDialog;

    TInputLine* searchText = nullptr;

    // Only OK is held back; Abbruch goes on to the base class even with an empty field. After the
    // message the field is selected, so the missing text can be typed at once.
    bool Valid(std::uint16_t command) override {
        if (command == cmOK && searchText != nullptr && searchText->Data.empty()) {
            MessageBox(text::Cp437Text("Suchtext fehlt."), mfError | mfOKButton);
            searchText->Select();
            return false;
        }
        return TDialog::Valid(command);
    }
};

void InsertButtons(TDialog& dialog, int left, int row) {
    dialog.Insert(
        new TButton(TRect(left, row, left + 12, row + 2), text::Cp437Text("O~K~"), cmOK, bfDefault));
    dialog.Insert(new TButton(TRect(left + 12, row, left + 24, row + 2), text::Cp437Text("Abbruch"), cmCancel,
                              bfNormal));
}

} // namespace

TDialog* NewFindDialog() {
    auto* dialog = new TDialog(TRect(0, 0, 38, 12), text::Cp437Text("Suchen"));
    SetUpSearchDialog(*dialog, hcFindDialog);
    InsertTextField(*dialog, 3, 32, "~S~uchtext", maxFindStrLen, hlSearchText);
    const std::string caseItem = text::Cp437Text("~G~roß/klein unterscheiden");
    const std::string wordItem = text::Cp437Text("Nur ganze ~W~örter");
    dialog->Insert(new TCheckBoxes(TRect(3, 5, 35, 7), {caseItem, wordItem}));
    InsertButtons(*dialog, 10, 9);
    dialog->SelectNext(false);
    return dialog;
}

TDialog* NewReplaceDialog() {
    auto* dialog = new TReplaceDialog(TRect(0, 0, 40, 16), text::Cp437Text("Ersetzen"));
    SetUpSearchDialog(*dialog, hcReplaceDialog);
    // Valid reads this pointer; while it is null, the test for an empty text is skipped.
    dialog->searchText = InsertTextField(*dialog, 3, 34, "~S~uchtext", maxFindStrLen, hlSearchText);
    InsertTextField(*dialog, 6, 34, "~N~euer Text", maxReplaceStrLen, hlReplaceText);
    const std::string caseItem = text::Cp437Text("~G~roß/klein unterscheiden");
    const std::string wordItem = text::Cp437Text("~N~ur ganze Wörter");
    const std::string promptItem = text::Cp437Text("~F~ragen vor Ersetzen");
    const std::string allItem = text::Cp437Text("~A~lle ersetzen");
    // The rectangle has one row per item: 8 to 11 for these four, as 5 and 6 for the two of the
    // Find dialog.
    dialog->Insert(new TCheckBoxes(TRect(3, 8, 37, 12), {caseItem, wordItem, promptItem, allItem}));
    InsertButtons(*dialog, 13, 13);
    dialog->SelectNext(false);
    return dialog;
}
