#pragma once
// The parts of the colour dialog: the lists of colour groups and their items, the foreground and
// background selectors, the monochrome attribute choice and the sample of the edited attribute.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/dialogs/TCluster.h"
#include "platform/ui/dialogs/TListViewer.h"

/// One thing the user can colour: its name (CP437) and the application palette entry it edits.
struct TColorItem {
    std::string name;
    std::uint8_t index = 0;
};

/// A named group of colour items, shown together in the item list.
struct TColorGroup {
    std::string name;
    std::vector<TColorItem> items;
};

// Broadcasts among the parts of the colour dialog (infoPtr carries the number).
/// The group list focused another group (infoPtr: its position in the list).
constexpr std::uint16_t cmColorGroupFocused = 1020;
/// The item list focused another item (infoPtr: its palette entry).
constexpr std::uint16_t cmColorIndexChanged = 1021;
/// The foreground selector chose a colour (infoPtr: 0 .. 15).
constexpr std::uint16_t cmColorForegroundChanged = 1022;
/// The background selector chose a colour (infoPtr: 0 .. 7).
constexpr std::uint16_t cmColorBackgroundChanged = 1023;
/// The monochrome choice chose an attribute (infoPtr: the attribute byte).
constexpr std::uint16_t cmColorAttributeChanged = 1024;

/// The list of colour groups; focusing a group tells the owner.
class TColorGroupList : public TListViewer {
public:
    /// A list over bounds showing the names of groups (kept by the caller).
    TColorGroupList(const TRect& bounds, TScrollBar* aScrollBar, const std::vector<TColorGroup>& aGroups);

    /// The name of the group.
    std::string GetText(int item, int maxLen) override;
    /// Focuses the group and broadcasts cmColorGroupFocused to the owner.
    void FocusItem(int item) override;

private:
    const std::vector<TColorGroup>& groups_;
};

/// The list of the items of one group; focusing an item tells the owner its palette entry.
class TColorItemList : public TListViewer {
public:
    /// An empty list over bounds; SetGroup fills it.
    TColorItemList(const TRect& bounds, TScrollBar* aScrollBar);

    /// Shows the items of group (kept by the caller) with item focused, without telling the owner.
    void SetGroup(const TColorGroup* group, int item);
    /// The group shown, or none.
    const TColorGroup* Group() const { return group_; }
    /// The name of the item.
    std::string GetText(int item, int maxLen) override;
    /// Focuses the item and broadcasts cmColorIndexChanged with its palette entry to the owner.
    void FocusItem(int item) override;

private:
    const TColorGroup* group_ = nullptr;
};

/// Which nibble of the attribute a colour selector chooses.
enum class TColorSelectorKind { Foreground, Background };

/// A grid of colour fields four wide: 16 foreground colours or 8 background colours.
class TColorSelector : public TView {
public:
    /// A selector over bounds (12 columns, 4 rows for the foreground, 2 for the background).
    TColorSelector(const TRect& bounds, TColorSelectorKind aKind);

    TColorSelectorKind kind; ///< foreground or background
    std::uint8_t color = 0;  ///< the chosen colour

    /// Three cells per colour, the chosen one marked.
    void Draw() override;
    /// Arrow keys move through the fields (wrapping), a click or drag chooses the field under the
    /// mouse; each change is broadcast to the owner.
    void HandleEvent(TEvent& event) override;
    /// Shows the colour without telling the owner.
    void SetColor(std::uint8_t aColor);
    /// Number of colours offered (16 or 8).
    int Count() const;

private:
    void Choose(int aColor);
};

/// The monochrome attributes the monochrome choice offers, in its order.
inline constexpr std::uint8_t monoAttributes[] = {0x07, 0x0F, 0x01, 0x70};

/// Radio buttons "Normal", "Hervorgehoben", "Unterstrichen", "Invers" for a monochrome screen.
class TMonoSelector : public TRadioButtons {
public:
    /// The choice over bounds (four rows).
    explicit TMonoSelector(const TRect& bounds);

    /// Marks the button of attr, none when it is not one of the four; the owner is not told.
    void SetAttribute(std::uint8_t attr);
    /// Marks the item and broadcasts its attribute to the owner.
    void Press(int item) override;
    /// Moving the cursor marks the item and broadcasts its attribute.
    void MovedTo(int item) override;
};

/// The sample "Text " repeated over the whole view in the edited attribute.
class TColorDisplay : public TView {
public:
    /// A sample over bounds with a CP437 text.
    TColorDisplay(const TRect& bounds, std::string aText);

    std::string text;       ///< the sample, repeated
    std::uint8_t color = 0; ///< the attribute shown, used as it is (not mapped)

    /// The text repeated row by row in color.
    void Draw() override;
    /// Shows another attribute.
    void SetColor(std::uint8_t aColor);
};
