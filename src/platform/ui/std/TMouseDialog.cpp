/*
 * Sets the double-click interval with a slider whose every change goes straight into
 * TEventQueue::DoubleDelay, so the tester field can be tried with the new value while the dialog
 * is still open. Since the shared value is already changed by then, the constructor keeps the old
 * one in oldDelay_ for cancelling, and confirming has nothing left to store.
 */
#include "platform/ui/std/TMouseDialog.h"

#include "platform/ui/core/TEventQueue.h"
#include "platform/ui/dialogs/TButton.h"
#include "platform/ui/dialogs/TCluster.h"
#include "platform/ui/dialogs/TLabel.h"

TClickTester::TClickTester(const TRect& bounds, std::string_view aText) : TStaticText(bounds, aText) {}

TPalette& TClickTester::GetPalette() const {
    static TPalette palette(cpClickTester);
    return palette;
}

void TClickTester::Draw() {
    auto color = static_cast<std::uint8_t>(GetColor(clicked ? 2 : 1) & 0xFF);
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    b.MoveStr(0, text, color);
    WriteLine(0, 0, size.x, 1, b);
}

void TClickTester::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    if (event.what == evMouseDown) {
        if (event.mouse.eventFlags & meDoubleClick) {
            clicked = !clicked;
            DrawView();
        }
        // Single clicks are used up as well, so a press on the tester goes no further.
        ClearEvent(event);
    }
}

TMouseControl::TMouseControl(const TRect& bounds) : TScrollBar(bounds) {
    // Lets the slider take the focus in the dialog, and with it the keyboard.
    options |= ofSelectable;
}

TMouseDialog::TMouseDialog()
    : TDialog(TRect(0, 0, 40, 12), "Mausoptionen"), oldDelay_(TEventQueue::DoubleDelay) {
    options |= ofCentered;
    mouseControl = new TMouseControl(TRect(3, 4, 38, 5));
    // The range from 1 to 20 also makes the later cast of the value to 16 bits lossless.
    mouseControl->SetParams(TEventQueue::DoubleDelay, 1, 20, 20, 1);
    Insert(mouseControl);
    Insert(new TLabel(TRect(2, 2, 36, 3), "~M~aus Doppelklickgeschwindigkeit", mouseControl));
    Insert(new TClickTester(TRect(3, 3, 38, 4), "Schnell        Mittel       Langsam"));
    Insert(new TCheckBoxes(TRect(3, 6, 37, 7), {"Maus~t~asten vertauschen"}));
    Insert(new TButton(TRect(9, 9, 19, 11), "O~K~", cmOK, bfDefault));
    Insert(new TButton(TRect(21, 9, 31, 11), "Abbruch", cmCancel, bfNormal));
    SelectNext(false);
}

void TMouseDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    // Comparing infoPtr with the slider leaves the broadcasts of other scroll bars alone.
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
        event.message.infoPtr == mouseControl) {
        TEventQueue::DoubleDelay = static_cast<std::uint16_t>(mouseControl->value);
        ClearEvent(event);
    }
}

bool TMouseDialog::Valid(std::uint16_t command) {
    // Restored before the base class is asked, so the old interval is back whatever it answers.
    if (command == cmCancel) TEventQueue::DoubleDelay = oldDelay_;
    return TDialog::Valid(command);
}
