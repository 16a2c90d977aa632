#pragma once
// The editor's request hook and its dialog codes.
#include <cstdint>

/// Dialog codes an editor passes to EditorDialog.
constexpr int edOutOfMemory = 0;
constexpr int edReadError = 1;
constexpr int edWriteError = 2;
constexpr int edCreateError = 3;
constexpr int edSaveModify = 4;
constexpr int edSaveUntitled = 5;
constexpr int edSaveAs = 6;
constexpr int edFind = 7;
constexpr int edSearchFailed = 8;
constexpr int edReplace = 9;
constexpr int edReplacePrompt = 10;
constexpr int edGotoLine = 11;
constexpr int edNoCp437Form = 12;     ///< a character typed into a DOS text has no CP437 byte
constexpr int edChangedOutside = 13;  ///< the file was changed by another program: cmYes saves all the same
constexpr int edSaveCopyNewer = 14;   ///< a copy of the .SAV scheme, newer than the file just opened
constexpr int edSaveCopyKept = 15;    ///< a copy of the .SAV scheme, not newer than the file just opened
constexpr int edBackupMissing = 16;   ///< the backup could not be made; the save went ahead
constexpr int edPasteReplaced = 17;   ///< characters of a paste had no CP437 form and became '?'
constexpr int edOpenedElsewhere = 18; ///< another Velumar has the file open: cmYes opens it all the same
constexpr int edRecoveryCopy = 19;    ///< a recovery copy left by a Velumar that did not end: cmYes takes it
constexpr int edReloadChanged = 20;   ///< the file changed on disk and here: cmYes reads it again
constexpr int edSaveWithoutBackup = 21; ///< the backup cannot be made: cmYes saves all the same
constexpr int edReplaceProgress = 22;   ///< replace-all has run half a second: how far it has come
constexpr int edLoadProgress = 23;      ///< reading a file has run half a second: how far it has come
constexpr int edSaveProgress = 24;      ///< writing a file has run half a second: how far it has come
constexpr int edUndoDropped = 25;       ///< the oldest undo steps of a window were dropped for room (once)

/// What edReplaceProgress, edLoadProgress and edSaveProgress pass: the part done, or that the operation has
/// ended (the note goes). The answer cmCancel asks the operation to stop.
struct TProgressInfo {
    int percent;
    bool finished;
};

/// A function that answers an editor's request (dialog code, one argument) with a command code. The
/// argument: for edReadError ... edSaveAs, edChangedOutside, edBackupMissing,
/// edReloadChanged and edSaveWithoutBackup a
/// std::string* to the file name (edSaveAs may rewrite it, at most 79 characters); for edSaveCopyNewer
/// and edSaveCopyKept a std::string* to the file name followed by the copy's name; for
/// edOpenedElsewhere one to the file name followed by the other program's process number; for
/// edRecoveryCopy one to the file name, the copy's DOS path and the time it was written; for
/// edReplacePrompt the cursor's screen column in the low and row in the high 16 bits of the value
/// itself; for edPasteReplaced an int* to the number of characters replaced; for edReplaceProgress a
/// TProgressInfo*; edOutOfMemory,
/// edSearchFailed, edNoCp437Form and edUndoDropped pass nullptr.
using TEditorDialog = std::uint16_t (*)(int dialog, void* info);

/// Answers every request with cmCancel; EditorDialog starts as this.
std::uint16_t DefEditorDialog(int dialog, void* info);

/// Every message, question and dialog of the editors goes through here; start-up installs the program's.
extern TEditorDialog EditorDialog;
