#pragma once
// The desktop: the background pattern and the windows over it; tiles and cascades them.
#include "platform/ui/core/TGroup.h"

/// The desktop's background, filled with one pattern character.
class TBackground : public TView {
public:
    /// A background of pattern (a CP437 byte).
    TBackground(const TRect& bounds, std::uint8_t aPattern);

    std::uint8_t pattern; ///< the fill character

    /// Fills the view with the pattern in colour 1.
    void Draw() override;
    /// cpBackground: application entry 1.
    TPalette& GetPalette() const override;
};

/// The default desktop pattern ░.
constexpr std::uint8_t defaultBkgrnd = 0xB0;

class TDeskTop : public TGroup {
public:
    /// A desktop over bounds with a background of defaultBkgrnd.
    explicit TDeskTop(const TRect& bounds);

    TBackground* background = nullptr; ///< the backmost subview
    bool tileColumnsFirst = false;     ///< tile into columns before rows

    /// Offsets each visible tileable window by one cell within r, the frontmost furthest;
    /// when r is too small for the number of windows nothing changes (TileError).
    void Cascade(const TRect& r);
    /// Splits r into a grid of columns and rows for the visible tileable windows;
    /// when r is too small for the number of windows nothing changes (TileError).
    void Tile(const TRect& r);
    /// Called when Tile or Cascade found the area too small; does nothing by default.
    virtual void TileError();
    /// cmNext (to the window behind) and cmPrev (current window to the back).
    void HandleEvent(TEvent& event) override;
};
