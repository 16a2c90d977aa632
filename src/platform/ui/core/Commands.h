#pragma once
// The framework's standard command codes and the command set that enables and disables them.
#include <bitset>
#include <cstdint>
#include <initializer_list>

// Standard commands.
constexpr std::uint16_t cmValid = 0;
constexpr std::uint16_t cmQuit = 1;
constexpr std::uint16_t cmError = 2;
constexpr std::uint16_t cmMenu = 3;
constexpr std::uint16_t cmClose = 4;
constexpr std::uint16_t cmZoom = 5;
constexpr std::uint16_t cmResize = 6;
constexpr std::uint16_t cmNext = 7;
constexpr std::uint16_t cmPrev = 8;
constexpr std::uint16_t cmHelp = 9;
constexpr std::uint16_t cmOK = 10;
constexpr std::uint16_t cmCancel = 11;
constexpr std::uint16_t cmYes = 12;
constexpr std::uint16_t cmNo = 13;
constexpr std::uint16_t cmDefault = 14;
constexpr std::uint16_t cmCut = 20;
constexpr std::uint16_t cmCopy = 21;
constexpr std::uint16_t cmPaste = 22;
constexpr std::uint16_t cmUndo = 23;
constexpr std::uint16_t cmClear = 24;
constexpr std::uint16_t cmTile = 25;
constexpr std::uint16_t cmCascade = 26;

// Standard broadcasts.
constexpr std::uint16_t cmReceivedFocus = 50;
constexpr std::uint16_t cmReleasedFocus = 51;
constexpr std::uint16_t cmCommandSetChanged = 52;
constexpr std::uint16_t cmScrollBarChanged = 53;
constexpr std::uint16_t cmScrollBarClicked = 54;
constexpr std::uint16_t cmSelectWindowNum = 55;
constexpr std::uint16_t cmListItemSelected = 56;
/// Broadcast after the terminal changed its size and the application followed it.
constexpr std::uint16_t cmScreenChanged = 57;
/// Sent to the status line while the program waits for input, so it follows the help context.
constexpr std::uint16_t cmUpdateStatusLine = 58;

// Help contexts.
constexpr std::uint16_t hcNoContext = 0;
constexpr std::uint16_t hcDragging = 1;

/// A set of the commands 0 to 255; higher commands cannot be disabled and are never members.
class TCommandSet {
public:
    TCommandSet() = default;
    /// A set holding the given commands.
    TCommandSet(std::initializer_list<std::uint16_t> commands);

    /// True when the command is a member (always false above 255).
    bool Has(std::uint16_t command) const { return command < 256 && bits_.test(command); }
    /// Adds one command; commands above 255 are ignored.
    void EnableCmd(std::uint16_t command);
    /// Removes one command.
    void DisableCmd(std::uint16_t command);
    /// Adds every member of other.
    void EnableCmd(const TCommandSet& other) { bits_ |= other.bits_; }
    /// Removes every member of other.
    void DisableCmd(const TCommandSet& other) { bits_ &= ~other.bits_; }

    /// Union.
    TCommandSet& operator+=(const TCommandSet& other) {
        EnableCmd(other);
        return *this;
    }
    /// Difference.
    TCommandSet& operator-=(const TCommandSet& other) {
        DisableCmd(other);
        return *this;
    }
    /// Adds one command.
    TCommandSet& operator+=(std::uint16_t command) {
        EnableCmd(command);
        return *this;
    }
    /// Removes one command.
    TCommandSet& operator-=(std::uint16_t command) {
        DisableCmd(command);
        return *this;
    }
    /// Intersection.
    friend TCommandSet operator&(const TCommandSet& l, const TCommandSet& r);
    /// Union.
    friend TCommandSet operator|(const TCommandSet& l, const TCommandSet& r);
    /// Same members.
    bool operator==(const TCommandSet&) const = default;

private:
    std::bitset<256> bits_;
};
