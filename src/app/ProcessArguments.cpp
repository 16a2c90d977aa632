#include "app/ProcessArguments.h"

#include "app/OpenEditorWindow.h"
#include "app/SharedState.h"
#include "app/SystemFileSets.h"
#include "edit/FileCommandState.h"
#include "editor/EditorFlags.h"
#include "platform/dos/DirSearch.h"
#include "platform/dos/DosName.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/Environment.h"
#include "platform/dos/FileAttr.h"
#include "platform/text/GermanText.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"
#include "platform/ui/dialogs/MessageBox.h"

namespace {

// What the user typed keeps the limit of a DOS file name.
constexpr std::size_t MaxTypedName = 79;

// Read-only, hidden, system and archive: every file, no directories, no volume label.
constexpr std::uint8_t FileSearchMask = 0x27;

} // namespace

void ProcessArguments() {
    WindowsFileSet = false;
    for (int i = 1; i <= dos::ParamCount(); ++i) {
        const std::string argument = dos::FirstChars(dos::ParamStr(i), MaxTypedName);
        CurrentFileName = argument;
        if (argument == "/s" || argument == "/S") {
            WindowsFileSet = false;
            OpenSystemFileSet();
        } else if (argument == "/x" || argument == "/X") {
            ListerMode = true;
        } else if (argument == "/b" || argument == "/B") {
            EditorFlags = efPromptOnReplace;
        } else if (argument == "/w" || argument == "/W") {
            WindowsFileSet = true;
            OpenSystemFileSet();
        } else {
            // Only the name is matched ignoring case: an existing directory is taken as typed.
            const dos::PathParts parts = dos::FSplit(argument);
            CurrentFileName = parts.Dir + text::UpperCaseGerman(parts.Name + parts.Ext);
            if (dos::HasWildcards(CurrentFileName))
                ExpandWildcards(CurrentFileName);
            else
                OpenEditorWindow(argument, true);
        }
        TProgram::DeskTop->Cascade(TProgram::DeskTop->GetExtent());
    }
}

void ExpandWildcards(const std::string& pattern) {
    StopOpening = false;
    dos::DirSearch search;
    if (search.FindFirst(pattern, FileSearchMask) != 0) {
        MessageBox(text::Cp437Text("Datei(en) ") + dos::ShortPath(pattern, 2 * messageBoxLineWidth) +
                       text::Cp437Text(" nicht gefunden!"),
                   mfError | mfOKButton);
        CurrentFileName = "*.*";
        return;
    }
    // The matches live where the pattern points; the host takes '/' as well as '\' there.
    const std::size_t slash = pattern.find_last_of("\\/");
    const std::string directory = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
    do {
        const dos::SearchRec& entry = search.Current();
        if ((entry.Attr & dos::faDirectory) == 0) {
            // A name the search built is never cut: a cut path would open another file.
            CurrentFileName = directory + entry.Name;
            OpenEditorWindow(CurrentFileName, true);
        }
    } while (!StopOpening && search.FindNext() == 0);
}
