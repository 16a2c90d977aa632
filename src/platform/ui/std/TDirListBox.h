#pragma once
// The directory tree of the change-directory dialog: "Laufwerke", the path down to a
// directory, and that directory's subdirectories.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dialogs/TListViewer.h"

/// The command the tree sends its dialog when an entry is double-clicked or chosen with Space.
constexpr std::uint16_t cmChangeDir = 1005;

/// The text shown at the root of the tree.
inline constexpr std::string_view drivesText{"Laufwerke"};

class TDirListBox : public TListViewer {
public:
    /// A tree over bounds with a vertical scroll bar (may be none) in the same owner.
    TDirListBox(const TRect& bounds, TScrollBar* aScrollBar);

    /// One line of the tree: what it shows and the directory it stands for ("" for the drives).
    struct Entry {
        std::string text; ///< CP437, with the tree's line characters
        std::string dir;  ///< a full DOS path, or "" for the drives
    };

    /// Shows the tree down to directory (a full DOS path, or "" for the drives) with its
    /// subdirectories, the directory itself focused.
    void NewDirectory(std::string_view directory);
    /// The lines shown.
    const std::vector<Entry>& Entries() const { return entries_; }
    /// The directory the focused line stands for, or "" for the drives.
    std::string FocusedDir() const;
    /// The line's text.
    std::string GetText(int item, int maxLen) override;
    /// Sends cmChangeDir to the dialog.
    void SelectItem(int item) override;

private:
    std::vector<Entry> entries_;
};
