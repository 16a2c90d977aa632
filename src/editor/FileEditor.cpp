#include "editor/FileEditor.h"

#include "editor/EditorCommands.h"
#include "editor/EditorDialog.h"
#include "editor/TextFile.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/SaveCopy.h"
#include "platform/ui/core/TGroup.h"

#include <utility>

TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         TIndicator* aIndicator, std::string_view aFileName)
    : TEditor(bounds, aHScrollBar, aVScrollBar, aIndicator) {
    if (aFileName.empty()) {
        form = BlankTextForm;
        SetKind(form.kind, form.lfLines);
        return;
    }
    // The full path is kept whole: a shortened one would name another file.
    fileName = dos::FExpand(aFileName);
    if (isValid) isValid = LoadFile();
    if (isValid) TellOfSaveCopy();
}

bool TFileEditor::LoadFile() {
    // Taken before reading: a change while the file is read is noticed at the next save.
    NoteFileState();
    return LoadTextFile(*this, fileName, form);
}

bool TFileEditor::SaveFile() {
    if (!MayOverwrite()) return false;
    bool backupMissing = false;
    if (!SaveTextFile(*this, fileName, form, &backupMissing)) return false;
    NoteFileState();
    if (backupMissing) TellOfMissingBackup();
    return true;
}

void TFileEditor::NoteFileState() {
    stamp_ = dos::StampOf(fileName);
    stampName_ = fileName;
}

// A file that another program changed, replaced, made or deleted since it was loaded or saved here
// is overwritten only when the user says so; a new name (Save as) has questions of its own.
bool TFileEditor::MayOverwrite() {
    if (stampName_ != fileName || dos::StampOf(fileName) == stamp_) return true;
    std::string name = fileName;
    return EditorDialog(edChangedOutside, &name) == cmYes;
}

void TFileEditor::TellOfSaveCopy() {
    const std::optional<dos::SaveCopyFound> copy = dos::FindSaveCopy(fileName);
    if (!copy) return;
    std::string names[2] = {fileName, dos::FSplit(copy->dosPath).Name + dos::FSplit(copy->dosPath).Ext};
    EditorDialog(copy->newer ? edSaveCopyNewer : edSaveCopyKept, names);
}

// Told once per window: the save itself went ahead.
void TFileEditor::TellOfMissingBackup() {
    if (std::exchange(backupTold_, true)) return;
    std::string name = fileName;
    EditorDialog(edBackupMissing, &name);
}

// In the file's form, so the copy can take the file's place as it is.
std::string TFileEditor::WriteEmergencyCopy() const {
    const Pieces text = TextPieces();
    return fileName.empty() ? dos::WriteUntitledEmergencyCopy({FilePrefix(form), text.before, text.after})
                            : dos::WriteEmergencyCopy(fileName, {FilePrefix(form), text.before, text.after});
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
