#pragma once
// The program's help contexts: every menu entry, dialog and window that has a topic in VLMHELP.HLP.
// The numbers are those of the help source (help/*.hilfe), which names its topics by them.
#include <array>
#include <cstdint>

constexpr std::uint16_t hcEditWindow = 8;          ///< every editor window
constexpr std::uint16_t hcSystemMenu = 10;         ///< the menu "≡"
constexpr std::uint16_t hcAbout = 11;              ///< its entry and the About box
constexpr std::uint16_t hcFileMenu = 12;           ///< the menu "Datei"
constexpr std::uint16_t hcOpen = 13;               ///< "Öffnen..."
constexpr std::uint16_t hcNew = 14;                ///< "Neu"
constexpr std::uint16_t hcSave = 15;               ///< "Speichern"
constexpr std::uint16_t hcSaveAs = 16;             ///< "Speichern als..."
constexpr std::uint16_t hcPrint = 17;              ///< "Drucken..."
constexpr std::uint16_t hcEncrypt = 18;            ///< "Verschlüsseln..."
constexpr std::uint16_t hcPrintDialog = 19;        ///< the file dialog of printing
constexpr std::uint16_t hcEncryptDialog = 20;      ///< the file dialog of encryption
constexpr std::uint16_t hcFileInfo = 21;           ///< "Dateiinformation"
constexpr std::uint16_t hcFileInfoDialog = 22;     ///< the file dialog of the file information
constexpr std::uint16_t hcFileInfoResult = 23;     ///< the dialog with its results
constexpr std::uint16_t hcChDir = 24;              ///< "Verzeichnis wechseln..."
constexpr std::uint16_t hcDosShell = 25;           ///< "DOS Shell"
constexpr std::uint16_t hcQuit = 26;               ///< "Ende"
constexpr std::uint16_t hcOpenDialog = 27;         ///< the file dialog of the Open command
constexpr std::uint16_t hcChDirDialog = 34;        ///< the change-directory dialog
constexpr std::uint16_t hcEditMenu = 35;           ///< the menu "Edit"
constexpr std::uint16_t hcUndo = 36;               ///< "Rückgängig"
constexpr std::uint16_t hcStartSelect = 37;        ///< "Blockbeginn"
constexpr std::uint16_t hcHideSelect = 38;         ///< "Block entmarkieren"
constexpr std::uint16_t hcCut = 39;                ///< "Ausschneiden"
constexpr std::uint16_t hcCopy = 40;               ///< "Kopieren"
constexpr std::uint16_t hcPaste = 41;              ///< "Einfügen"
constexpr std::uint16_t hcShowClip = 42;           ///< "Clipboard zeigen"
constexpr std::uint16_t hcClear = 43;              ///< "Löschen"
constexpr std::uint16_t hcSearchMenu = 44;         ///< the menu "Suchen"
constexpr std::uint16_t hcFindDialog = 45;         ///< "Suchen..." and its dialog
constexpr std::uint16_t hcReplaceDialog = 48;      ///< "Ersetzen..." and its dialog
constexpr std::uint16_t hcSearchAgain = 51;        ///< "Nochmals suchen"
constexpr std::uint16_t hcGotoLine = 52;           ///< "Gehe zu..."
constexpr std::uint16_t hcGotoDialog = 53;         ///< its dialog
constexpr std::uint16_t hcWindowMenu = 54;         ///< the menu "Fenster"
constexpr std::uint16_t hcResize = 55;             ///< "Größe/Verschieben"
constexpr std::uint16_t hcZoom = 56;               ///< "Zoom"
constexpr std::uint16_t hcTile = 57;               ///< "Nebeneinander"
constexpr std::uint16_t hcCascade = 58;            ///< "Übereinander"
constexpr std::uint16_t hcNext = 59;               ///< "Nächstes"
constexpr std::uint16_t hcPrev = 60;               ///< "Letztes"
constexpr std::uint16_t hcClose = 61;              ///< "Schließen"
constexpr std::uint16_t hcClipboardWindow = 62;    ///< the clipboard window once it was shown
constexpr std::uint16_t hcOptionsMenu = 63;        ///< the menu "Optionen"
constexpr std::uint16_t hcPrinterSetup = 64;       ///< "Druckereinstellungen"
constexpr std::uint16_t hcPrinterSetupDialog = 66; ///< its dialog
constexpr std::uint16_t hcPrintOptions = 67;       ///< the dialog's print options
constexpr std::uint16_t hcPrinterType = 71;        ///< the dialog's printer types
constexpr std::uint16_t hcPrinterPort = 75;        ///< the dialog's port
constexpr std::uint16_t hcCalculator = 76;         ///< "Taschenrechner"
constexpr std::uint16_t hcCalendar = 77;           ///< "Kalender"
constexpr std::uint16_t hcAsciiTable = 78;         ///< "Ascii-Tabelle"
constexpr std::uint16_t hcColors = 79;             ///< "Farben einstellen..."
constexpr std::uint16_t hcColorDialog = 80;        ///< its dialog
constexpr std::uint16_t hcMouse = 81;              ///< "Mausoptionen..."
constexpr std::uint16_t hcMouseDialog = 82;        ///< its dialog

/// Every context above, for the check that each has a topic.
inline constexpr std::array HelpContexts = {
    hcEditWindow,
    hcSystemMenu,
    hcAbout,
    hcFileMenu,
    hcOpen,
    hcNew,
    hcSave,
    hcSaveAs,
    hcPrint,
    hcEncrypt,
    hcPrintDialog,
    hcEncryptDialog,
    hcFileInfo,
    hcFileInfoDialog,
    hcFileInfoResult,
    hcChDir,
    hcDosShell,
    hcQuit,
    hcOpenDialog,
    hcChDirDialog,
    hcEditMenu,
    hcUndo,
    hcStartSelect,
    hcHideSelect,
    hcCut,
    hcCopy,
    hcPaste,
    hcShowClip,
    hcClear,
    hcSearchMenu,
    hcFindDialog,
    hcReplaceDialog,
    hcSearchAgain,
    hcGotoLine,
    hcGotoDialog,
    hcWindowMenu,
    hcResize,
    hcZoom,
    hcTile,
    hcCascade,
    hcNext,
    hcPrev,
    hcClose,
    hcClipboardWindow,
    hcOptionsMenu,
    hcPrinterSetup,
    hcPrinterSetupDialog,
    hcPrintOptions,
    hcPrinterType,
    hcPrinterPort,
    hcCalculator,
    hcCalendar,
    hcAsciiTable,
    hcColors,
    hcColorDialog,
    hcMouse,
    hcMouseDialog,
};
