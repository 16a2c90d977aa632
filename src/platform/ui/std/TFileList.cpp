/*
 * Reads a DOS directory into the list of the file dialog and keeps the name line and the
 * information pane in step with it. The three views do not call each other: the list broadcasts
 * through its owner with a pointer to an entry, and the other two take what they need from it.
 * That pointer leads into the list's own vector, so it holds only until the next ReadDirectory,
 * which therefore begins by broadcasting a null one.
 */
#include "platform/ui/std/TFileList.h"

#include <cstdio>

#include "platform/dos/DosName.h"
#include "platform/dos/FileAttr.h"
#include "platform/text/GermanText.h"
#include "platform/ui/core/Memory.h"
#include "platform/ui/core/TGroup.h"
#include "platform/ui/std/TFileDialog.h"

namespace {

bool IsDirectory(const dos::SearchRec& entry) {
    return (entry.Attr & dos::faDirectory) != 0;
}

} // namespace

TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar)
    : TListViewer(bounds, 2, aScrollBar, nullptr) {}

TReadResult TFileList::ReadDirectory(std::string_view directory, std::string_view wildCard) {
    // Nobody may look at the old entries while they go.
    Message(owner, evBroadcast, cmFileFocused, nullptr);
    entries_.clear();
    TReadResult result = TReadResult::ok;
    // Subdirectories wait here while matching files go straight into entries_. With "*.TXT", a
    // search that yields "..", "SUB", "A.TXT" and "B.DOC" is listed as "A.TXT", "SUB\", "..\".
    std::vector<dos::SearchRec> directories;
    dos::SearchRec parent;
    bool hasParent = false;
    // One pass over the directory finds both the matching files and every subdirectory.
    dos::DirSearch search;
    // The search takes "*.*" and not wildCard, or subdirectories that do not match the wildcard
    // would vanish from the list.
    int status =
        search.FindFirst(std::string(directory) + "*.*", dos::faDirectory | dos::faReadOnly | dos::faArchive);
    // DOS errors 3 (path not found) and 5 (access denied) mean the directory itself failed. Any
    // other status but 0 only ends the loop, so a directory without matches still counts as ok.
    if (status == 3 || status == 5) result = TReadResult::unreadable;
    for (; status == 0; status = search.FindNext()) {
        // Asked before each entry is stored; after the break the directories gathered so far are
        // still appended below.
        if (LowMemory()) {
            result = TReadResult::tooMany;
            break;
        }
        const dos::SearchRec& rec = search.Current();
        if (!IsDirectory(rec)) {
            if (dos::MatchWildcard(wildCard, rec.Name)) entries_.push_back(rec);
        } else if (rec.Name == "..") {
            parent = rec;
            hasParent = true;
        } else if (rec.Name != ".") {
            directories.push_back(rec);
        }
    }
    for (dos::SearchRec& rec : directories)
        entries_.push_back(std::move(rec));
    if (hasParent) entries_.push_back(std::move(parent));
    SetRange(static_cast<int>(entries_.size()));
    topItem = 0;
    focused = 0;
    // An empty list focuses nothing, so the pane keeps the null entry from the first broadcast.
    if (range > 0) FocusItem(0);
    DrawView();
    return result;
}

std::string TFileList::GetText(int item, int maxLen) {
    if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
    const dos::SearchRec& entry = entries_[static_cast<std::size_t>(item)];
    std::string text = entry.Name;
    if (IsDirectory(entry)) text += '\\';
    // A negative maxLen means no limit. The backslash counts towards the length and goes first:
    // "SUBDIR\" with maxLen 6 becomes "SUBDIR".
    if (maxLen >= 0 && static_cast<int>(text.size()) > maxLen) text.resize(static_cast<std::size_t>(maxLen));
    return text;
}

void TFileList::FocusItem(int item) {
    TListViewer::FocusItem(item);
    if (item >= 0 && item < static_cast<int>(entries_.size()))
        Message(owner, evBroadcast, cmFileFocused, &entries_[static_cast<std::size_t>(item)]);
}

void TFileList::SelectItem(int item) {
    if (item >= 0 && item < static_cast<int>(entries_.size()))
        Message(owner, evBroadcast, cmFileDoubleClicked, &entries_[static_cast<std::size_t>(item)]);
}

TFileInputLine::TFileInputLine(const TRect& bounds, int aMaxLen) : TInputLine(bounds, aMaxLen) {
    eventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
    TInputLine::HandleEvent(event);
    // While the name line has the focus the user may be typing in it, so a moving list focus must
    // not replace the text.
    if (event.what != evBroadcast || event.message.command != cmFileFocused || GetState(sfSelected)) return;
    const auto* entry = static_cast<const dos::SearchRec*>(event.message.infoPtr);
    if (entry == nullptr) return;
    Data = entry->Name;
    if (entry->Attr & dos::faDirectory) {
        // With the wildcard "*.TXT" the directory "SUB" shows as "SUB\*.TXT", so confirming it
        // keeps the wildcard.
        Data += '\\';
        if (const auto* dialog = dynamic_cast<const TFileDialog*>(owner)) Data += dialog->wildCard;
    }
    // The entry is taken whole, however long: a cut name would open or write another file.
    SelectAll(false);
}

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) {
    eventMask |= evBroadcast;
}

TPalette& TFileInfoPane::GetPalette() const {
    static TPalette palette(cpInfoPane);
    return palette;
}

void TFileInfoPane::Draw() {
    auto color = static_cast<std::uint8_t>(GetColor(1) & 0xFF);
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    if (const auto* dialog = dynamic_cast<const TFileDialog*>(owner)) {
        std::string path = dialog->directory + dialog->wildCard;
        // A long path keeps its end, where the wildcard is.
        int room = size.x - 2;
        // One column stays free on each side: at a width of 40 room is 38, and a path of 50
        // characters loses its first 12.
        if (static_cast<int>(path.size()) > room && room > 0)
            path = path.substr(path.size() - static_cast<std::size_t>(room));
        b.MoveStr(1, path, color);
    }
    WriteLine(0, 0, size.x, 1, b);
    b.MoveChar(0, ' ', color, size.x);
    if (entry != nullptr) b.MoveStr(0, FileInfoLine(*entry), color);
    WriteLine(0, 1, size.x, size.y - 1, b);
}

void TFileInfoPane::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmFileFocused) {
        // The pane keeps the pointer and not a copy, and Draw reads through it later. The null
        // broadcast of ReadDirectory clears it before the entries go.
        entry = static_cast<const dos::SearchRec*>(event.message.infoPtr);
        DrawView();
    }
}

std::string FileInfoLine(const dos::SearchRec& entry) {
    // In CP437 the umlaut is a single byte, so each name is three bytes long and the columns line
    // up.
    static const std::string months[] = {
        "Jan", "Feb", text::Cp437Text("Mär"), "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    const char* month =
        entry.Time.Month >= 1 && entry.Time.Month <= 12 ? months[entry.Time.Month - 1].c_str() : "???";
    // A longer name pushes the columns to the right; snprintf cuts the line at 299 characters.
    char line[300];
    if (entry.Attr & dos::faDirectory)
        std::snprintf(line, sizeof line, " %-12s %-9s %3s %2d, %4d  %2d:%02d", entry.Name.c_str(), "Katalog",
                      month, entry.Time.Day, entry.Time.Year, entry.Time.Hour, entry.Time.Min);
    else
        std::snprintf(line, sizeof line, " %-12s %-9llu %3s %2d, %4d  %2d:%02d", entry.Name.c_str(),
                      static_cast<unsigned long long>(entry.Size), month, entry.Time.Day, entry.Time.Year,
                      entry.Time.Hour, entry.Time.Min);
    return line;
}
