#pragma once
// Groups of items with marks that share one 16-bit value: check boxes (one bit per item) and
// radio buttons (the index of the marked item).
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/core/TView.h"

/// Cluster: normal text, selected text, normal shortcut, selected shortcut, disabled text.
inline constexpr std::string_view cpCluster{"\x10\x11\x12\x12\x1F", 5};

class TCluster : public TView {
public:
    /// A cluster over bounds with CP437 ~hot~ item texts, laid out in columns of size.y rows.
    TCluster(const TRect& bounds, std::initializer_list<std::string_view> aStrings);

    std::uint16_t value = 0;          ///< the cluster's value, the data slice
    int sel = 0;                      ///< the item with the cursor
    std::vector<std::string> strings; ///< item texts, CP437

    /// cpCluster.
    TPalette& GetPalette() const override;
    /// Arrows move between items, Space presses the current one, hot letters move and press,
    /// a click presses the item under the mouse.
    void HandleEvent(TEvent& event) override;
    /// Redraws when selected or deselected.
    void SetState(std::uint16_t aState, bool enable) override;
    /// The 16-bit value.
    std::size_t DataSize() override;
    /// Writes value.
    void GetData(void* rec) override;
    /// Takes value.
    void SetData(const void* rec) override;

    /// True when item is marked.
    virtual bool Mark(int item) = 0;
    /// Called when the user presses item (Space, hot letter, click).
    virtual void Press(int item) = 0;
    /// Called when the cursor moves to item.
    virtual void MovedTo(int item);

protected:
    /// Draws every item as icon (5 cells, the mark at its third) followed by the text.
    void DrawBox(std::string_view icon, std::uint8_t marker);
    /// Screen column of item's icon.
    int Column(int item) const;
    /// Row of item.
    int Row(int item) const;
    /// The item at a point in view coordinates, or -1.
    int FindSel(TPoint p) const;

private:
    void MoveSel(int item);
};

class TCheckBoxes : public TCluster {
public:
    using TCluster::TCluster;
    /// " [ ] " with X for a set bit.
    void Draw() override;
    /// Bit item of value is set.
    bool Mark(int item) override;
    /// Flips bit item of value and nothing else.
    void Press(int item) override;
};

class TRadioButtons : public TCluster {
public:
    using TCluster::TCluster;
    /// " ( ) " with • for the marked item.
    void Draw() override;
    /// item is the value.
    bool Mark(int item) override;
    /// Makes item the value.
    void Press(int item) override;
    /// Moving the cursor marks the item.
    void MovedTo(int item) override;
    /// Takes value; the cursor goes to the marked item (the first when none is marked).
    void SetData(const void* rec) override;
};
