/*
 * Reads a whole host directory at once, keeps the entries that fit the name pattern and the
 * attribute mask, sorts them and then steps through the stored list. A new FindFirst discards the
 * old results, while FindNext only moves an index, so changes on disk stay unseen until the next
 * search.
 */
#include "platform/dos/DirSearch.h"
#include "platform/text/GermanText.h"

#include "platform/dos/DosError.h"
#include "platform/dos/DosName.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileAttr.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {

namespace {

// Lets the unique_ptr in FindFirst close the directory on every return.
struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

DateTime LocalTime(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0: 100 and 0 become 2000 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// "." and ".." first, then by name ignoring case, then by bytes so the order is total.
bool ComesBefore(const SearchRec& a, const SearchRec& b) {
    const auto rank = [](const std::string& n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
    if (rank(a.Name) != rank(b.Name)) return rank(a.Name) < rank(b.Name);
    const std::size_t n = std::min(a.Name.size(), b.Name.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t x = text::UpperCaseGerman(static_cast<std::uint8_t>(a.Name[i]));
        const std::uint8_t y = text::UpperCaseGerman(static_cast<std::uint8_t>(b.Name[i]));
        if (x != y) return x < y;
    }
    // A name that begins the other one comes first: AB before ABC.
    if (a.Name.size() != b.Name.size()) return a.Name.size() < b.Name.size();
    // Names that differ only in case get this far; the host path is unique within a directory and
    // settles their order.
    return a.HostPath < b.HostPath;
}

} // namespace

int DirSearch::FindFirst(std::string_view pattern, std::uint8_t attr) {
    found_.clear();
    current_ = 0;
    const PathParts split = FSplit(pattern);
    const std::string namePattern = split.Name + split.Ext;
    if (HasWildcards(split.Dir)) return dePathNotFound;
    // A pattern without a directory part searches the current directory.
    const std::optional<std::string> hostDir = ToHostPath(split.Dir.empty() ? "." : split.Dir);
    if (!hostDir) return dePathNotFound;
    std::unique_ptr<DIR, DirCloser> dir(opendir(hostDir->c_str()));
    if (!dir) return errno == EACCES ? deAccessDenied : dePathNotFound;
    // The host has no volume labels: a search for one alone finds nothing.
    if (attr == faVolumeID) return deNoMoreFiles;
    const bool atRoot = *hostDir == "/";
    const std::string prefix = atRoot ? "/" : *hostDir + "/";
    const int dirFd = dirfd(dir.get());
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view hostName = entry->d_name;
        const bool dotEntry = hostName == "." || hostName == "..";
        // The dot entries are directories, so they need that bit in the mask; the root shows none.
        if (dotEntry && (atRoot || !(attr & faDirectory))) continue;
        std::string name = DosNameOf(hostName);
        if (!MatchWildcard(namePattern, name)) continue;
        // The first fstatat follows links, so a link gets the type, size and time of its target.
        struct stat st {};
        // A broken link keeps its own status and shows as a system entry.
        if (fstatat(dirFd, entry->d_name, &st, 0) != 0 &&
            fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // vanished since readdir
        const bool writable = faccessat(dirFd, entry->d_name, W_OK, AT_EACCESS) == 0;
        const std::uint8_t entryAttr = AttributesOf(st, hostName, writable);
        // What remains are the special bits the caller did not ask for: a hidden directory under
        // faDirectory alone still has faHidden left and is skipped. Other bits, such as read-only,
        // exclude nothing.
        if (entryAttr & (faHidden | faSysFile | faDirectory) & ~attr) continue;
        SearchRec rec;
        rec.Attr = entryAttr;
        rec.Size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
        rec.Time = LocalTime(st.st_mtime);
        rec.Name = std::move(name);
        // Built from the raw host name, since the DOS name may be spelled differently and could
        // not be relied on to open the entry.
        rec.HostPath = prefix + std::string(hostName);
        found_.push_back(std::move(rec));
    }
    if (found_.empty()) return HasWildcards(namePattern) ? deNoMoreFiles : deFileNotFound;
    std::sort(found_.begin(), found_.end(), ComesBefore);
    return deOk;
}

int DirSearch::FindNext() {
    // Adding 1 on the left keeps an empty list right: 1 >= 0 ends the search, while size() - 1
    // would wrap around. At the end current_ stays on the last entry.
    if (current_ + 1 >= found_.size()) return deNoMoreFiles;
    ++current_;
    return deOk;
}

} // namespace dos
