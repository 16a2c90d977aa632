/*
 * Lets the user edit the application's colours. ColorGroups names the palette entries on offer,
 * and SelectColors runs the colour dialog on a copy of the palette, writes the copy back on
 * confirmation and redraws the screen.
 */
#include "tools/Colors.h"

#include <array>

#include "edit/RunDialog.h"
#include "platform/text/GermanText.h"
#include "platform/ui/core/TProgram.h"
#include "platform/ui/std/TColorDialog.h"

// Each item pairs a label with the index of the palette entry it edits, so a changed palette
// layout means changing these numbers. Indices without an item, such as 8 to 15, 23 and 30 to 32,
// are not offered. Labels are converted to CP437 for display.
std::vector<TColorGroup> ColorGroups() {
    auto group = [](std::string_view name, std::initializer_list<std::pair<std::string_view, int>> items) {
        TColorGroup g{text::Cp437Text(name), {}};
        // The indices are written as int and narrowed here; the highest in use is 61, and one
        // above 255 would wrap to another entry.
        for (const auto& [itemName, index] : items)
            g.items.push_back({text::Cp437Text(itemName), static_cast<std::uint8_t>(index)});
        return g;
    };
    return {
        // Entry 1 is the desktop's background, the one thing the name promises.
        group("Desktop", {{"Farbe", 1}}),
        group("Menüs", {{"Normal", 2},
                        {"Inaktiv", 3},
                        {"Kurztaste", 4},
                        {"Angewählt", 5},
                        {"Inaktiv angewählt", 6},
                        {"Kurztaste angewählt", 7}}),
        group("Dialoge", {{"Rahmen/Hintergrund", 33}, {"Rahmen Icons", 34},     {"Rollbalkenseite", 35},
                          {"Rollbalkenicons", 36},    {"Fester Text", 37},      {"Label normal", 38},
                          {"Label angewählt", 39},    {"Label Kurzwahl", 40},   {"Button Normal", 41},
                          {"Button voreingest.", 42}, {"Button angewählt", 43}, {"Button inaktiv", 44},
                          {"Button Kurzwahl", 45},    {"Button Schatten", 46},  {"Gruppe normal", 47},
                          {"Gruppe angewählt", 48},   {"Gruppe Kurzwahl", 49},  {"Eingabe normal", 50},
                          {"Eingabe angewählt", 51},  {"Eingabepfeil", 52},     {"History Button", 53},
                          {"History Seiten", 54},     {"History Balken", 55},   {"History Icons", 56},
                          {"Liste normal", 57},       {"Liste fokussiert", 58}, {"Liste angewählt", 59},
                          {"Liste inaktiv", 60},      {"Infofenster", 61}}),
        group("Kalender", {{"Rahmen passiv", 16},
                           {"Rahmen aktiv", 17},
                           {"Rahmenicons", 18},
                           {"Rollbalken Seite", 19},
                           {"Rollbalkenicons", 20},
                           {"Normaler Text", 21},
                           {"Heutiger Tag", 22}}),
        group("ASCII Tabelle", {{"Rahmen passiv", 24},
                                {"Rahmen aktiv", 25},
                                {"Rahmenicons", 26},
                                {"Rollbalken Seite", 27},
                                {"Rollbalkenicons", 28},
                                {"Text", 29}}),
    };
}

void SelectColors() {
    // A reference, so the assignment below changes the application's own palette rather than a
    // copy.
    TPalette& palette = TProgram::Application->GetPalette();
    // This palette gives the dialog the right number of entries; the current colours are handed
    // over as the record in RunDialog.
    auto* dialog = new TColorDialog(TPalette(std::string(static_cast<std::size_t>(palette.Size()), '\0')),
                                    ColorGroups());
    dialog->helpCtx = hcColorDialog;
    // The dialog works on this copy, which is why cancelling can simply return with the palette
    // untouched. It must be as long as the palette given to the dialog, since both describe the
    // same entries.
    std::string entries(palette.Bytes());
    if (RunDialog(dialog, entries.data()) == cmCancel) return;
    palette.Assign(entries);
    // Views already on screen show the old colours until they are drawn again.
    TProgram::Application->Redraw();
}
