/*
 * Gives the program's menu entries, dialogs and windows their help numbers and pairs each number
 * with a short description in a table built at compile time. Dialogs and message boxes take the
 * constants as their help context, while the table serves code that has to go through all of them.
 * A new context needs both a constant and a row: the array takes its length from its rows, so a
 * forgotten row compiles without complaint.
 */
#pragma once
// The program's help contexts: every menu entry, dialog and window that has a topic in VLMHELP.HLP.
// The numbers are those of the help source (help/*.hilfe), which names its topics by them; the
// table says what each one is for.
#include <array>
#include <cstdint>

// The values must agree with the help source and are not a running count: gaps such as 27 to 34 or
// 82 to 102 have to stay, and renumbering a constant here alone would make it name another topic
// or none.
constexpr std::uint16_t hcEditWindow = 8;
constexpr std::uint16_t hcSystemMenu = 10;
constexpr std::uint16_t hcAbout = 11;
constexpr std::uint16_t hcFileMenu = 12;
constexpr std::uint16_t hcOpen = 13;
constexpr std::uint16_t hcNew = 14;
// Besides the menu entry this serves two boxes: the note that a file was saved without its backup
// copy and the question whether to save without one.
constexpr std::uint16_t hcSave = 15;
constexpr std::uint16_t hcSaveAs = 16;
constexpr std::uint16_t hcPrint = 17;
constexpr std::uint16_t hcEncrypt = 18;
constexpr std::uint16_t hcPrintDialog = 19;
constexpr std::uint16_t hcEncryptDialog = 20;
// One command uses three contexts in turn: 21 for the menu entry, 22 passed to ChooseFile for the
// file dialog, and 23 set on the box with the results.
constexpr std::uint16_t hcFileInfo = 21;
constexpr std::uint16_t hcFileInfoDialog = 22;
constexpr std::uint16_t hcFileInfoResult = 23;
constexpr std::uint16_t hcChDir = 24;
constexpr std::uint16_t hcDosShell = 25;
constexpr std::uint16_t hcQuit = 26;
constexpr std::uint16_t hcOpenDialog = 27;
constexpr std::uint16_t hcChDirDialog = 34;
constexpr std::uint16_t hcEditMenu = 35;
constexpr std::uint16_t hcUndo = 36;
constexpr std::uint16_t hcStartSelect = 37;
constexpr std::uint16_t hcHideSelect = 38;
constexpr std::uint16_t hcCut = 39;
constexpr std::uint16_t hcCopy = 40;
constexpr std::uint16_t hcPaste = 41;
constexpr std::uint16_t hcShowClip = 42;
constexpr std::uint16_t hcClear = 43;
constexpr std::uint16_t hcSearchMenu = 44;
// One number serves both the menu entry and its dialog, as with hcReplaceDialog; Go to has two, 52
// for the entry and 53 for the dialog.
constexpr std::uint16_t hcFindDialog = 45;
constexpr std::uint16_t hcReplaceDialog = 48;
constexpr std::uint16_t hcSearchAgain = 51;
constexpr std::uint16_t hcGotoLine = 52;
constexpr std::uint16_t hcGotoDialog = 53;
constexpr std::uint16_t hcWindowMenu = 54;
constexpr std::uint16_t hcResize = 55;
constexpr std::uint16_t hcZoom = 56;
constexpr std::uint16_t hcTile = 57;
constexpr std::uint16_t hcCascade = 58;
constexpr std::uint16_t hcNext = 59;
constexpr std::uint16_t hcPrev = 60;
constexpr std::uint16_t hcClose = 61;
constexpr std::uint16_t hcClipboardWindow = 62;
constexpr std::uint16_t hcOptionsMenu = 63;
constexpr std::uint16_t hcPrinterSetup = 64;
constexpr std::uint16_t hcPrinterSetupDialog = 66;
// This and the next two stand for parts of the dialog that has context 66, so help can differ
// within one dialog.
constexpr std::uint16_t hcPrintOptions = 67;
constexpr std::uint16_t hcPrinterType = 71;
constexpr std::uint16_t hcPrinterPort = 75;
constexpr std::uint16_t hcCalculator = 76;
constexpr std::uint16_t hcCalendar = 77;
constexpr std::uint16_t hcAsciiTable = 78;
constexpr std::uint16_t hcColors = 79;
constexpr std::uint16_t hcColorDialog = 80;
constexpr std::uint16_t hcMouse = 81;
constexpr std::uint16_t hcMouseDialog = 82;
// Shared by four requests in RequestHelpCtx: the two that name a file and its copy after saving,
// the file already being edited in another instance, and the offer of a recovery copy.
constexpr std::uint16_t hcCopies = 102;
// Covers both directions: saving over a file that changed on disk, and reloading it at the cost of
// the changes made here.
constexpr std::uint16_t hcChangedOutside = 104;
// Used when a single character has no CP437 form and when a paste had characters replaced.
constexpr std::uint16_t hcNotInCp437 = 105;
constexpr std::uint16_t hcWrapLines = 106;

// One row of the table. In the rows below, what points to a string literal, which lives as long as
// the program, so a row can be copied freely and nothing has to be released.
struct HelpContext {
    std::uint16_t id;
    const char* what;
};

/// Every context above, with what it is for: the check that each has a topic walks it.
inline constexpr std::array HelpContexts = {
    HelpContext{hcEditWindow, "every editor window"},
    HelpContext{hcSystemMenu, "the system menu"},
    HelpContext{hcAbout, "system menu: About, and the About box"},
    HelpContext{hcFileMenu, "the menu File"},
    HelpContext{hcOpen, "File: Open"},
    HelpContext{hcNew, "File: New"},
    HelpContext{hcSave, "File: Save"},
    HelpContext{hcSaveAs, "File: Save as"},
    HelpContext{hcPrint, "File: Print"},
    HelpContext{hcEncrypt, "File: Encrypt"},
    HelpContext{hcPrintDialog, "the file dialog of printing"},
    HelpContext{hcEncryptDialog, "the file dialog of encryption"},
    HelpContext{hcFileInfo, "File: File information"},
    HelpContext{hcFileInfoDialog, "the file dialog of the file information"},
    HelpContext{hcFileInfoResult, "the dialog with the file information"},
    HelpContext{hcChDir, "File: Change directory"},
    HelpContext{hcDosShell, "File: DOS shell"},
    HelpContext{hcQuit, "File: Quit"},
    HelpContext{hcOpenDialog, "the file dialog of the Open command"},
    HelpContext{hcChDirDialog, "the change-directory dialog"},
    HelpContext{hcEditMenu, "the menu Edit"},
    HelpContext{hcUndo, "Edit: Undo"},
    HelpContext{hcStartSelect, "Edit: Start of block"},
    HelpContext{hcHideSelect, "Edit: Hide block"},
    HelpContext{hcCut, "Edit: Cut"},
    HelpContext{hcCopy, "Edit: Copy"},
    HelpContext{hcPaste, "Edit: Paste"},
    HelpContext{hcShowClip, "Edit: Show clipboard"},
    HelpContext{hcClear, "Edit: Clear"},
    HelpContext{hcSearchMenu, "the menu Search"},
    HelpContext{hcFindDialog, "Search: Find, and its dialog"},
    HelpContext{hcReplaceDialog, "Search: Replace, and its dialog"},
    HelpContext{hcSearchAgain, "Search: Search again"},
    HelpContext{hcGotoLine, "Search: Go to"},
    HelpContext{hcGotoDialog, "the go-to dialog"},
    HelpContext{hcWindowMenu, "the menu Window"},
    HelpContext{hcResize, "Window: Size/Move"},
    HelpContext{hcZoom, "Window: Zoom"},
    HelpContext{hcTile, "Window: Tile"},
    HelpContext{hcCascade, "Window: Cascade"},
    HelpContext{hcNext, "Window: Next"},
    HelpContext{hcPrev, "Window: Previous"},
    HelpContext{hcClose, "Window: Close"},
    HelpContext{hcClipboardWindow, "the clipboard window once it was shown"},
    HelpContext{hcOptionsMenu, "the menu Options"},
    HelpContext{hcPrinterSetup, "Options: Printer settings"},
    HelpContext{hcPrinterSetupDialog, "the printer settings dialog"},
    HelpContext{hcPrintOptions, "the printer settings' print options"},
    HelpContext{hcPrinterType, "the printer settings' printer types"},
    HelpContext{hcPrinterPort, "the printer settings' port"},
    HelpContext{hcCalculator, "Options: Calculator"},
    HelpContext{hcCalendar, "Options: Calendar"},
    HelpContext{hcAsciiTable, "Options: ASCII table"},
    HelpContext{hcColors, "Options: Colours"},
    HelpContext{hcColorDialog, "the colour dialog"},
    HelpContext{hcMouse, "Options: Mouse options"},
    HelpContext{hcMouseDialog, "the mouse options dialog"},
    HelpContext{hcCopies, "the notes and questions about emergency, earlier-content and recovery copies"},
    HelpContext{hcChangedOutside, "the questions about a file changed or deleted on disk since it was read"},
    HelpContext{hcNotInCp437, "the notes about characters a DOS text cannot take"},
    HelpContext{hcWrapLines, "Options: Wrap long lines"},
};
