/*
 * Puts a box on the desktop without running it as a dialog, so the caller's work goes on and calls
 * Show from time to time to redraw the percentage and look for Esc.
 */
#include "edit/ProgressNote.h"

#include "platform/text/GermanText.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"
#include "platform/ui/dialogs/TDialog.h"
#include "platform/ui/dialogs/TStaticText.h"

ProgressNote::ProgressNote(std::string_view title, std::string_view doing, bool stoppable)
    : doing_(doing), stoppable_(stoppable) {
    dialog_ = new TDialog(TRect(0, 0, 36, 7), title);
    dialog_->flags &= static_cast<std::uint8_t>(~wfClose);
    dialog_->options |= ofCentered;
    text_ = new TStaticText(TRect(1, 2, 35, 5), "");
    dialog_->Insert(text_);
    TProgram::DeskTop->Insert(dialog_);
}

ProgressNote::~ProgressNote() {
    TView::Destroy(dialog_);
}

bool ProgressNote::Show(int percent) {
    if (percent != shown_) {
        shown_ = percent;
        text_->text = "\x03" + doing_ + std::to_string(percent) + " %";
        // The literal is split before Esc because a hex escape takes in every hex digit that
        // follows: \x03E would become one character.
        if (stoppable_)
            text_->text += "\r\r\x03"
                           "Esc bricht ab.";
        text_->DrawView();
    }
    TProgram::Application->UpdateScreen();
    if (!stoppable_) return true;
    // Empties the queue without waiting, so an Esc behind other keys is found in the same call.
    for (TEvent event;;) {
        TProgram::Application->Events().GetEvent(event, 0);
        if (event.what == evNothing) break;
        if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) stopped_ = true;
        if ((event.what & (evKeyDown | evMouse)) == 0) TProgram::Application->PutEvent(event);
    }
    return !stopped_;
}
