// The program's menu bar and status line.
#include "app/AppCommands.h"
#include "app/TEditorApp.h"
#include "edit/HelpContexts.h"
#include "editor/EditorCommands.h"
#include "platform/text/GermanText.h"
#include "platform/ui/menus/TMenuBar.h"
#include "platform/ui/menus/TStatusLine.h"

namespace {

// Builds one menu entry. The key code is what gets bound and the key text is what is shown beside
// the name. Nothing here checks that they agree, so change both together. A text can stand without
// a key, as Strg-KB does.
TMenuItem Entry(std::string_view name, std::uint16_t command, std::uint16_t keyCode, std::uint16_t helpCtx,
                std::string_view keyText = {}) {
    // Both texts are converted to code page 437, where an umlaut is one byte; in UTF-8 it would
    // take two.
    return TMenuItem(text::Cp437Text(name), command, keyCode, helpCtx, text::Cp437Text(keyText));
}

// Builds one drop-down menu under its title. The help context given here belongs to the title
// itself; the entries bring their own.
TSubMenu Title(std::string_view name, std::uint16_t helpCtx, TMenu entries) {
    // The parameter is this function's own copy and is not used again, so the list can be moved
    // on.
    return TSubMenu(text::Cp437Text(name), helpCtx, std::move(entries));
}

} // namespace

// Builds the menu bar in the top row of r. F2 to F7, Alt-F3 and Strg-F5 are bound here and again
// in InitStatusLine, to the same commands, so a key given to another command has to be changed in
// both tables.
TView* TEditorApp::InitMenuBar(TRect r) {
    // r is a copy, so the caller's rectangle stays as it was. The lower edge is exclusive: with
    // a.y = 0 and b.y = 25 it becomes 1, which leaves row 0 at full width.
    r.b.y = r.a.y + 1;
    return new TMenuBar(
        r, TMenu{
               Title("~≡~", hcSystemMenu, {Entry("~Ü~ber Velumar", cmAbout, kbNoKey, hcAbout)}),
               Title("~D~atei", hcFileMenu,
                     {
                         Entry("~Ö~ffnen...", cmOpen, kbF3, hcOpen, "F3"),
                         Entry("~N~eu", cmNew, kbNoKey, hcNew),
                         Entry("~S~peichern", cmSave, kbF2, hcSave, "F2"),
                         Entry("Speichern ~a~ls...", cmSaveAs, kbNoKey, hcSaveAs),
                         Entry("D~r~ucken...", cmPrint, kbF4, hcPrint, "F4"),
                         Entry("~V~erschlüsseln...", cmEncrypt, kbF7, hcEncrypt, "F7"),
                         Entry("D~a~teiinformation", cmFileInfo, kbCtrlF1, hcFileInfo, "Strg-F1"),
                         newLine(),
                         Entry("Ver~z~eichnis wechseln...", cmChDir, kbNoKey, hcChDir),
                         Entry("~D~OS Shell", cmDosShell, kbNoKey, hcDosShell),
                         Entry("~E~nde", cmQuit, kbAltX, hcQuit, "Alt-X"),
                     }),
               Title("~E~dit", hcEditMenu,
                     {
                         Entry("~R~ückgängig", cmUndo, kbNoKey, hcUndo),
                         newLine(),
                         // The editor's own two-key sequences; the menu binds no key for them.
                         Entry("~B~lockbeginn", cmStartSelect, kbNoKey, hcStartSelect, "Strg-KB"),
                         Entry("Bl~o~ck entmarkieren", cmHideSelect, kbNoKey, hcHideSelect, "Strg-KH"),
                         Entry("~A~usschneiden", cmCut, kbShiftDel, hcCut, "Shift-Del"),
                         Entry("~K~opieren", cmCopy, kbCtrlIns, hcCopy, "Strg-Ins"),
                         Entry("~E~infügen", cmPaste, kbShiftIns, hcPaste, "Shift-Ins"),
                         Entry("~C~lipboard zeigen", cmShowClip, kbNoKey, hcShowClip),
                         newLine(),
                         Entry("~L~öschen", cmClear, kbCtrlDel, hcClear, "Strg-Del"),
                     }),
               Title("~S~uchen", hcSearchMenu,
                     {
                         Entry("~S~uchen...", cmFind, kbNoKey, hcFindDialog),
                         Entry("~E~rsetzen...", cmReplace, kbNoKey, hcReplaceDialog),
                         Entry("~N~ochmals suchen", cmSearchAgain, kbNoKey, hcSearchAgain),
                         newLine(),
                         Entry("~G~ehe zu...", cmGotoLine, kbAltF6, hcGotoLine, "Alt-F6"),
                     }),
               Title("~O~ptionen", hcOptionsMenu,
                     {
                         Entry("~D~ruckereinstellungen", cmPrinterSetup, kbNoKey, hcPrinterSetup),
                         newLine(),
                         Entry("~T~aschenrechner", cmCalculator, kbAltT, hcCalculator, "Alt-T"),
                         Entry("~K~alender", cmCalendar, kbAltK, hcCalendar, "Alt-K"),
                         Entry("~A~scii-Tabelle", cmAsciiTable, kbAltA, hcAsciiTable, "Alt-A"),
                         Entry("~F~arben einstellen...", cmColors, kbNoKey, hcColors),
                         Entry("~M~ausoptionen...", cmMouse, kbNoKey, hcMouse),
                         newLine(),
                         Entry("~U~mbruch", cmWrapLines, kbNoKey, hcWrapLines, "Strg-QW"),
                     }),
               Title("~F~enster", hcWindowMenu,
                     {
                         Entry("~G~röße/Verschieben", cmResize, kbCtrlF5, hcResize, "Strg-F5"),
                         Entry("~Z~oom", cmZoom, kbF5, hcZoom, "F5"),
                         Entry("N~e~beneinander", cmTile, kbShiftF5, hcTile, "Shift-F5"),
                         Entry("Ü~b~ereinander", cmCascade, kbAltF5, hcCascade, "Alt-F5"),
                         Entry("~N~ächstes", cmNext, kbF6, hcNext, "F6"),
                         Entry("~L~etztes", cmPrev, kbShiftF6, hcPrev, "Shift-F6"),
                         Entry("~S~chließen", cmClose, kbAltF3, hcClose, "Alt-F3"),
                     }),
           });
}

// Builds the status line in the bottom row of r. It binds keys as well as showing them: F1 and F10
// stand in no menu entry, so dropping their items here would remove them from both tables.
TView* TEditorApp::InitStatusLine(TRect r) {
    // Here the upper edge moves: b.y = 25 gives a.y = 24, the last row.
    r.a.y = r.b.y - 1;
    // Takes the key before the command, the other way round from Entry. Both are 16-bit numbers,
    // so swapped arguments would compile and bind the wrong thing.
    auto item = [](std::string_view text, std::uint16_t keyCode, std::uint16_t command) {
        return TStatusItem{text::Cp437Text(text), keyCode, command};
    };
    // One definition spans help contexts 0 to 0xFFFF, the full 16-bit range, so the same items
    // apply whichever context is current. If the range were split, the items without text would
    // have to be repeated in each part.
    return new TStatusLine(r, {TStatusDef{0,
                                          0xFFFF,
                                          {
                                              item("~F1~ Hilfe", kbF1, cmContextHelp),
                                              item("~F2~ Speichern", kbF2, cmSave),
                                              item("~F3~ Öffnen", kbF3, cmOpen),
                                              item("~Alt-F3~ Schließen", kbAltF3, cmClose),
                                              item("~F4~ Drucken", kbF4, cmPrint),
                                              item("~F10~ Menü", kbF10, cmMenu),
                                              // Bound without being shown.
                                              item("", kbF7, cmEncrypt),
                                              item("", kbF5, cmZoom),
                                              item("", kbCtrlF5, cmResize),
                                              item("", kbF6, cmNext),
                                          }}});
}
