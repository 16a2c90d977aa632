#pragma once
// The line:column indicator in the bottom frame line of an edit window, with the modified mark.
#include "platform/ui/core/TView.h"

class TIndicator : public TView {
public:
    /// A one-line indicator over bounds that stays on its window's bottom edge.
    explicit TIndicator(const TRect& bounds);

    TPoint location;       ///< the cursor's column (x) and line (y), from 0
    bool modified = false; ///< the text differs from its file

    /// Frame line (double, single while dragged), ☼ when modified, " line:column " with the
    /// colon in the eighth cell.
    void Draw() override;
    /// Active frame and frame icons: entries 2 and 3 of the window's palette.
    TPalette& GetPalette() const override;
    /// Redraws when the window starts or stops being dragged.
    void SetState(std::uint16_t aState, bool enable) override;
    /// Takes a new location and modified flag; redraws only when one of them changed.
    void SetValue(TPoint aLocation, bool aModified);
};
