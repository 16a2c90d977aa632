#include "editor/TextFile.h"

#include <cstring>

#include "editor/EditorDialog.h"
#include "editor/EditorFlags.h"
#include "editor/GapBuffer.h"
#include "editor/ProgressReport.h"
#include "platform/dos/CopyNames.h"
#include "platform/dos/Environment.h"
#include "platform/dos/FileIO.h"

namespace {

// The request hook takes the file name by pointer; the answer to an error box does not matter.
void Report(int dialog, const std::string& fileName) {
    std::string name = fileName;
    EditorDialog(dialog, &name);
}

// A UTF-8 byte order mark is not part of the text.
constexpr std::size_t MaxFileLength = std::size_t{MaxBufLength} + 3;

} // namespace

bool LoadTextFile(GapBuffer& editor, const std::string& fileName, TextForm& form) {
    // Start from an empty text so that the buffer can take the file whatever it held before.
    editor.SetBufLen(0);
    form = {};
    const bool formsAllowed = TextFormsAllowed();
    // The file is read once, straight into memory of the text's own that can take any size; its
    // bytes then choose the form, and a DOS text moves into the pool.
    if (!editor.SetKind(TextKind::Linux, true)) {
        EditorDialog(edOutOfMemory, nullptr);
        return false;
    }
    const auto room = [&editor](std::size_t size) -> std::uint8_t* {
        if (size > MaxLinuxLength || !editor.SetBufSize(static_cast<unsigned>(size))) return nullptr;
        return editor.buffer;
    };
    std::size_t length = 0;
    // A file that takes long to read says how far it has come.
    ProgressReport progress(edLoadProgress);
    const dos::FileProgress reading(
        [&progress](std::uint64_t done, std::uint64_t total) { progress.Going(done, total); });
    switch (dos::ReadWholeFileInto(fileName, formsAllowed ? MaxLinuxLength : MaxFileLength, room, length)) {
    case dos::ReadResult::NotFound:
        // A new file takes the form of new texts.
        form = BlankTextForm;
        editor.SetKind(form.kind, form.lfLines);
        return true;
    case dos::ReadResult::TooLarge:
        EditorDialog(edOutOfMemory, nullptr);
        return false;
    case dos::ReadResult::ReadError:
        Report(edReadError, fileName);
        return false;
    case dos::ReadResult::Ok:
        break;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(editor.buffer), length);
    const TextForm loaded = FormOfFile(bytes, formsAllowed);
    const std::string_view text = TextOfFile(loaded, bytes);
    if (loaded.kind == TextKind::Dos && text.size() > MaxBufLength) {
        editor.SetBufLen(0);
        EditorDialog(edOutOfMemory, nullptr);
        return false;
    }
    // The byte order mark is not part of the text.
    if (text.size() < bytes.size()) std::memmove(editor.buffer, text.data(), text.size());
    editor.SetBufLenAtStart(static_cast<unsigned>(text.size()));
    if (!editor.SetKind(loaded.kind, loaded.lfLines)) {
        editor.SetBufLen(0);
        EditorDialog(edOutOfMemory, nullptr);
        return false;
    }
    form = loaded;
    return true;
}

FileParts FilePartsOf(const GapBuffer& editor, TextForm form) {
    const GapBuffer::Pieces text = editor.TextPieces();
    return {FilePrefix(form), text.before, text.after};
}

bool SaveTextFile(GapBuffer& editor, const std::string& fileName, TextForm form, bool* backupMissing,
                  const dos::BackupQuestion& goOnWithoutBackup) {
    const std::string backup = (EditorFlags & efBackupFiles) != 0 ? dos::BackupPathOf(fileName) : "";
    const FileParts parts = FilePartsOf(editor, form);
    ProgressReport progress(edSaveProgress);
    const dos::FileProgress writing(
        [&progress](std::uint64_t done, std::uint64_t total) { progress.Going(done, total); });
    const dos::WriteResult result =
        dos::WriteFileSafely(fileName, {parts.prefix, parts.before, parts.after}, backup, goOnWithoutBackup);
    switch (result) {
    case dos::WriteResult::CreateError:
        Report(edCreateError, fileName);
        return false;
    case dos::WriteResult::WriteError:
        Report(edWriteError, fileName);
        return false;
    case dos::WriteResult::Declined:
        return false;
    case dos::WriteResult::OkWithoutBackup:
    case dos::WriteResult::Ok:
        break;
    }
    if (backupMissing) *backupMissing = result == dos::WriteResult::OkWithoutBackup;
    editor.modified = false;
    editor.Update(ufUpdate);
    return true;
}
