#pragma once
// The border of a window: its lines, title, number, close and zoom icons; moves and
// resizes the window by mouse.
#include "platform/ui/core/TView.h"

class TFrame : public TView {
public:
    /// A frame covering bounds (normally the window's extent).
    explicit TFrame(const TRect& bounds);

    /// Double lines when the window is active, single lines when not or while dragged; the title
    /// centred on the top line, [■] at the left with wfClose, [↑] or [↕] at the right with wfZoom.
    void Draw() override;
    /// cpFrame: passive frame, passive title, active frame, active title, icons.
    TPalette& GetPalette() const override;
    /// Close and zoom icons, dragging by the top line, resizing by the bottom-right corner.
    void HandleEvent(TEvent& event) override;
    /// Redraws when the window becomes active or passive, or starts or stops being dragged.
    void SetState(std::uint16_t aState, bool enable) override;
};
