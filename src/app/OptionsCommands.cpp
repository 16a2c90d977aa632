// The options menu's own commands: the accessory windows (each use opens one more) and the mouse options.
#include "app/AppCommands.h"
#include "app/TEditorApp.h"
#include "edit/HelpContexts.h"
#include "edit/RunDialog.h"
#include "platform/ui/accessories/TAsciiChart.h"
#include "platform/ui/accessories/TCalculator.h"
#include "platform/ui/accessories/TCalendarWindow.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/std/TMouseDialog.h"

void TEditorApp::OpenAccessory(TView* window, std::uint16_t context) {
    // F1 in the window shows the topic of the menu entry that opened it.
    window->helpCtx = context;
    if (ValidView(window) != nullptr) DeskTop->Insert(window);
}

void TEditorApp::Calculator() {
    OpenAccessory(new TCalculator(), hcCalculator);
}

void TEditorApp::Calendar() {
    OpenAccessory(new TCalendarWindow(), hcCalendar);
}

void TEditorApp::AsciiTable() {
    OpenAccessory(new TAsciiChart(), hcAsciiTable);
}

void TEditorApp::MouseOptions() {
    auto* dialog = new TMouseDialog();
    dialog->helpCtx = hcMouseDialog;
    // The record's bit 0 is the swapped-buttons flag; a cancelled dialog leaves it as it was.
    std::uint16_t swapped = TEventQueue::MouseReverse ? 1 : 0;
    RunDialog(dialog, &swapped);
    TEventQueue::MouseReverse = (swapped & 1) != 0;
}
