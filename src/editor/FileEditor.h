#pragma once
// An editor tied to a file: loads it when made, saves it (with a ".BAK" copy), asks before a
// changed text is closed. Reopened, a file shows the cursor where it was left.
#include <string>
#include <string_view>

#include "editor/Editor.h"
#include "editor/TextForm.h"
#include "platform/dos/FileStamp.h"
#include "platform/dos/RecoveryCopy.h"

class TFileEditor : public TEditor {
public:
    /// An editor for fileName (empty: untitled); the name becomes a full path and the file is
    /// loaded; when loading fails the editor is not valid. A recovery copy left by a Velumar that did
    /// not end is offered, and another one that has the file open is told of (the editor is not
    /// valid unless the user opens it all the same); then the editor keeps a recovery copy of its own.
    TFileEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, TIndicator* aIndicator,
                std::string_view aFileName);
    /// Remembers where the cursor was in the file (dos::RecordPosition).
    ~TFileEditor() override;

    std::string fileName; ///< full DOS path of the file, empty for an untitled text
    TextForm form;        ///< the form the file was loaded in; saving (also under a new name) keeps it

    /// Reads the file into the buffer in the form its bytes call for; a file that does not exist gives
    /// an empty text.
    bool LoadFile();
    /// Writes the text to the file in its form (the old one kept as ".BAK" when backups are on).
    bool SaveFile();
    /// SaveAs for an untitled text, else SaveFile.
    bool Save();
    /// Asks for a new name (edSaveAs), retitles the window and saves under that name.
    bool SaveAs();
    /// Writes the text in its form as an emergency copy beside its file (an untitled text as
    /// VELUMAR.SAV), the file untouched; returns the copy's DOS path, empty when none could be made.
    std::string WriteEmergencyCopy() const;
    /// Keeps the recovery copy up to date: the text while it is changed, nothing once it is saved.
    void KeepRecoveryCopy();
    /// Puts the recovery copy last written on the disk.
    void FlushRecoveryCopy();
    /// After other programs had the file (the DOS shell): a file changed on disk meanwhile is read
    /// again, at once when the text here is unchanged, else when the user says so (edReloadChanged).
    void ReloadIfChangedOutside();
    /// Removes the recovery copy (an emergency copy holds the text now).
    void DropRecoveryCopy();
    /// cmValid: whether the file was loaded; closing or quitting: asks to save a changed text.
    bool Valid(std::uint16_t command) override;
    /// The editor's handling, then cmSave and cmSaveAs.
    void HandleEvent(TEvent& event) override;
    /// The editor's commands and cmSave, cmSaveAs.
    void UpdateCommands() override;

private:
    void NoteFileState();
    void RestorePosition();
    bool MayOverwrite();
    void TellOfSaveCopy();
    void TellOfMissingBackup();
    bool TakeRecoveryCopy();
    bool TakeOverRecoveryCopy(const dos::RecoveryFound& copy);

    dos::FileStamp stamp_;  ///< the file as it was loaded or last saved
    std::string stampName_; ///< the file the stamp belongs to
    bool backupTold_ = false;
    dos::RecoveryCopy recovery_; ///< this program's copy of the changed text, and the lock of the file
};
