#include "editor/FileEditor.h"

#include "editor/EditorCommands.h"
#include "editor/EditorDialog.h"
#include "editor/GotoLine.h"
#include "editor/TextFile.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileIO.h"
#include "platform/dos/FilePositions.h"
#include "platform/dos/SaveCopy.h"
#include "platform/ui/core/TGroup.h"

#include <algorithm>
#include <ctime>
#include <utility>
#include <vector>

TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         TIndicator* aIndicator, std::string_view aFileName)
    : TEditor(bounds, aHScrollBar, aVScrollBar, aIndicator) {
    if (aFileName.empty()) {
        form = BlankTextForm;
        SetKind(form.kind, form.lfLines);
        return;
    }
    // The full path is kept whole, a shortened one would name another file; spelt as on disk, so
    // the title says which file a name found ignoring case is.
    fileName = dos::DiskPath(aFileName);
    if (isValid) dos::TidySaveLeftovers(fileName);
    if (isValid) isValid = LoadFile();
    if (isValid) TellOfSaveCopy();
    if (isValid) isValid = TakeRecoveryCopy();
    if (isValid) RestorePosition();
}

TFileEditor::~TFileEditor() {
    if (fileName.empty() || !isValid || IsClipboard()) return;
    dos::RecordPosition(fileName, {curPos.y, curPos.x, delta.y, wrapLines, dos::StampOf(fileName).size});
}

// Only into the text it was taken from: a file that became shorter may have lost those lines.
void TFileEditor::RestorePosition() {
    const std::optional<dos::FilePosition> position = dos::RecalledPosition(fileName);
    if (!position || dos::StampOf(fileName).size < position->size || position->line >= limit.y) return;
    wrapLines = position->wrapped;
    PlaceCursor(*this, position->line + 1, position->column + 1);
    // The view as it was, as far as the cursor stays in it (wrapped rows: around the cursor).
    if (!wrapLines) ScrollTo(delta.x, std::clamp(position->topLine, curPos.y - ViewHeight() + 1, curPos.y));
}

bool TFileEditor::LoadFile() {
    // Taken before reading: a change while the file is read is noticed at the next save.
    NoteFileState();
    return LoadTextFile(*this, fileName, form);
}

bool TFileEditor::SaveFile() {
    if (!MayOverwrite()) return false;
    bool backupMissing = false;
    // Asked before the old file goes, once per window: a yes stands for the later saves too.
    const auto goOnWithoutBackup = [this] {
        if (backupTold_) return true;
        std::string name = fileName;
        backupTold_ = EditorDialog(edSaveWithoutBackup, &name) == cmYes;
        return backupTold_;
    };
    if (!SaveTextFile(*this, fileName, form, &backupMissing, goOnWithoutBackup)) {
        // A failed write in place puts the old text back, which moves the file's stamp: still the
        // file as this editor knows it, not another program's change.
        NoteFileState();
        return false;
    }
    NoteFileState();
    recovery_.Clear();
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
    // A copy beside the file is named; one in the current folder or the home is shown with its path.
    const dos::PathParts parts = dos::FSplit(copy->dosPath);
    const bool beside = dos::FSplit(dos::ToDosPath(dos::ToHostPath(fileName).value_or(""))).Dir == parts.Dir;
    std::string names[2] = {fileName, beside ? parts.Name + parts.Ext : copy->dosPath};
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
    const FileParts parts = FilePartsOf(*this, form);
    return fileName.empty() ? dos::WriteUntitledEmergencyCopy({parts.prefix, parts.before, parts.after})
                            : dos::WriteEmergencyCopy(fileName, {parts.prefix, parts.before, parts.after});
}

// Copies of other programs first: one still running is told of, one that did not end is offered.
// A copy taken over or given up goes once this editor's own copy holds the text.
bool TFileEditor::TakeRecoveryCopy() {
    std::vector<dos::RecoveryFound> done;
    for (const dos::RecoveryFound& other : dos::FindRecoveryCopies(fileName)) {
        if (other.inUse) {
            std::string names[2] = {fileName, std::to_string(other.process)};
            if (EditorDialog(edOpenedElsewhere, names) != cmYes) return false;
        } else if (other.size == 0 || TakeOverRecoveryCopy(other)) {
            done.push_back(other);
        }
    }
    recovery_.Open(fileName);
    KeepRecoveryCopy();
    for (const dos::RecoveryFound& copy : done)
        dos::RemoveRecoveryCopy(copy);
    return true;
}

// Asks whether the copy's text is to be the editor's; true when the copy is done with.
bool TFileEditor::TakeOverRecoveryCopy(const dos::RecoveryFound& copy) {
    char written[32];
    std::strftime(written, sizeof written, "%d.%m.%Y %H:%M", std::localtime(&copy.written));
    std::string names[3] = {fileName, dos::ToDosPath(copy.hostPath), written};
    switch (EditorDialog(edRecoveryCopy, names)) {
    case cmYes: {
        TextForm copyForm;
        if (!LoadTextFile(*this, names[1], copyForm)) {
            LoadFile();
            return false;
        }
        form = copyForm;
        modified = true; // the file still holds the older text
        return true;
    }
    case cmNo:
        return true;
    default:
        return false; // nothing decided: offered again next time
    }
}

void TFileEditor::KeepRecoveryCopy() {
    if (!recovery_.IsOpen()) return;
    const FileParts parts = FilePartsOf(*this, form);
    if (modified)
        recovery_.Write({parts.prefix, parts.before, parts.after});
    else
        recovery_.Clear();
}

void TFileEditor::FlushRecoveryCopy() {
    recovery_.Flush();
}

void TFileEditor::ReloadIfChangedOutside() {
    if (fileName.empty() || stampName_ != fileName) return;
    const dos::FileStamp now = dos::StampOf(fileName);
    // A file deleted meanwhile keeps the text here; saving asks before it makes the file again.
    if (now == stamp_ || !now.exists) return;
    std::string name = fileName;
    if (modified && EditorDialog(edReloadChanged, &name) != cmYes) return;
    if (!LoadFile()) return;
    KeepRecoveryCopy();
}

void TFileEditor::DropRecoveryCopy() {
    recovery_.Close();
}

bool TFileEditor::Save() {
    return fileName.empty() ? SaveAs() : SaveFile();
}

bool TFileEditor::SaveAs() {
    std::string newName = fileName;
    if (EditorDialog(edSaveAs, &newName) == cmCancel || newName.empty()) return false;
    fileName = dos::DiskPath(newName);
    if (recovery_.IsOpen()) recovery_.Open(fileName); // the copy belongs to the file by its name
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
