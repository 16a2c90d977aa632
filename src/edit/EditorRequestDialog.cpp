/*
 * Turns each request code of an editor window into a message box, a question or an input dialog
 * and returns the command that closed it. What info points to depends on the code, so a case casts
 * it to the type that belongs to that code. Helpers above the switch take the longer answers: the
 * save-as loop, the placing of the replace question, and the progress note, which stays alive
 * between calls.
 */
#include "edit/EditorRequestDialog.h"

#include <cstdint>
#include <memory>
#include <string>

#include "edit/FileCommandState.h"
#include "edit/GotoDialog.h"
#include "edit/HelpContexts.h"
#include "edit/ProgressNote.h"
#include "edit/RecoveryDialog.h"
#include "edit/RunDialog.h"
#include "edit/SearchDialogs.h"
#include "editor/EditorDialog.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/DosPath.h"
#include "platform/text/GermanText.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dialogs/PasteNote.h"
#include "platform/ui/std/TFileDialog.h"

namespace {

constexpr std::uint16_t errorBox = mfError | mfOKButton;
constexpr std::uint16_t questionBox = mfInformation | mfYesNoCancel;
constexpr std::uint16_t noteBox = mfInformation | mfOKButton;

// The file name that codes 1 to 6, edChangedOutside, edBackupMissing, edReloadChanged and
// edSaveWithoutBackup point to,
// shortened to lines of the box so that its end and the rest of the message stay visible.
std::string FileName(void* info, std::size_t lines = 2) {
    // info must point to a std::string; neither null nor the type is checked. The result is a
    // temporary, so its c_str() is valid only within the MessageBox call that uses it.
    return dos::ShortPath(*static_cast<const std::string*>(info), lines * messageBoxLineWidth);
}

// The file and the copy's name that edSaveCopyNewer and edSaveCopyKept point to.
std::uint16_t TellOfSaveCopy(void* info, std::string_view text) {
    // info is the start of an array of two strings, in the order of the two %s in text: the file
    // first, then the copy.
    const auto* names = static_cast<const std::string*>(info);
    return MessageBox(mfInformation | mfOKButton, text::Cp437Text(text).c_str(),
                      dos::ShortPath(names[0], messageBoxLineWidth).c_str(),
                      dos::ShortPath(names[1], messageBoxLineWidth).c_str());
}

std::uint16_t AskReplace(void* info) {
    // info is no pointer here but a number: the cursor's screen row sits in bits 16 to 31 and the
    // lower half is ignored. 0x000C0005 gives row 12.
    const auto packed = reinterpret_cast<std::uintptr_t>(info);
    const int cursorRow = static_cast<int>((packed >> 16) & 0xFFFF);
    const TRect bounds = ReplacePromptBounds(*TProgram::DeskTop, cursorRow);
    return MessageBoxRect(bounds, "Diesen String ersetzen?", questionBox);
}

// An empty other is an untitled text without a file, so nothing equals it and any existing name is
// asked about. Comparing host paths lets two spellings that map to the same path count as one
// file.
bool SameFile(const std::string& one, const std::string& other) {
    return !other.empty() && dos::ToHostPath(one) == dos::ToHostPath(other);
}

// The save-as file dialog. Another file of the chosen name is replaced only when the user agrees;
// otherwise the dialog comes back with that name, to choose another. Cancel leaves the name as it was.
std::uint16_t AskSaveAsName(std::string& fileName) {
    // The dialog writes the chosen name straight into fileName, so the old one is kept here, both
    // to restore it on Cancel and to recognise the text's own file.
    const std::string original = fileName;
    for (;;) {
        const std::uint16_t answer =
            RunDialog(new TFileDialog("*.*", "Speichern als", "~N~ame", fdOKButton, hlSaveAsName), &fileName);
        if (answer == cmCancel) {
            fileName = original;
            return answer;
        }
        // With A.TXT as original, choosing A.TXT or a free name returns at once; an existing B.TXT
        // leads to the question below, and any answer but cmYes runs the loop again.
        if (!dos::Exists(fileName) || SameFile(fileName, original)) return answer;
        if (MessageBox(mfInformation | mfYesButton | mfNoButton,
                       text::Cp437Text("%s existiert bereits. Überschreiben?").c_str(),
                       FileName(&fileName).c_str()) == cmYes)
            return answer;
    }
}

// The note lives from the first report of a long operation to its last; replace-all can be
// stopped with Esc, reading and writing a file cannot.
std::uint16_t ShowProgress(int dialog, const TProgressInfo& progress) {
    // Static, because each report is a separate call. All editor windows share this one note, so
    // an operation has to end with a finished report; otherwise the box would stay and the next
    // operation would write into it.
    static std::unique_ptr<ProgressNote> note;
    if (progress.finished) {
        note.reset();
        return cmOK;
    }
    // The code matters only while no note exists; later reports go straight to Show. Once one of
    // these tests has made a note the others are off, and the last one takes the remaining code,
    // edSaveProgress.
    if (!note && dialog == edReplaceProgress)
        note = std::make_unique<ProgressNote>("Ersetzen", text::Cp437Text("Text wird ersetzt: "));
    if (!note && dialog == edLoadProgress)
        note = std::make_unique<ProgressNote>("Lesen", text::Cp437Text("Datei wird gelesen: "), false);
    if (!note)
        note =
            std::make_unique<ProgressNote>("Speichern", text::Cp437Text("Datei wird gespeichert: "), false);
    return note->Show(progress.percent) ? cmOK : cmCancel;
}

} // namespace

// guardRow is a screen row like cursorRow, the rest is in desktop coordinates. On a desktop of 80
// by 23 cells starting at screen row 1, the box first covers rows 1 to 7; b.y is 8, screen row 9,
// so guardRow is 10. A cursor in row 10 moves the box down by 13, to rows 14 to 20; one in row 11
// leaves it at the top.
TRect ReplacePromptBounds(const TView& desktop, int cursorRow) {
    TRect bounds(0, 1, 40, 8);
    bounds.Move((desktop.size.x - 40) / 2, 0);
    const int guardRow = desktop.MakeGlobal(bounds.b).y + 1;
    if (cursorRow <= guardRow) bounds.Move(0, desktop.size.y - 8 - 2);
    return bounds;
}

std::uint16_t RequestHelpCtx(int dialog) {
    constexpr struct {
        int dialog;
        std::uint16_t helpCtx;
    } helpOf[] = {
        {edNoCp437Form, hcNotInCp437},
        {edPasteReplaced, hcNotInCp437},
        {edChangedOutside, hcChangedOutside},
        {edReloadChanged, hcChangedOutside},
        {edSaveCopyNewer, hcCopies},
        {edSaveCopyKept, hcCopies},
        {edOpenedElsewhere, hcCopies},
        {edRecoveryCopy, hcCopies},
        {edBackupMissing, hcSave},
        {edSaveWithoutBackup, hcSave},
    };
    // A code without a row, such as edFind, falls through to hcNoContext, so a new message with
    // its own topic needs a row above.
    for (const auto& entry : helpOf)
        if (entry.dialog == dialog) return entry.helpCtx;
    return hcNoContext;
}

std::uint16_t EditorRequestDialog(int dialog, void* info) {
    // Made before the switch and destroyed on return, so its lifetime covers whichever box the
    // request opens.
    const TMessageHelp help(RequestHelpCtx(dialog));
    switch (dialog) {
    case edOutOfMemory: {
        // The answer is kept so that StopOpening is set on the way out, whatever closed the box.
        const std::uint16_t answer = MessageBox("Nicht genug freier Arbeitsspeicher.", errorBox);
        StopOpening = true;
        return answer;
    }
    case edReadError:
        return MessageBox(errorBox, "Fehler beim Lesen von %s.", FileName(info).c_str());
    case edWriteError:
        return MessageBox(errorBox, "Fehler beim Schreiben von %s.", FileName(info).c_str());
    case edCreateError:
        return MessageBox(errorBox, "Fehler beim Anlegen von %s.", FileName(info).c_str());
    case edSaveModify:
        // In lister mode nothing is ever written: the changes are dropped without asking.
        if (ListerMode) return cmNo;
        return MessageBox(questionBox, text::Cp437Text("%s wurde verändert. Speichern?").c_str(),
                          FileName(info).c_str());
    case edSaveUntitled:
        return MessageBox("Unbenannte Datei speichern?", questionBox);
    case edSaveAs:
        // The dialog reads and writes the editor's std::string file name itself.
        return AskSaveAsName(*static_cast<std::string*>(info));
    case edFind:
        // info is passed on as the dialog's data record, so its layout has to match the dialog
        // made here; the same holds for edReplace and edGotoLine.
        return RunDialog(NewFindDialog(), info);
    case edSearchFailed:
        return MessageBox("Suchstring nicht gefunden.", errorBox);
    case edReplace:
        return RunDialog(NewReplaceDialog(), info);
    case edReplacePrompt:
        return AskReplace(info);
    case edGotoLine:
        return RunDialog(NewGotoDialog(), info);
    case edNoCp437Form:
        return MessageBox(
            text::Cp437Text("Dieses Zeichen kennt Codepage 437 nicht: Ein DOS-Text kann es nicht aufnehmen.")
                .c_str(),
            noteBox);
    case edChangedOutside:
        return MessageBox(mfConfirmation | mfYesButton | mfNoButton | mfNoByDefault,
                          text::Cp437Text("%s wurde auf der Platte geändert oder gelöscht. Trotzdem "
                                          "speichern? Ja ersetzt, was dort steht.")
                              .c_str(),
                          FileName(info, 1).c_str());
    case edSaveCopyNewer:
        return TellOfSaveCopy(
            info, "Für %s gibt es die Notkopie %s, neuer als die Datei. Vergleichen Sie beide (F1).");
    case edSaveCopyKept:
        return TellOfSaveCopy(
            info,
            "%s ist vielleicht unvollständig; %s hält den früheren Inhalt. Vergleichen Sie beide (F1).");
    case edBackupMissing:
        return MessageBox(mfWarning | mfOKButton,
                          text::Cp437Text("Die Datei %s ist gespeichert, doch ohne Sicherungskopie.").c_str(),
                          FileName(info).c_str());
    case edSaveWithoutBackup:
        return MessageBox(
            mfWarning | mfYesButton | mfNoButton | mfNoByDefault,
            text::Cp437Text("Für %s kann keine Sicherungskopie angelegt werden. Trotzdem speichern?").c_str(),
            FileName(info, 1).c_str()); // the question takes three of the box's four lines
    case edReloadChanged:
        return MessageBox(mfConfirmation | mfYesButton | mfNoButton | mfNoByDefault,
                          text::Cp437Text("%s wurde von einem anderen Programm geändert. Neu laden und die "
                                          "Änderungen hier verwerfen?")
                              .c_str(),
                          FileName(info, 1).c_str());
    case edOpenedElsewhere: {
        // names[0] is the file, which FileName reads through the same pointer, and names[1] the
        // process as text; the caller must supply both.
        const auto* names = static_cast<const std::string*>(info);
        return MessageBox(mfWarning | mfYesButton | mfNoButton | mfNoByDefault,
                          text::Cp437Text("%s wird schon in einem anderen Velumar (Prozess %s) bearbeitet. "
                                          "Trotzdem öffnen?")
                              .c_str(),
                          FileName(info, 1).c_str(), names[1].c_str());
    }
    case edRecoveryCopy:
        return OfferRecoveryCopy(static_cast<const std::string*>(info));
    case edPasteReplaced:
        return ReportReplacedCharacters(*static_cast<const int*>(info));
    case edReplaceProgress:
    case edLoadProgress:
    case edSaveProgress:
        return ShowProgress(dialog, *static_cast<const TProgressInfo*>(info));
    case edUndoDropped:
        return MessageBox(noteBox,
                          text::Cp437Text("Der Speicher für Rückgängig ist voll: die ältesten Schritte "
                                          "dieses Fensters sind verworfen.")
                              .c_str());
    default:
        return cmCancel;
    }
}
