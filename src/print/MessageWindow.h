#pragma once
// The small window that tells the user what the program is doing while it works, such as
// "Drucke Datei..." during a print job.
#include <string_view>

#include "platform/ui/dialogs/TDialog.h"

/// A dialog without a close box that tells the user what the program is doing; it can still be moved.
class TMessageWindow : public TDialog {
public:
    /// A message window over bounds with a CP437 title.
    TMessageWindow(const TRect& bounds, std::string_view aTitle);
    /// A window's limits, except that its own size, smaller than a window's least, stays allowed: a
    /// resized screen leaves it as it is.
    void SizeLimits(TPoint& min, TPoint& max) override;

private:
    TPoint ownSize_;
};

/// True while the one message window stands on the desktop.
extern bool MessageWindowShown;

/// Puts a message window of width x height with text (CP437, CR line breaks, 03h centring marks)
/// in the middle of the desktop and shows it at once; does nothing while one is shown.
void ShowMessageWindow(int width, int height, std::string_view text);

/// Removes the message window, if one is shown.
void HideMessageWindow();
