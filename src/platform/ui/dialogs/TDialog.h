#pragma once
// A modal window of controls: gray palette, movable and closable, Esc cancels, Enter presses
// the default button.
#include <string_view>

#include "platform/ui/core/TWindow.h"

// Broadcasts among a dialog's controls.
/// The dialog is about to close with a command that keeps its contents: history lists record.
constexpr std::uint16_t cmRecordHistory = 60;
/// A focused button takes over the role of the default button (infoPtr: the button).
constexpr std::uint16_t cmGrabDefault = 61;
/// The focused button gives the role back to the default button (infoPtr: the button).
constexpr std::uint16_t cmReleaseDefault = 62;

class TDialog : public TWindow {
public:
    /// A dialog over bounds with a CP437 title; wfMove | wfClose, no number, no zoom.
    TDialog(const TRect& bounds, std::string_view aTitle);

    /// cpGrayDialog: 32 entries mapped to application entries 32 to 63.
    TPalette& GetPalette() const override;
    /// Esc sends cmCancel, Enter broadcasts cmDefault; cmOK, cmCancel, cmYes and cmNo end the
    /// modal loop.
    void HandleEvent(TEvent& event) override;
    /// Cancelling is always allowed; other commands ask the controls.
    bool Valid(std::uint16_t command) override;
    /// Ends the modal loop; any command but cmCancel first lets the history lists record.
    void EndModal(std::uint16_t command) override;
    /// A dialog keeps the size and place it was given (or moved to): an owner too small for it
    /// only moves it in, title first, and once there is room again it is back where it was.
    void CalcBounds(TRect& bounds, TPoint delta) override;

private:
    TRect home_;   ///< where the dialog was made or last put
    TRect fitted_; ///< where CalcBounds last put it
};
