/*
 * Turns keys and commands into the end of a modal loop. Esc and Enter are put back as new events,
 * so they take the same path as a pressed button, and EndModal broadcasts cmRecordHistory before
 * closing unless the dialog is cancelled.
 */
#include "platform/ui/dialogs/TDialog.h"

TDialog::TDialog(const TRect& bounds, std::string_view aTitle) : TWindow(bounds, aTitle, wnNoNumber) {
    growMode = 0;
    flags = wfMove | wfClose;
    palette = wpGrayWindow;
}

TPalette& TDialog::GetPalette() const {
    static TPalette gray(cpGrayDialog);
    return gray;
}

void TDialog::HandleEvent(TEvent& event) {
    // The base class goes first, so a key that a control has taken and cleared does not close the
    // dialog.
    TWindow::HandleEvent(event);
    switch (event.what) {
    case evKeyDown:
        if (event.keyDown.keyCode == kbEsc) {
            TEvent cancel;
            cancel.what = evCommand;
            cancel.message.command = cmCancel;
            PutEvent(cancel);
            ClearEvent(event);
        } else if (event.keyDown.keyCode == kbEnter) {
            TEvent press;
            press.what = evBroadcast;
            press.message.command = cmDefault;
            PutEvent(press);
            ClearEvent(event);
        }
        break;
    case evCommand:
        switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
            if (GetState(sfModal)) {
                EndModal(event.message.command);
                ClearEvent(event);
            }
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

bool TDialog::Valid(std::uint16_t command) {
    return command == cmCancel || TGroup::Valid(command);
}

void TDialog::EndModal(std::uint16_t command) {
    if (GetState(sfModal) && command != cmCancel) Message(this, evBroadcast, cmRecordHistory, nullptr);
    TWindow::EndModal(command);
}

// A dialog 40 wide at column 30 moves to 20 in an owner 60 wide. Its bounds then equal fitted_, so
// home_ stays at 30 for when the owner widens.
void TDialog::CalcBounds(TRect& bounds, TPoint) {
    // Moved or resized since the last fit: that is its place now.
    if (GetBounds() != fitted_) home_ = GetBounds();
    bounds = home_;
    if (owner) bounds.MoveInside(owner->GetExtent());
    fitted_ = bounds;
}
