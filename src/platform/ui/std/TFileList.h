#pragma once
// The parts of the file dialog: the list of files and directories, the name line that follows
// the focused entry, and the information pane about it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/DirSearch.h"
#include "platform/ui/dialogs/TInputLine.h"
#include "platform/ui/dialogs/TListViewer.h"

class TFileDialog;

// Broadcasts of the file list to its dialog (infoPtr: the const dos::SearchRec*, or none).
/// Another entry of the list got the focus.
constexpr std::uint16_t cmFileFocused = 1010;
/// An entry was double-clicked or chosen with Space.
constexpr std::uint16_t cmFileDoubleClicked = 1011;

/// What reading a directory into the list came to.
enum class TReadResult {
    ok,         ///< every entry is listed
    tooMany,    ///< memory ran short; the entries read so far are listed
    unreadable, ///< the directory does not exist or cannot be read; the list is empty
};

/// The files matching the wildcard, then the directories, then "..", in two columns.
class TFileList : public TListViewer {
public:
    /// A list over bounds with a horizontal scroll bar (may be none) in the same owner.
    TFileList(const TRect& bounds, TScrollBar* aScrollBar);

    /// Lists directory (a DOS path ending in '\') for wildCard and focuses the first entry.
    TReadResult ReadDirectory(std::string_view directory, std::string_view wildCard);
    /// The entries shown.
    const std::vector<dos::SearchRec>& Entries() const { return entries_; }
    /// The entry's name, directories with a trailing '\'.
    std::string GetText(int item, int maxLen) override;
    /// Focuses item and tells the dialog (cmFileFocused).
    void FocusItem(int item) override;
    /// Tells the dialog that item was chosen (cmFileDoubleClicked).
    void SelectItem(int item) override;

private:
    std::vector<dos::SearchRec> entries_;
};

/// The name line of the file dialog: shows the focused entry of the list while it does not
/// have the focus itself (a directory as "NAME\" with the wildcard).
class TFileInputLine : public TInputLine {
public:
    /// A name line over bounds of at most aMaxLen characters.
    TFileInputLine(const TRect& bounds, int aMaxLen);
    /// Follows cmFileFocused.
    void HandleEvent(TEvent& event) override;
};

/// Information pane: its colour (dialog entry 30).
inline constexpr std::string_view cpInfoPane{"\x1E", 1};

/// Two lines below the list: the directory with the wildcard, and the focused entry's name,
/// size ("Katalog" for a directory), date and time.
class TFileInfoPane : public TView {
public:
    /// A pane over bounds (two rows).
    explicit TFileInfoPane(const TRect& bounds);

    const dos::SearchRec* entry = nullptr; ///< the focused entry, or none

    /// Both lines.
    void Draw() override;
    /// cpInfoPane.
    TPalette& GetPalette() const override;
    /// Follows cmFileFocused.
    void HandleEvent(TEvent& event) override;
};

/// The information line for an entry: " %-12s %-9d %3s %2d, %4d  %2d:%02d" with German
/// month names ("???" outside 1 to 12) and "Katalog" as the size of a directory.
std::string FileInfoLine(const dos::SearchRec& entry);
