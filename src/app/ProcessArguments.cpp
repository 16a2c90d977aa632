#include "app/ProcessArguments.h"

#include "app/CommandLine.h"
#include "app/OpenEditorWindow.h"
#include "app/SharedState.h"
#include "app/SystemFileSets.h"
#include "edit/FileCommandState.h"
#include "editor/EditWindow.h"
#include "editor/EditorFlags.h"
#include "editor/FileEditor.h"
#include "editor/GotoLine.h"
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

// Read-only, hidden, system and archive: every file, no directories, no volume label.
constexpr std::uint8_t FileSearchMask = 0x27;

// The cursor position a +N before the name asks for, on every window the name opens.
struct Placement {
    int line = 0;
    int column = 0;
};

void Place(TEditWindow* window, const Placement& placement) {
    if (window != nullptr && placement.line > 0)
        PlaceCursor(*window->editor, placement.line, placement.column);
}

void OpenName(const Argument& name) {
    // Only the name is matched ignoring case: an existing directory is taken as typed.
    const dos::PathParts parts = dos::FSplit(name.text);
    CurrentFileName = parts.Dir + text::UpperCaseGerman(parts.Name + parts.Ext);
    const Placement placement{name.line, name.column};
    if (dos::HasWildcards(CurrentFileName))
        ExpandWildcards(CurrentFileName, [&](TEditWindow* window) { Place(window, placement); });
    else
        Place(OpenEditorWindow(name.text, true), placement);
}

void TakeSwitch(const std::string& text) {
    switch (text[1]) {
    case 's':
    case 'S':
        WindowsFileSet = false;
        OpenSystemFileSet();
        break;
    case 'x':
    case 'X':
        ListerMode = true;
        break;
    case 'b':
    case 'B':
        EditorFlags = efPromptOnReplace;
        break;
    case 'w':
    case 'W':
        WindowsFileSet = true;
        OpenSystemFileSet();
        break;
    default:
        break;
    }
}

} // namespace

void ProcessArguments() {
    WindowsFileSet = false;
    // Start-up has checked the command line: it reads.
    for (const Argument& argument : ReadArguments(CommandLineArguments()).value_or(std::vector<Argument>{})) {
        // Names and switches are used whole: a cut name would open another file.
        CurrentFileName = argument.text;
        if (argument.kind == Argument::Kind::Switch)
            TakeSwitch(argument.text);
        else
            OpenName(argument);
        TProgram::DeskTop->Cascade(TProgram::DeskTop->GetExtent());
    }
}

void ExpandWildcards(const std::string& pattern, const std::function<void(TEditWindow*)>& opened) {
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
            opened(OpenEditorWindow(CurrentFileName, true));
        }
    } while (!StopOpening && search.FindNext() == 0);
}
