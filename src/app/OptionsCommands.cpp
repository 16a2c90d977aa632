// The accessory windows of the options menu: each use opens one more.
#include "app/TEditorApp.h"
#include "platform/ui/accessories/TAsciiChart.h"
#include "platform/ui/accessories/TCalculator.h"
#include "platform/ui/accessories/TCalendarWindow.h"
#include "platform/ui/core/TDeskTop.h"

void TEditorApp::OpenAccessory(TView* window) {
    if (ValidView(window) != nullptr) DeskTop->Insert(window);
}

void TEditorApp::Calculator() {
    OpenAccessory(new TCalculator());
}

void TEditorApp::Calendar() {
    OpenAccessory(new TCalendarWindow());
}

void TEditorApp::AsciiTable() {
    OpenAccessory(new TAsciiChart());
}
