/*
 * Turns a directory path into a flat list of lines that draw as a tree, each with the full path it
 * stands for. NewDirectory rebuilds the whole list: the drives line, one line for each step of the
 * path, then the subdirectories found on disk. Choosing a line sends a command without a path, so
 * the receiver must ask FocusedDir for it.
 */
#include "platform/ui/std/TDirListBox.h"

#include "platform/dos/DirSearch.h"
#include "platform/dos/FileAttr.h"
#include "platform/ui/core/TGroup.h"

namespace {

// Tree lines (CP437): a step down the path, and the branches to the subdirectories.
constexpr std::string_view pathStep = "\xC0\xC4\xC2";   // └─┬
constexpr std::string_view middleLeaf = "\xC3\xC4\xC4"; // ├──
constexpr std::string_view lastLeaf = "\xC0\xC4\xC4";   // └──

} // namespace

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* aScrollBar)
    : TListViewer(bounds, 1, nullptr, aScrollBar) {}

void TDirListBox::NewDirectory(std::string_view directory) {
    entries_.clear();
    entries_.push_back({std::string(drivesText), ""});
    int focusLine = 0;
    if (directory.empty()) {
        // The host has one drive.
        entries_.push_back({std::string(lastLeaf) + "C:\\", "C:\\"});
    } else {
        // "C:\home\ute" becomes C:\, home, ute, each one step further in.
        std::string path(directory.substr(0, 3));
        std::string indent;
        entries_.push_back({indent + std::string(pathStep) + path, path});
        std::string_view rest = directory.substr(std::min<std::size_t>(3, directory.size()));
        // Cuts one name off the front at each turn while path grows to the full directory of that
        // line. Empty parts, as from a doubled '\', add no line.
        while (!rest.empty()) {
            auto end = rest.find('\\');
            std::string part(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (part.empty()) continue;
            // The root already ends in '\', so "C:\" plus home gives "C:\home", and the next step
            // adds the separator itself.
            if (path.back() != '\\') path += '\\';
            path += part;
            indent += "  ";
            entries_.push_back({indent + std::string(pathStep) + part, path});
        }
        // Taken before the subdirectories are appended, while the last line is still the directory
        // itself.
        focusLine = static_cast<int>(entries_.size()) - 1;
        // Moves one step in for the subdirectories. The replacement below subtracts these two
        // columns again to find the line drawing of the directory's own entry.
        indent += "  ";
        std::vector<std::string> subs;
        dos::DirSearch search;
        std::string base = path.back() == '\\' ? path : path + '\\';
        for (int status = search.FindFirst(base + "*.*", dos::faDirectory); status == 0;
             status = search.FindNext()) {
            const dos::SearchRec& rec = search.Current();
            // Searching with faDirectory returns ordinary files as well, so the attribute is
            // tested for each hit; "." and ".." would lead back up the tree.
            if ((rec.Attr & dos::faDirectory) && rec.Name != "." && rec.Name != "..")
                subs.push_back(rec.Name);
        }
        // A directory without subdirectories ends its branch.
        if (subs.empty()) entries_.back().text.replace(indent.size() - 2, pathStep.size(), lastLeaf);
        for (std::size_t i = 0; i < subs.size(); ++i)
            entries_.push_back({indent + std::string(i + 1 < subs.size() ? middleLeaf : lastLeaf) + subs[i],
                                base + subs[i]});
    }
    // The range is set before the focus, so the focus line is judged against the new number of
    // lines.
    SetRange(static_cast<int>(entries_.size()));
    FocusItemNum(focusLine);
    DrawView();
}

std::string TDirListBox::FocusedDir() const {
    if (focused < 0 || focused >= static_cast<int>(entries_.size())) return {};
    return entries_[static_cast<std::size_t>(focused)].dir;
}

std::string TDirListBox::GetText(int item, int maxLen) {
    if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
    std::string text = entries_[static_cast<std::size_t>(item)].text;
    // A negative maxLen means no limit here.
    if (maxLen >= 0 && static_cast<int>(text.size()) > maxLen) text.resize(static_cast<std::size_t>(maxLen));
    return text;
}

// The argument is not used: the command carries no line, and the dialog acts on the focused one.
void TDirListBox::SelectItem(int) {
    TEvent event;
    event.what = evCommand;
    event.message.command = cmChangeDir;
    PutEvent(event);
}
