// The program's menu bar and status line.
#include "app/AppCommands.h"
#include "app/TEditorApp.h"
#include "editor/EditorCommands.h"
#include "platform/text/GermanText.h"
#include "platform/ui/menus/TMenuBar.h"
#include "platform/ui/menus/TStatusLine.h"

namespace {

TMenuItem Entry(std::string_view name, std::uint16_t command, std::uint16_t keyCode, std::uint16_t helpCtx,
                std::string_view keyText = {}) {
    return TMenuItem(text::Cp437Text(name), command, keyCode, helpCtx, text::Cp437Text(keyText));
}

TSubMenu Title(std::string_view name, std::uint16_t helpCtx, TMenu entries) {
    return TSubMenu(text::Cp437Text(name), helpCtx, std::move(entries));
}

} // namespace

TView* TEditorApp::InitMenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    return new TMenuBar(r,
                        TMenu{
                            Title("~≡~", 10, {Entry("~Ü~ber Velumar", cmAbout, kbNoKey, 11)}),
                            Title("~D~atei", 12,
                                  {
                                      Entry("~Ö~ffnen...", cmOpen, kbF3, 13, "F3"),
                                      Entry("~N~eu", cmNew, kbNoKey, 14),
                                      Entry("~S~peichern", cmSave, kbF2, 15, "F2"),
                                      Entry("Speichern ~a~ls...", cmSaveAs, kbNoKey, 16),
                                      Entry("D~r~ucken...", cmPrint, kbF4, 17, "F4"),
                                      Entry("~V~erschlüsseln...", cmEncrypt, kbF7, 18, "F7"),
                                      Entry("D~a~teiinformation", cmFileInfo, kbCtrlF1, 21, "Strg-F1"),
                                      newLine(),
                                      Entry("Ver~z~eichnis wechseln...", cmChDir, kbNoKey, 24),
                                      Entry("~D~OS Shell", cmDosShell, kbNoKey, 25),
                                      Entry("~E~nde", cmQuit, kbAltX, 26, "Alt-X"),
                                  }),
                            Title("~E~dit", 35,
                                  {
                                      Entry("~R~ückgängig", cmUndo, kbNoKey, 36),
                                      newLine(),
                                      // The editor's own two-key sequences; the menu binds no key for them.
                                      Entry("~B~lockbeginn", cmStartSelect, kbNoKey, 37, "Strg-KB"),
                                      Entry("Bl~o~ck entmarkieren", cmHideSelect, kbNoKey, 38, "Strg-KH"),
                                      Entry("~A~usschneiden", cmCut, kbShiftDel, 39, "Shift-Del"),
                                      Entry("~K~opieren", cmCopy, kbCtrlIns, 40, "Strg-Ins"),
                                      Entry("~E~infügen", cmPaste, kbShiftIns, 41, "Shift-Ins"),
                                      Entry("~C~lipboard zeigen", cmShowClip, kbNoKey, 42),
                                      newLine(),
                                      Entry("~L~öschen", cmClear, kbCtrlDel, 43, "Strg-Del"),
                                  }),
                            Title("~S~uchen", 44,
                                  {
                                      Entry("~S~uchen...", cmFind, kbNoKey, 45),
                                      Entry("~E~rsetzen...", cmReplace, kbNoKey, 48),
                                      Entry("~N~ochmals suchen", cmSearchAgain, kbNoKey, 51),
                                      newLine(),
                                      Entry("~G~ehe zu...", cmGotoLine, kbAltF6, 52, "Alt-F6"),
                                  }),
                            Title("~O~ptionen", 63,
                                  {
                                      Entry("~D~ruckereinstellungen", cmPrinterSetup, kbNoKey, 64),
                                      newLine(),
                                      Entry("~T~aschenrechner", cmCalculator, kbAltT, 76, "Alt-T"),
                                      Entry("~K~alender", cmCalendar, kbAltK, 77, "Alt-K"),
                                      Entry("~A~scii-Tabelle", cmAsciiTable, kbAltA, 78, "Alt-A"),
                                      Entry("~F~arben einstellen...", cmColors, kbNoKey, 79),
                                      Entry("~M~ausoptionen...", cmMouse, kbNoKey, 81),
                                  }),
                            Title("~F~enster", 54,
                                  {
                                      Entry("~G~röße/Verschieben", cmResize, kbCtrlF5, 55, "Strg-F5"),
                                      Entry("~Z~oom", cmZoom, kbF5, 56, "F5"),
                                      Entry("N~e~beneinander", cmTile, kbShiftF5, 57, "Shift-F5"),
                                      Entry("Ü~b~ereinander", cmCascade, kbAltF5, 58, "Alt-F5"),
                                      Entry("~N~ächstes", cmNext, kbF6, 59, "F6"),
                                      Entry("~L~etztes", cmPrev, kbShiftF6, 60, "Shift-F6"),
                                      Entry("~S~chließen", cmClose, kbAltF3, 61, "Alt-F3"),
                                  }),
                        });
}

TView* TEditorApp::InitStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    auto item = [](std::string_view text, std::uint16_t keyCode, std::uint16_t command) {
        return TStatusItem{text::Cp437Text(text), keyCode, command};
    };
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
