#pragma once
// A framed, movable, resizable group on the desktop with a title and an optional number.
#include <string>
#include <string_view>

#include "platform/ui/core/TGroup.h"

class TFrame;
class TScrollBar;

// Window flags (TWindow::flags).
constexpr std::uint8_t wfMove = 0x01;
constexpr std::uint8_t wfGrow = 0x02;
constexpr std::uint8_t wfClose = 0x04;
constexpr std::uint8_t wfZoom = 0x08;

/// Window number of a window that shows none.
constexpr short wnNoNumber = 0;

// Window palettes (TWindow::palette).
constexpr short wpBlueWindow = 0;
constexpr short wpCyanWindow = 1;
constexpr short wpGrayWindow = 2;

/// The smallest size a window can be given by dragging or zooming.
constexpr TPoint minWinSize{16, 6};

class TWindow : public TGroup {
public:
    /// A window with a frame, a shadow, all four flags and the blue palette; title is CP437.
    TWindow(const TRect& bounds, std::string_view aTitle, short aNumber);

    std::uint8_t flags = wfMove | wfGrow | wfClose | wfZoom; ///< wf* flags
    TRect zoomRect;                                          ///< the bounds to return to when zoomed back
    short number;                                            ///< shown in the frame when 1 .. 9
    short palette = wpBlueWindow;                            ///< wpBlueWindow, wpCyanWindow or wpGrayWindow
    TFrame* frame = nullptr;                                 ///< the window's frame (a subview), or none
    std::string title;                                       ///< CP437 bytes

    /// Closes the window when Valid(cmClose) agrees (destroys it).
    virtual void Close();
    /// The title the frame shows, at most maxSize cells wide.
    virtual std::string GetTitle(int maxSize) const;
    /// The blue, cyan or gray window palette.
    TPalette& GetPalette() const override;
    /// cmClose, cmZoom, cmResize (keyboard move and resize), Tab/Shift-Tab between subviews,
    /// cmSelectWindowNum.
    void HandleEvent(TEvent& event) override;
    /// A selected window is active and enables the window commands (cmNext, cmPrev, cmClose,
    /// cmZoom, cmResize as its flags allow).
    void SetState(std::uint16_t aState, bool enable) override;
    /// At least minWinSize; at most the owner's size.
    void SizeLimits(TPoint& min, TPoint& max) override;
    /// The bounds by the grow mode, then moved back inside the owner as far as they fit.
    void CalcBounds(TRect& bounds, TPoint delta) override;
    /// Inserts a scroll bar on the right (sbVertical) or bottom edge of the frame; with
    /// sbHandleKeyboard it also takes the cursor keys.
    TScrollBar* StandardScrollBar(std::uint16_t aOptions);
    /// Fills the owner, or returns to zoomRect (moved inside the owner) when it already does.
    virtual void Zoom();
};
