/*
 * Fills a directory line and a tree from one path through ShowDirectory, so both start from the
 * same directory after each refill. A line chosen in the tree arrives as cmChangeDir, the same
 * command the button sends, and HandleEvent answers it by reading the focused line. Browsing
 * leaves the current directory alone; it changes in Valid, when cmOK is accepted. That change is
 * the dialog's whole result, since the data record is empty.
 */
#include "platform/ui/std/TChDirDialog.h"

#include "platform/dos/DosPath.h"
#include "platform/text/GermanText.h"
#include "platform/ui/core/TScrollBar.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dialogs/TButton.h"
#include "platform/ui/dialogs/THistory.h"
#include "platform/ui/dialogs/TLabel.h"

namespace {

// The longest directory path a person types; the paths the dialog shows are whole.
constexpr int dirNameLength = 68;

// The path as the line shows it: without a trailing '\' except at the root.
std::string Shown(std::string dir) {
    // The size test protects the root: "C:\" has three characters and stays, while "C:\home\"
    // becomes "C:\home".
    if (dir.size() > 3 && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
    return dir;
}

} // namespace

TChDirDialog::TChDirDialog(std::uint16_t aOptions, std::uint8_t histId)
    : TDialog(TRect(16, 2, 64, 20), "Verzeichnis wechseln") {
    options |= ofCentered;

    dirInput = new TInputLine(TRect(3, 3, 30, 4), dirNameLength);
    Insert(dirInput);
    Insert(new TLabel(TRect(2, 2, 21, 3), "Verzeichnis ~N~ame", dirInput));
    Insert(new THistory(TRect(30, 3, 33, 4), dirInput, histId));

    auto* scrollBar = new TScrollBar(TRect(32, 6, 33, 16));
    Insert(scrollBar);
    dirList = new TDirListBox(TRect(3, 6, 32, 16), scrollBar);
    Insert(dirList);
    Insert(new TLabel(TRect(2, 5, 9, 6), "~B~aum", dirList));

    struct ButtonDef {
        std::string title;
        std::uint16_t command;
    };
    const ButtonDef buttons[] = {{"O~K~", cmOK},
                                 {"~C~hdir", cmChangeDir},
                                 {text::Cp437Text("~Z~urück"), cmRevert},
                                 {"~A~bbruch", cmCancel},
                                 {"Hilfe", cmHelp}};
    bool help = (aOptions & cdHelpButton) != 0;
    // A blank row between the buttons unless the help button needs the room.
    int step = help ? 2 : 3;
    // With help, five buttons start at rows 6, 8, 10, 12 and 14; without it, four start at 6, 9,
    // 12 and 15. Both columns end inside the 18 rows of the dialog.
    int y = 6;
    for (const ButtonDef& def : buttons) {
        if (def.command == cmHelp && !help) continue;
        Insert(new TButton(TRect(35, y, 45, y + 2), def.title, def.command,
                           def.command == cmOK ? bfDefault : bfNormal));
        y += step;
    }

    ShowDirectory(dos::GetCurDir());
    SelectNext(false);
}

// An empty dir, which the "Laufwerke" line of the tree stands for, shows the drives and empties
// the directory line; cmOK is then refused until something is typed.
void TChDirDialog::ShowDirectory(const std::string& dir) {
    dirList->NewDirectory(dir.empty() ? dir : Shown(dir));
    dirInput->Data = Shown(dir);
    dirInput->SelectAll(dirInput->GetState(sfSelected));
}

void TChDirDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
    case cmRevert:
        ShowDirectory(dos::GetCurDir());
        break;
    case cmChangeDir:
        ShowDirectory(dirList->FocusedDir());
        break;
    default:
        return;
    }
    // Reached after the two handled commands only; any other command has returned uncleared.
    dirList->Select();
    ClearEvent(event);
}

bool TChDirDialog::Valid(std::uint16_t command) {
    if (command != cmOK) return TDialog::Valid(command);
    std::string typed = dirInput->Data;
    auto first = typed.find_first_not_of(' ');
    typed = first == std::string::npos ? std::string()
                                       : typed.substr(first, typed.find_last_not_of(' ') - first + 1);
    // The empty test comes first, so a blank line never reaches ChDir. ChDir is the change itself,
    // not a trial: once it returns 0 the new directory is in force.
    if (typed.empty() || dos::ChDir(dos::FExpand(typed)) != 0) {
        MessageBox("Invalid directory.", mfError | mfOKButton);
        dirInput->Select();
        return false;
    }
    return true;
}

std::size_t TChDirDialog::DataSize() {
    return 0;
}

void TChDirDialog::GetData(void*) {}

void TChDirDialog::SetData(const void*) {}
