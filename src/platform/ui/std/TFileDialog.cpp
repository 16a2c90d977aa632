/*
 * Lets the user pick a file, with the name line as the source of the result. GetFileName completes
 * the typed text from directory and wildCard, and Valid decides what the path means: a directory
 * or a pattern refills the list through ChangeList and keeps the dialog open, while a plain file
 * name in an existing directory is accepted. The member directory ends in a separator, so relative
 * names can be appended to it as they are. The data record is a std::string object.
 */
#include "platform/ui/std/TFileDialog.h"

#include <optional>

#include "platform/dos/DosName.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileAttr.h"
#include "platform/text/GermanText.h"
#include "platform/ui/core/TScrollBar.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dialogs/TButton.h"
#include "platform/ui/dialogs/THistory.h"
#include "platform/ui/dialogs/TLabel.h"

namespace {

const std::string invalidDirectoryText = text::Cp437Text("Ungültiger Datei- oder Verzeichnisname.");
const std::string invalidFileText = text::Cp437Text("Ungültiger Dateiname.");
constexpr std::string_view tooManyFilesText = "Zu viele Dateien.";

std::string Trim(std::string_view s) {
    auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

// A failed lookup counts as "not a directory", so a missing path and an ordinary file give the
// same answer.
bool IsDirectory(const std::string& path) {
    std::uint8_t attr = 0;
    return dos::GetFAttr(path, attr) == 0 && (attr & dos::faDirectory);
}

// A path ending in exactly one '\'.
std::string WithSeparator(std::string path) {
    if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
    return path;
}

// A directory as the disk spells it, ending in '\'.
std::string OnDisk(const std::string& dir) {
    // The way to the host path and back picks up the spelling on disk; where no host path results,
    // dir is used as it was given.
    std::optional<std::string> host = dos::ToHostPath(dir);
    return WithSeparator(host ? dos::ToDosPath(*host) : dir);
}

// A drive or a leading separator makes a path not relative, so "C:NAME" and "\NAME" are both left
// without the dialog's directory. Empty text counts as relative.
bool IsRelative(std::string_view path) {
    bool drive = path.size() >= 2 && path[1] == ':';
    return !drive && (path.empty() || (path[0] != '\\' && path[0] != '/'));
}

// The host takes almost any name; these bytes cannot be part of one the program builds or types.
// The exact form of a host character (from the list or the command line) is one character.
bool ValidFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    for (std::size_t i = 0; i < name.size();) {
        // A character of several bytes is stepped over whole, so its bytes are not compared with
        // the forbidden ones. '*' and '?' pass here; Valid deals with them before it calls this.
        const std::size_t length = dos::CharLength(name, i);
        const char c = name[i];
        i += length;
        if (length == 1 && (static_cast<std::uint8_t>(c) < 0x20 || c == '"' || c == '<' || c == '>' ||
                            c == '|' || c == '\\' || c == '/'))
            return false;
    }
    return true;
}

} // namespace

TFileDialog::TFileDialog(std::string_view aWildCard, std::string_view aTitle, std::string_view inputName,
                         std::uint16_t aOptions, std::uint8_t histId)
    : TDialog(TRect(15, 1, 64, 20), aTitle) {
    options |= ofCentered;

    fileName = new TFileInputLine(TRect(3, 3, 31, 4), fileNameLength);
    Insert(fileName);
    Insert(new TLabel(TRect(2, 2, 3 + CStrLen(inputName), 3), inputName, fileName));
    Insert(new THistory(TRect(31, 3, 34, 4), fileName, histId));

    auto* scrollBar = new TScrollBar(TRect(3, 14, 34, 15));
    Insert(scrollBar);
    fileList = new TFileList(TRect(3, 6, 34, 14), scrollBar);
    Insert(fileList);
    Insert(new TLabel(TRect(2, 5, 11, 6), "~D~ateien", fileList));

    struct ButtonDef {
        std::uint16_t option;
        std::string title;
        std::uint16_t command;
    };
    const ButtonDef buttons[] = {
        {fdOpenButton, text::Cp437Text("~Ö~ffnen"), cmFileOpen},
        {fdOKButton, "O~K~", cmFileOpen},
        {fdReplaceButton, "~E~rsetzen", cmFileReplace},
        {fdClearButton, text::Cp437Text("~L~öschen"), cmFileClear},
        {0, "Abbruch", cmCancel},
        {fdHelpButton, "Hilfe", cmHelp},
    };
    // The buttons are counted before any is placed, because their spacing depends on the total;
    // "Abbruch" has option 0 and is always among them.
    int count = 0;
    for (const ButtonDef& def : buttons)
        if (def.option == 0 || (aOptions & def.option)) ++count;
    // Two rows a button; a blank row between them while they fit above the information pane.
    int step = count <= 4 ? 3 : 2;
    // Four buttons at step 3 end at row 14, six at step 2 end at row 15; the information pane
    // begins at row 16.
    int y = 3;
    bool first = true;
    for (const ButtonDef& def : buttons) {
        if (def.option != 0 && !(aOptions & def.option)) continue;
        // The first button shown becomes the default, whichever options the caller gave; a double
        // click in the list presses it through cmDefault.
        Insert(new TButton(TRect(35, y, 46, y + 2), def.title, def.command, first ? bfDefault : bfNormal));
        first = false;
        y += step;
    }

    Insert(new TFileInfoPane(TRect(1, 16, 48, 18)));

    dos::PathParts parts = dos::FSplit(Trim(aWildCard));
    wildCard = parts.Name + parts.Ext;
    if (wildCard.empty()) wildCard = "*.*";
    std::string dir = parts.Dir.empty() ? dos::GetCurDir() : dos::FExpand(parts.Dir);
    if (!IsDirectory(dir)) dir = dos::GetCurDir();
    directory = OnDisk(dir);
    fileList->ReadDirectory(directory, wildCard);
    // The line starts with what the caller gave, not with the first entry of the list; a name
    // the program passes on is never cut, since a cut one names another file.
    fileName->Data = std::string(aWildCard);
    SelectNext(false);
}

std::string TFileDialog::GetFileName() const {
    std::string typed = Trim(fileName->Data);
    // Relative text is joined to the directory shown in the dialog, which can differ from the
    // current directory that FExpand would use.
    std::string path = dos::FExpand(IsRelative(typed) ? directory + typed : typed);
    // Tested before anything is filled in, so a directory name without an extension does not get
    // the pattern's extension attached.
    if (IsDirectory(path)) return path;
    dos::PathParts p = dos::FSplit(path);
    dos::PathParts w = dos::FSplit(wildCard);
    if (p.Name.empty() && p.Ext.empty()) return p.Dir + w.Name + w.Ext;
    // With *.TXT as the pattern, typing ".DOC" gives *.DOC.
    if (p.Name.empty()) return p.Dir + w.Name + p.Ext;
    // With *.TXT, typing "BRIEF" gives BRIEF.TXT; with *.* the extension is itself a wildcard, so
    // the name stays BRIEF.
    if (p.Ext.empty() && !dos::HasWildcards(w.Ext)) return p.Dir + p.Name + w.Ext;
    return path;
}

void TFileDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
        case cmFileOpen:
        case cmFileReplace:
        case cmFileClear:
            // The command becomes the result of the modal run, so the caller can tell opening,
            // replacing and clearing apart.
            EndModal(event.message.command);
            ClearEvent(event);
            break;
        default:
            break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
        // The chosen entry is already in the name line; choosing it is pressing the default button.
        TEvent press;
        press.what = evBroadcast;
        press.message.command = cmDefault;
        PutEvent(press);
        ClearEvent(event);
    }
}

// Switches the list to another directory and pattern, or puts the old ones back. On success the
// name line holds the pattern, fully selected, so the next key replaces it; a list with too many
// files still counts as success and only adds a warning.
bool TFileDialog::ChangeList(const std::string& newDirectory, const std::string& newWildCard) {
    std::string oldDirectory = directory;
    std::string oldWildCard = wildCard;
    directory = OnDisk(newDirectory);
    wildCard = newWildCard;
    TReadResult result = fileList->ReadDirectory(directory, wildCard);
    if (result == TReadResult::unreadable) {
        directory = oldDirectory;
        wildCard = oldWildCard;
        // The failed attempt has already gone through the list, so the old directory is read again
        // to make the list match the restored members.
        fileList->ReadDirectory(directory, wildCard);
        MessageBox(invalidDirectoryText, mfError | mfOKButton);
        fileName->Select();
        return false;
    }
    fileName->Data = wildCard;
    fileName->SelectAll(true);
    if (result == TReadResult::tooMany) MessageBox(tooManyFilesText, mfWarning | mfOKButton);
    return true;
}

// Tests the path in a fixed order: directory, existing parent, wildcards, then the characters of
// the name. The first two kinds of input that browse return false even when they succeed, because
// the dialog has to stay open.
bool TFileDialog::Valid(std::uint16_t command) {
    // These commands pass without looking at the name line, so a wrong name cannot keep the user
    // from cancelling.
    if (command == cmValid || command == cmCancel || command == cmFileClear) return true;
    if (!TDialog::Valid(command)) return false;
    std::string path = GetFileName();
    dos::PathParts parts = dos::FSplit(path);
    std::string name = parts.Name + parts.Ext;
    if (IsDirectory(path)) {
        // The result is not needed: whether the list changed or was restored, the dialog stays
        // open.
        ChangeList(path, wildCard);
        return false;
    }
    if (!IsDirectory(parts.Dir)) {
        MessageBox(invalidDirectoryText, mfError | mfOKButton);
        fileName->Select();
        return false;
    }
    // Must come before ValidFileName, which would accept "*.TXT" as a name and let the pattern out
    // as the chosen file.
    if (dos::HasWildcards(name)) {
        ChangeList(parts.Dir, name);
        return false;
    }
    if (!ValidFileName(name)) {
        MessageBox(invalidFileText, mfError | mfOKButton);
        fileName->Select();
        return false;
    }
    // A name is accepted whether or not such a file exists, so a new file can be named.
    return true;
}

std::size_t TFileDialog::DataSize() {
    // The record is one string object, not its characters. GetData assigns to it, so rec must
    // point at a constructed std::string.
    return sizeof(std::string);
}

void TFileDialog::GetData(void* rec) {
    *static_cast<std::string*>(rec) = GetFileName();
}

// A plain name only fills the line. A pattern in an existing directory also rereads the list,
// after which the line shows the pattern without its path: "C:\DOCS\*.TXT" leaves "*.TXT".
void TFileDialog::SetData(const void* rec) {
    const auto& name = *static_cast<const std::string*>(rec);
    fileName->Data = name;
    fileName->SelectAll(true);
    std::string path = GetFileName();
    dos::PathParts parts = dos::FSplit(path);
    if (dos::HasWildcards(parts.Name + parts.Ext) && IsDirectory(parts.Dir))
        ChangeList(parts.Dir, parts.Name + parts.Ext);
}
