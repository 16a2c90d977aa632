#include "platform/dos/SaveCopy.h"

#include "platform/dos/CopyNames.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FdWrite.h"
#include "platform/dos/FileIO.h"
#include "platform/dos/SaveTemps.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dos {

namespace {

// The root keeps its slash: "/A.TXT" gives "/", where cutting at the slash would give an empty
// string.
std::string DirOf(const std::string& hostPath) {
    const std::size_t slash = hostPath.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : hostPath.substr(0, slash);
}

std::string BaseOf(const std::string& hostPath) {
    const std::size_t slash = hostPath.find_last_of('/');
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

std::string InDir(const std::string& dir, const std::string& name) {
    return (dir == "/" ? "" : dir) + "/" + name;
}

// Where the copies of a file may go: its own folder, then the current one, then the home.
struct CopyFolder {
    std::string dir;
    bool beside = false; ///< the file's own folder: the scheme's names, else the whole path
};

// The names a copy of the file hostPath (empty: untitled) takes in folder, in the order they are
// taken; for findIn, also the names an earlier copy may have taken when the folder held other files.
std::vector<std::string> CopyNamesIn(const CopyFolder& folder, const std::string& hostPath, bool findIn) {
    std::vector<std::string> names;
    const std::vector<std::string> present =
        folder.beside ? FolderNames(folder.dir) : std::vector<std::string>();
    for (const std::string& extension : EmergencyExtensions()) {
        if (hostPath.empty()) {
            names.push_back("VELUMAR" + extension);
        } else if (!folder.beside) {
            names.push_back(AwayCopyName(hostPath, extension));
        } else {
            names.push_back(CopyName(present, BaseOf(hostPath), extension));
            const std::string whole = BaseOf(hostPath) + extension;
            if (findIn && names.back() != whole) names.push_back(whole);
        }
    }
    return names;
}

std::vector<CopyFolder> FoldersFor(const std::string& hostPath) {
    std::vector<CopyFolder> folders;
    if (!hostPath.empty()) folders.push_back({DirOf(hostPath), true});
    if (char* here = getcwd(nullptr, 0)) {
        if (hostPath.empty() || here != DirOf(hostPath)) folders.push_back({here, false});
        std::free(here);
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
        folders.push_back({home, false});
    return folders;
}

// A second name for the whole file temp in folder: the first free one of the copies of hostPath.
std::string LinkUnderFreeName(const std::string& temp, const CopyFolder& folder,
                              const std::string& hostPath) {
    for (const std::string& name : CopyNamesIn(folder, hostPath, false)) {
        const std::string path = InDir(folder.dir, name);
        if (link(temp.c_str(), path.c_str()) == 0) return path;
        if (errno != EEXIST) break; // the folder refuses: the next names fare no better
    }
    return {};
}

// The whole copy under a hidden name first, then linked to the first free name, so that a copy
// under the scheme's name is always whole; its DOS path, or empty.
std::string WriteCopyIn(const CopyFolder& folder, const std::string& hostPath,
                        std::initializer_list<std::string_view> parts) {
    // Named as a save's new text, so that one left by a kill goes at the file's next save or open.
    std::string temp = detail::NewTextPattern(folder.dir, hostPath.empty() ? "VELUMAR" : hostPath);
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return {};
    bool ok = true;
    for (std::string_view part : parts)
        ok = ok && WriteAll(fd, part);
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    const std::string made = ok ? LinkUnderFreeName(temp, folder, hostPath) : std::string();
    unlink(temp.c_str());
    return made.empty() ? std::string() : ToDosPath(made);
}

std::string WriteCopy(const std::string& hostPath, std::initializer_list<std::string_view> parts) {
    for (const CopyFolder& folder : FoldersFor(hostPath))
        if (std::string made = WriteCopyIn(folder, hostPath, parts); !made.empty()) return made;
    return {};
}

bool HoldsAlready(const std::string& hostPath, std::initializer_list<std::string_view> parts) {
    std::size_t length = 0;
    for (std::string_view part : parts)
        length += part.size();
    std::string bytes;
    if (ReadWholeFile(ToDosPath(hostPath), length, bytes) != ReadResult::Ok || bytes.size() != length)
        return false;
    std::size_t at = 0;
    for (std::string_view part : parts) {
        if (bytes.compare(at, part.size(), part) != 0) return false;
        at += part.size();
    }
    return true;
}

bool Later(const struct stat& a, const struct stat& b) {
    return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                                : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

} // namespace

std::string WriteEmergencyCopy(std::string_view dosPath, std::initializer_list<std::string_view> parts) {
    const std::optional<std::string> host = ToHostPath(FExpand(dosPath));
    if (!host) return WriteUntitledEmergencyCopy(parts);
    if (HoldsAlready(*host, parts)) return ToDosPath(*host);
    return WriteCopy(*host, parts);
}

std::string WriteUntitledEmergencyCopy(std::initializer_list<std::string_view> parts) {
    return WriteCopy("", parts);
}

std::optional<SaveCopyFound> FindSaveCopy(std::string_view dosPath) {
    const std::optional<std::string> host = ToHostPath(FExpand(dosPath));
    if (!host) return std::nullopt;
    struct stat file {};
    const bool exists = stat(host->c_str(), &file) == 0;
    std::optional<SaveCopyFound> found;
    struct stat newest {};
    // The temporary folder too: where an in-place save keeps the old text when the file's folder
    // takes no copy.
    std::vector<CopyFolder> folders = FoldersFor(*host);
    folders.push_back({detail::TempFolder(), false});
    for (const CopyFolder& folder : folders)
        for (const std::string& name : CopyNamesIn(folder, *host, true)) {
            const std::string path = InDir(folder.dir, name);
            struct stat copy {};
            if (lstat(path.c_str(), &copy) != 0 || !S_ISREG(copy.st_mode)) continue;
            if (exists && copy.st_dev == file.st_dev && copy.st_ino == file.st_ino)
                continue; // BRIEF.SAV itself
            if (found && (!Later(copy, newest) || found->dosPath == ToDosPath(path))) continue;
            newest = copy;
            found = SaveCopyFound{ToDosPath(path), !exists || Later(copy, file)};
        }
    return found;
}

std::string detail::PublishSaveCopy(const std::string& tempPath, const std::string& hostPath) {
    return LinkUnderFreeName(tempPath, {DirOf(hostPath), true}, hostPath);
}

std::string detail::PublishAwayCopy(const std::string& tempPath, const std::string& dir,
                                    const std::string& hostPath) {
    return LinkUnderFreeName(tempPath, {dir, false}, hostPath);
}

} // namespace dos
