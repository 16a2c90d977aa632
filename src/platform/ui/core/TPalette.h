#pragma once
// Palettes: byte strings that map a view's colour indices to its owner's, up to attributes.
#include <cstdint>
#include <string_view>
#include <vector>

/// A palette of entries numbered from 1; an empty palette passes indices through unchanged.
class TPalette {
public:
    TPalette() = default;
    /// A palette of the given entry bytes, entry 1 first.
    explicit TPalette(std::string_view entries);

    /// Number of entries.
    int Size() const { return static_cast<int>(entries_.size()); }
    /// Entry index (1 .. Size()).
    std::uint8_t& operator[](int index) { return entries_[static_cast<std::size_t>(index - 1)]; }
    /// Entry index (1 .. Size()).
    std::uint8_t operator[](int index) const { return entries_[static_cast<std::size_t>(index - 1)]; }
    /// Replaces every entry.
    void Assign(std::string_view entries);
    /// The entries as bytes, entry 1 first.
    std::string_view Bytes() const;
    /// Same entries.
    bool operator==(const TPalette&) const = default;

private:
    std::vector<std::uint8_t> entries_;
};

/// Low byte: normal attribute, high byte: highlighted attribute (for ~hot~ text).
using TAttrPair = std::uint16_t;

/// Attribute used when a colour index cannot be mapped.
constexpr std::uint8_t errorAttr = 0xCF;

// Application palette selection (TProgram::AppPalette).
constexpr int apColor = 0;
constexpr int apBlackWhite = 1;
constexpr int apMonochrome = 2;

// The framework's standard application palettes (63 entries each).
inline constexpr std::string_view cpAppColor{
    "\x71\x70\x78\x74\x20\x28\x24\x17\x1F\x1A\x31\x31\x1E\x71\x00\x37\x3F\x3A\x13\x13\x3E"
    "\x21\x00\x70\x7F\x7A\x13\x13\x70\x7F\x00\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B"
    "\x2F\x78\x2E\x70\x30\x3F\x3E\x1F\x2F\x1A\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x00\x00",
    63};
inline constexpr std::string_view cpAppBlackWhite{
    "\x70\x70\x78\x7F\x07\x07\x0F\x07\x0F\x07\x70\x70\x07\x70\x00\x07\x0F\x07\x70\x70\x07"
    "\x70\x00\x70\x7F\x7F\x70\x07\x70\x07\x00\x70\x7F\x7F\x70\x07\x70\x70\x7F\x7F\x07\x0F"
    "\x0F\x78\x0F\x78\x07\x0F\x0F\x0F\x70\x0F\x07\x70\x70\x70\x07\x70\x0F\x07\x07\x00\x00",
    63};
inline constexpr std::string_view cpAppMonochrome{
    "\x70\x07\x07\x0F\x70\x70\x70\x07\x0F\x07\x70\x70\x07\x70\x00\x07\x0F\x07\x70\x70\x07"
    "\x70\x00\x70\x70\x70\x07\x07\x70\x07\x00\x70\x70\x70\x07\x07\x70\x70\x70\x0F\x07\x07"
    "\x0F\x70\x0F\x70\x07\x0F\x0F\x07\x70\x07\x07\x70\x07\x07\x07\x70\x0F\x07\x07\x00\x00",
    63};

// Window palettes: frame passive, frame active, frame icons, scroll-bar page, scroll-bar
// controls, normal text, selected text, reserved.
inline constexpr std::string_view cpBlueWindow{"\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F", 8};
inline constexpr std::string_view cpCyanWindow{"\x10\x11\x12\x13\x14\x15\x16\x17", 8};
inline constexpr std::string_view cpGrayWindow{"\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F", 8};

/// Dialogs: 32 entries mapped to application entries 32 to 63 (frame passive, frame active,
/// frame icons, scroll-bar page, scroll-bar controls, static text, labels, buttons, clusters,
/// input lines, history, lists, information pane, reserved).
inline constexpr std::string_view cpGrayDialog{
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F",
    32};

/// Frame: passive frame, passive title, active frame, active title, icons.
inline constexpr std::string_view cpFrame{"\x01\x01\x02\x02\x03", 5};
/// Scroll bar: page area, arrows, thumb.
inline constexpr std::string_view cpScrollBar{"\x04\x05\x05", 3};
/// Desktop background.
inline constexpr std::string_view cpBackground{"\x01", 1};
