#pragma once
// A horizontal or vertical scroll bar with arrows, page areas and a thumb.
#include "platform/ui/core/TView.h"

// Parts of a scroll bar, as ScrollStep takes them.
constexpr int sbLeftArrow = 0;
constexpr int sbRightArrow = 1;
constexpr int sbPageLeft = 2;
constexpr int sbPageRight = 3;
constexpr int sbUpArrow = 4;
constexpr int sbDownArrow = 5;
constexpr int sbPageUp = 6;
constexpr int sbPageDown = 7;
constexpr int sbIndicator = 8;

// Options of TWindow::StandardScrollBar.
constexpr std::uint16_t sbHorizontal = 0x0000;
constexpr std::uint16_t sbVertical = 0x0001;
constexpr std::uint16_t sbHandleKeyboard = 0x0002;

class TScrollBar : public TView {
public:
    /// Vertical when bounds is one column wide, horizontal otherwise.
    explicit TScrollBar(const TRect& bounds);

    int value = 0;  ///< current value, minVal .. maxVal
    int minVal = 0; ///< smallest value
    int maxVal = 0; ///< largest value
    int pgStep = 1; ///< change for a click in a page area
    int arStep = 1; ///< change for a click on an arrow and per wheel notch

    /// Arrows, page area and the thumb at the value's position.
    void Draw() override;
    /// cpScrollBar: page area, arrows, thumb.
    TPalette& GetPalette() const override;
    /// Arrows and page areas repeat while the button is held, the thumb follows a drag, the
    /// wheel steps by three arrow steps; with ofPostProcess also the cursor keys.
    void HandleEvent(TEvent& event) override;
    /// Broadcasts cmScrollBarChanged to the owner; called whenever the value changes.
    virtual void ScrollDraw();
    /// The change of value for a part (sbLeftArrow .. sbPageDown).
    virtual int ScrollStep(int part);
    /// Sets all values at once (clamped), redraws and broadcasts when the value changed.
    void SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
    /// Sets the range, keeping the value inside it.
    void SetRange(int aMin, int aMax);
    /// Sets the page and arrow steps.
    void SetStep(int aPgStep, int aArStep);
    /// Sets the value (clamped to the range).
    void SetValue(int aValue);

private:
    void DrawPos(int pos);
    int GetPos() const;
    int GetSize() const;
    int GetPartCode(TPoint mouse, int pos, int last) const;
    /// A press: an arrow or page area repeats while held, the indicator is dragged.
    void PressAt(TEvent& event);
    void DragIndicator(TEvent& event);
    /// Scrolls for a key of the bar's direction; false for any other key.
    bool ScrollByKey(std::uint16_t key);

    std::uint8_t chars_[5]; ///< arrow back, arrow forward, page, thumb, empty range
};
