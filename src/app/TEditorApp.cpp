/*
 * Sets up the state the whole editor shares, feeds events to the program and dispatches its own
 * commands. The constructor builds the pool, the views, the default flags and the hidden clipboard
 * window in that order, and the destructor takes them down again. While the program runs, GetEvent
 * notes input for the recovery timer and serves help, HandleEvent lets the platform act first and
 * then runs the menu commands, and Idle writes the copies that IdleWaitMs has timed.
 */
#include "app/TEditorApp.h"

#include <algorithm>
#include <iterator>

#include "app/AppCommands.h"
#include "app/ContextHelp.h"
#include "app/OpenEditorWindow.h"
#include "app/SharedState.h"
#include "edit/EditorRequestDialog.h"
#include "edit/FileCommandState.h"
#include "edit/FileInfo.h"
#include "edit/HelpContexts.h"
#include "edit/RunDialog.h"
#include "editor/Clipboard.h"
#include "editor/EditPool.h"
#include "editor/EditWindow.h"
#include "editor/EditorCommands.h"
#include "editor/EditorDialog.h"
#include "editor/EditorFlags.h"
#include "editor/FileEditor.h"
#include "platform/text/GermanText.h"
#include "platform/ui/core/SystemError.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dialogs/TButton.h"
#include "platform/ui/dialogs/TDialog.h"
#include "platform/ui/dialogs/TStaticText.h"
#include "print/Configuration.h"
#include "print/PrintJob.h"
#include "print/PrinterSetup.h"
#include "tools/Colors.h"
#include "tools/DosShell.h"
#include "tools/Encrypt.h"

namespace {

// The commands that create or change files, locked while lister mode lasts.
const TCommandSet ListerLock{cmNew, cmSave, cmSaveAs, cmEncrypt};

// The built-in palettes; the colour settings edit a copy of them that lasts for one run.
const TPalette DefaultPalettes[3] = {
    TPalette(std::string_view(
        "\x71\x70\x78\x74\x20\x28\x24\x17\x1F\x1A\x31\x31\x1E\x71\x00\x37\x3F\x3A\x13\x13\x3E\x21\x00\x70"
        "\x7F\x7A\x13\x13\x70\x7F\x00\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70\x30\x3F"
        "\x3E\x1F\x2F\x1A\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x00\x00"
        "\x37\x3F\x3A\x13\x13\x30\x3E\x1E",
        71)),
    TPalette(std::string_view(
        "\x70\x70\x78\x7F\x07\x07\x0F\x07\x0F\x07\x70\x70\x07\x70\x00\x07\x0F\x07\x70\x70\x07\x70\x00\x70"
        "\x7F\x7F\x70\x07\x70\x07\x00\x70\x7F\x7F\x70\x07\x70\x70\x7F\x7F\x07\x0F\x0F\x78\x0F\x78\x07\x0F"
        "\x0F\x0F\x70\x0F\x07\x70\x70\x70\x07\x70\x0F\x07\x07\x00\x00"
        "\x07\x0F\x07\x70\x70\x07\x0F\x70",
        71)),
    TPalette(std::string_view(
        "\x70\x07\x07\x0F\x70\x70\x70\x07\x0F\x07\x70\x70\x07\x70\x00\x07\x0F\x07\x70\x70\x07\x70\x00\x70"
        "\x70\x70\x07\x07\x70\x07\x00\x70\x70\x70\x07\x07\x70\x70\x70\x0F\x07\x07\x0F\x70\x0F\x70\x07\x0F"
        "\x0F\x07\x70\x07\x07\x70\x07\x07\x07\x70\x0F\x07\x07\x00\x00"
        "\x07\x0F\x07\x70\x70\x07\x0F\x70",
        71)),
};

// The palettes in use: every start of the application begins with the built-in ones.
TPalette Palettes[3] = {DefaultPalettes[0], DefaultPalettes[1], DefaultPalettes[2]};

// Every window's file once other programs had their turn: what they changed shows.
void ReadAgainWhatChangedOutside() {
    TProgram::DeskTop->ForEach([](TView* view) {
        auto* window = dynamic_cast<TEditWindow*>(view);
        if (window != nullptr && window->editor != nullptr) window->editor->ReloadIfChangedOutside();
    });
}

} // namespace

TEditorApp::TEditorApp(term::Terminal& terminal) : TApplication(terminal) {
    // The clipboard window made further down already holds an editor, so the pool has to exist
    // before it.
    InitEditorPool(EditorPoolSize);
    // Palettes outlives the application object, so colours changed under an earlier instance in
    // the same process are overwritten here.
    std::copy(std::begin(DefaultPalettes), std::end(DefaultPalettes), std::begin(Palettes));
    // Called from this constructor because a virtual call made while the base class is being
    // constructed would not reach the overrides of this class, such as InitMenuBar and
    // InitStatusLine.
    InitViews();
    // These globals get their defaults before ProcessArguments runs, so the switches win: /X sets
    // ListerMode again, and /B replaces EditorFlags with efPromptOnReplace alone, which drops the
    // backup files.
    ListerMode = false;
    StopOpening = false;
    WindowsFileSet = false;
    EditorFlags = efBackupFiles | efPromptOnReplace;
    DisableCommands({cmSave, cmSaveAs, cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmFind, cmReplace,
                     cmSearchAgain, cmWrapLines});
    // The program's answer to the editors' requests is installed here, before the first editor exists.
    EditorDialog = EditorRequestDialog;
    InitSysError();
    // An empty name makes an untitled text and false keeps the window hidden until ShowClip. The
    // result can be null, and the program then runs on without a clipboard window.
    ClipboardWindow = OpenEditorWindow("", false);
    if (ClipboardWindow != nullptr) {
        Clipboard = ClipboardWindow->editor;
        Clipboard->canUndo = false;
        // It holds every character a text can, with the CR LF lines of a DOS text.
        if (TextFormsAllowed()) {
            ClipboardWindow->editor->form = {TextKind::Linux, false, false};
            Clipboard->SetKind(TextKind::Linux, false);
        }
    }
    // Without a loaded configuration the two printing commands are disabled, while the rest of the
    // program stays usable.
    if (!LoadConfiguration()) DisableCommands({cmPrint, cmPrinterSetup});
}

TEditorApp::~TEditorApp() {
    // The shutdown is called explicitly because a base destructor runs only after this body, when
    // the editors' pool would already be gone.
    ShutDown();
    ClipboardWindow = nullptr;
    DoneEditorPool();
}

void TEditorApp::GetEvent(TEvent& event) {
    TApplication::GetEvent(event);
    // Noted before the help step, because ContextHelp may run a whole modal window and then clear
    // the event; afterwards the time would be late and the input no longer recognisable.
    recoveryTimer_.Note(event, Terminal().GetClock().NowMs());
    ContextHelp(event);
}

void TEditorApp::Idle() {
    TApplication::Idle();
    // Copies are written here and not in GetEvent, so a key press only costs a count and a time
    // stamp.
    recoveryTimer_.KeepCopiesWhenDue(Terminal().GetClock().NowMs());
}

int TEditorApp::IdleWaitMs() const {
    // Negative when no copy or flush is outstanding, so the timer then sets no limit on the wait;
    // 0 when one is already overdue.
    return recoveryTimer_.WaitMs(Terminal().GetClock().NowMs());
}

TPalette& TEditorApp::GetPalette() const {
    // A selection outside apColor to apMonochrome falls back to the colour palette, which keeps
    // the index inside the array. The reference leads to the shared entry, so a change made
    // through it lasts until the next application is constructed.
    return Palettes[AppPalette >= apColor && AppPalette <= apMonochrome ? AppPalette : apColor];
}

void TEditorApp::HandleEvent(TEvent& event) {
    // Every event, because an editor taking the focus enables saving again.
    if (ListerMode) DisableCommands(ListerLock);
    TApplication::HandleEvent(event);
    // Checked after the platform's turn, since an event it has consumed is no longer a command and
    // must not be handled a second time.
    if (event.what != evCommand) return;
    switch (event.message.command) {
    case cmOpen:
        Open();
        break;
    case cmNew:
        OpenEditorWindow("", true);
        break;
    case cmChDir:
        ChDir();
        break;
    case cmShowClip:
        ShowClip();
        break;
    case cmTile:
        Tile();
        break;
    case cmCascade:
        Cascade();
        break;
    case cmAbout:
        About();
        break;
    case cmCalculator:
        Calculator();
        break;
    case cmCalendar:
        Calendar();
        break;
    case cmAsciiTable:
        AsciiTable();
        break;
    case cmMouse:
        MouseOptions();
        break;
    case cmPrinterSetup:
        PrinterSetup();
        break;
    case cmFileInfo:
        ShowFileInfo();
        break;
    case cmColors:
        SelectColors();
        break;
    case cmPrint:
        PrintFile();
        break;
    case cmDosShell:
        RunDosShell();
        // Files may have been changed from the shell, so the open windows are compared with the
        // disk as soon as it returns.
        ReadAgainWhatChangedOutside();
        break;
    case cmEncrypt:
        EncryptFile();
        break;
    default:
        // A command not listed here leaves the event as it is; clearing it would hide it from
        // whoever looks at it next.
        return;
    }
    // Reached by every case that ends in break, even if the user cancelled the dialog: the command
    // counts as served.
    ClearEvent(event);
}

void TEditorApp::OutOfMemory() {
    MessageBox(text::Cp437Text("Nicht genügend Arbeitsspeicher zur Durchführung."), mfError | mfOKButton);
}

void TEditorApp::ShowClip() {
    // Null when the constructor could not make the window; the command then does nothing.
    if (ClipboardWindow == nullptr) return;
    ClipboardWindow->helpCtx = hcClipboardWindow;
    ClipboardWindow->Select();
    ClipboardWindow->Show();
}

void TEditorApp::About() {
    auto* dialog = new TDialog(TRect(0, 0, 40, 13), text::Cp437Text("Über Velumar"));
    // Centring replaces the position given above, so only the size of 40 by 13 counts. In the text
    // below, a leading "\x03" centres its line and "\r" ends it.
    dialog->options |= ofCentered;
    dialog->helpCtx = hcAbout;
    // "\x03" stands apart so that the letters after it are not read as hex digits.
    dialog->Insert(
        new TStaticText(TRect(1, 1, 39, 10), text::Cp437Text("\r\x03"
                                                             "Velumar\r\x03"
                                                             "Version 1.5\r\r\x03"
                                                             "Ein Texteditor für das Terminal,\r\x03"
                                                             "frei nach dem Vorbild der DOS-Zeit.")));
    // Columns 15 to 25 leave 15 free on either side of the 40 wide dialog, so the button sits in
    // the middle.
    dialog->Insert(new TButton(TRect(15, 10, 25, 12), "~O~K", cmOK, bfDefault));
    RunDialog(dialog, nullptr);
}
