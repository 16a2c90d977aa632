/*
 * Puts one message window on the desktop and takes it away again, without waiting for input. The
 * flag and the pointer change together, so showing a second window or hiding none does nothing.
 */
#include "print/MessageWindow.h"

#include <algorithm>

#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"
#include "platform/ui/dialogs/TStaticText.h"

bool MessageWindowShown = false;

namespace {
TMessageWindow* MessageWindow = nullptr;
} // namespace

TMessageWindow::TMessageWindow(const TRect& bounds, std::string_view aTitle)
    : TDialog(bounds, aTitle), ownSize_(size) {
    // Without a close box the window stays until HideMessageWindow destroys it through the kept
    // pointer.
    flags &= static_cast<std::uint8_t>(~wfClose);
}

void TMessageWindow::SizeLimits(TPoint& min, TPoint& max) {
    TDialog::SizeLimits(min, max);
    // Lowers the dialog's usual minimum to the window's own size, so a small message is not forced
    // larger.
    min.x = std::min(min.x, ownSize_.x);
    min.y = std::min(min.y, ownSize_.y);
}

void ShowMessageWindow(int width, int height, std::string_view text) {
    if (MessageWindowShown || TProgram::DeskTop == nullptr) return;
    MessageWindow = new TMessageWindow(TRect(0, 0, width, height), "");
    MessageWindow->options |= ofCenterX | ofCenterY;
    TRect inner = MessageWindow->GetExtent();
    inner.Grow(-1, -1);
    MessageWindow->Insert(new TStaticText(inner, text));
    TProgram::DeskTop->Insert(MessageWindow);
    // Brings the window to the screen now, before the caller goes on working.
    TProgram::Application->UpdateScreen();
    MessageWindowShown = true;
}

void HideMessageWindow() {
    if (!MessageWindowShown) return;
    TView::Destroy(MessageWindow);
    MessageWindow = nullptr;
    MessageWindowShown = false;
}
