#include "editor/FileEditor.h"

#include "editor/EditorCommands.h"
#include "editor/EditorDialog.h"
#include "editor/TextFile.h"
#include "platform/dos/DosPath.h"
#include "platform/ui/core/TGroup.h"

TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         TIndicator* aIndicator, std::string_view aFileName)
    : TEditor(bounds, aHScrollBar, aVScrollBar, aIndicator) {
    if (aFileName.empty()) return;
    // The full path is kept whole: a shortened one would name another file.
    fileName = dos::FExpand(aFileName);
    if (isValid) isValid = LoadFile();
}

bool TFileEditor::LoadFile() {
    return LoadTextFile(*this, fileName, form);
}

bool TFileEditor::SaveFile() {
    return SaveTextFile(*this, fileName, form);
}

bool TFileEditor::Save() {
    return fileName.empty() ? SaveAs() : SaveFile();
}

bool TFileEditor::SaveAs() {
    std::string newName = fileName;
    if (EditorDialog(edSaveAs, &newName) == cmCancel || newName.empty()) return false;
    fileName = dos::FExpand(newName);
    Message(owner, evBroadcast, cmUpdateTitle, nullptr);
    const bool saved = SaveFile();
    if (IsClipboard()) fileName.clear();
    return saved;
}

bool TFileEditor::Valid(std::uint16_t command) {
    if (command == cmValid) return isValid;
    if (!modified) return true;
    switch (EditorDialog(fileName.empty() ? edSaveUntitled : edSaveModify, &fileName)) {
    case cmYes:
        return Save();
    case cmNo:
        modified = false;
        return true;
    case cmCancel:
        return false;
    default:
        return true;
    }
}

void TFileEditor::HandleEvent(TEvent& event) {
    TEditor::HandleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
    case cmSave:
        Save();
        break;
    case cmSaveAs:
        SaveAs();
        break;
    default:
        return;
    }
    ClearEvent(event);
}

void TFileEditor::UpdateCommands() {
    TEditor::UpdateCommands();
    SetCmdState(cmSave, true);
    SetCmdState(cmSaveAs, true);
}
