#pragma once
// A small application with a menu bar and a status line built from tables, recording the
// commands that reach it, on the shared test application.
#include "platform/text/GermanText.h"
#include <string_view>
#include <vector>

#include "platform/ui/menus/TMenuBar.h"
#include "platform/ui/menus/TStatusLine.h"
#include "support/ui/TestApp.h"

namespace menu_test {

constexpr std::uint16_t cmOpen = 100, cmNew = 101, cmChDir = 102, cmAbout = 106, cmSave = 80;
constexpr std::uint16_t cmContextHelp = 111, cmEncrypt = 114;

// One row of the menu table: the sub-menu it belongs to (or a title when menu is -1).
struct MenuRow {
    int menu;
    const char* label; // UTF-8; nullptr for a separator
    std::uint16_t command;
    std::uint16_t keyCode;
    std::uint16_t helpCtx;
    const char* keyText;
};

// Titles are rows with menu -1, numbered from 0 in order.
inline const std::vector<MenuRow>& MenuTable() {
    static const std::vector<MenuRow> rows = {
        {-1, "~≡~", 0, 0, 10, ""},
        {-1, "~D~atei", 0, 0, 12, ""},
        {-1, "~E~dit", 0, 0, 35, ""},
        {-1, "~F~enster", 0, 0, 54, ""},
        {0, "~Ü~ber Velumar", cmAbout, kbNoKey, 11, ""},
        {1, "~Ö~ffnen...", cmOpen, kbF3, 13, "F3"},
        {1, "~N~eu", cmNew, kbNoKey, 14, ""},
        {1, "~S~peichern", cmSave, kbF2, 15, "F2"},
        {1, nullptr, 0, 0, 0, ""},
        {1, "Ver~z~eichnis wechseln...", cmChDir, kbNoKey, 24, ""},
        {2, "~R~ückgängig", cmUndo, kbNoKey, 36, ""},
        {2, nullptr, 0, 0, 0, ""},
        {2, "~A~usschneiden", cmCut, kbShiftDel, 39, "Shift-Del"},
        {2, "~K~opieren", cmCopy, kbCtrlIns, 40, "Strg-Ins"},
        {3, "~Z~oom", cmZoom, kbF5, 56, "F5"},
        {3, "~N~ächstes", cmNext, kbF6, 59, "F6"},
        {3, "~S~chließen", cmClose, kbAltF3, 61, "Alt-F3"},
    };
    return rows;
}

// The tree built from the table the way a program builds it from its own tables.
inline TMenu MenuFromTable() {
    std::vector<TMenu> subMenus;
    std::vector<const MenuRow*> titles;
    for (const MenuRow& row : MenuTable())
        if (row.menu < 0) {
            titles.push_back(&row);
            subMenus.emplace_back();
        }
    for (const MenuRow& row : MenuTable()) {
        if (row.menu < 0) continue;
        TMenu& sub = subMenus[static_cast<std::size_t>(row.menu)];
        if (row.label == nullptr)
            sub.Add(newLine());
        else
            sub.Add(
                TMenuItem(text::Cp437Text(row.label), row.command, row.keyCode, row.helpCtx, row.keyText));
    }
    TMenu menu;
    for (std::size_t i = 0; i < titles.size(); ++i)
        menu.Add(TSubMenu(text::Cp437Text(titles[i]->label), titles[i]->helpCtx, std::move(subMenus[i])));
    return menu;
}

inline std::vector<TStatusDef> StatusDefs() {
    return {TStatusDef{0,
                       0xFFFF,
                       {
                           {text::Cp437Text("~F1~ Hilfe"), kbF1, cmContextHelp},
                           {text::Cp437Text("~F2~ Speichern"), kbF2, cmSave},
                           {text::Cp437Text("~F10~ Menü"), kbF10, cmMenu},
                           {"", kbF7, cmEncrypt},
                           {"", kbF5, cmZoom},
                       }}};
}

class MenuApp : public TApplication {
public:
    explicit MenuApp(term::Terminal& terminal, std::vector<TStatusDef> defs = StatusDefs())
        : TApplication(terminal), defs_(std::move(defs)) {}
    TView* InitMenuBar(TRect r) override {
        r.b.y = r.a.y + 1;
        return new TMenuBar(r, MenuFromTable());
    }
    TView* InitStatusLine(TRect r) override {
        r.a.y = r.b.y - 1;
        return new TStatusLine(r, defs_);
    }
    void HandleEvent(TEvent& event) override {
        TApplication::HandleEvent(event);
        if (event.what == evCommand) {
            commands.push_back(event.message.command);
            ClearEvent(event);
        }
    }
    std::vector<std::uint16_t> commands; ///< every command no view took, in order

private:
    std::vector<TStatusDef> defs_;
};

struct MenuFixture : ui_testing::TestApp<MenuApp> {
    explicit MenuFixture(int width = 50, int height = 12, std::vector<TStatusDef> defs = StatusDefs())
        : TestApp(width, height, term::ColorMode::Color, std::move(defs)) {}

    TMenuBar& Bar() { return *static_cast<TMenuBar*>(TProgram::MenuBar); }
    TStatusLine& Status() { return *static_cast<TStatusLine*>(TProgram::StatusLine); }
};

} // namespace menu_test
