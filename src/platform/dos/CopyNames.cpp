/*
 * Chooses names for the copies of a file so that files with the same stem don't overwrite each
 * other's. BackupPathOf turns the DOS path into a host path, reads the folder's names and lets
 * CopyName pick between stem and whole name, then converts the result back. The folder is read
 * afresh on each call, so the name can change as files come and go.
 */
#include "platform/dos/CopyNames.h"

#include "platform/dos/DosPath.h"

#include <algorithm>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>

namespace dos {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Folds ASCII letters only; bytes from 80h up must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The part of a name before its last dot; the whole name when it has none (a leading dot is no
// extension's).
std::string_view StemOf(std::string_view name) {
    // "a.tar.gz" gives "a.tar", and ".profile" stays whole.
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

bool IsCopyExtension(std::string_view extension) {
    if (SameIgnoringCase(extension, ".BAK")) return true;
    const auto& copies = EmergencyExtensions();
    return std::any_of(copies.begin(), copies.end(),
                       [&](const std::string& copy) { return SameIgnoringCase(extension, copy); });
}

bool StemShared(const std::vector<std::string>& folderNames, std::string_view name) {
    const std::string_view stem = StemOf(name);
    // BRIEF.SAV gets BRIEF.SAV.BAK, since BRIEF.BAK may be the backup of BRIEF.TXT.
    if (IsCopyExtension(name.substr(stem.size()))) return true;
    return std::any_of(folderNames.begin(), folderNames.end(), [&](const std::string& other) {
        // Compared with case, so brief.txt beside BRIEF.TXT counts as another file.
        if (other == name) return false;
        const std::string_view otherStem = StemOf(other);
        // Otherwise a file's first backup would count as a neighbour with its stem and push the
        // next one to the long name.
        if (IsCopyExtension(std::string_view(other).substr(otherStem.size()))) return false;
        // The second test catches "a.tar" beside "a.tar.gz": their stems differ, but both could
        // end up with "a.tar.BAK".
        return SameIgnoringCase(otherStem, stem) || SameIgnoringCase(other, stem);
    });
}

std::string DirOf(const std::string& hostPath) {
    const std::size_t slash = hostPath.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : hostPath.substr(0, slash);
}

} // namespace

std::string CopyName(const std::vector<std::string>& folderNames, std::string_view name,
                     std::string_view extension) {
    const std::string_view stem = StemOf(name);
    if (stem.size() == name.size() || StemShared(folderNames, name))
        return std::string(name) + std::string(extension);
    return std::string(stem) + std::string(extension);
}

const std::vector<std::string>& EmergencyExtensions() {
    static const std::vector<std::string> extensions = {".SAV", ".SA1", ".SA2", ".SA3", ".SA4",
                                                        ".SA5", ".SA6", ".SA7", ".SA8", ".SA9"};
    return extensions;
}

std::vector<std::string> FolderNames(const std::string& dir) {
    std::vector<std::string> names;
    DIR* folder = opendir(dir.c_str());
    // To CopyName an unreadable folder looks like an empty one, so no neighbour forces the long
    // name.
    if (folder == nullptr) return names;
    while (const dirent* entry = readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(folder);
    return names;
}

std::string AwayCopyName(std::string_view hostPath, std::string_view extension) {
    std::string name(hostPath);
    std::replace(name.begin(), name.end(), '/', '%');
    return name + std::string(extension);
}

std::string BackupPathOf(std::string_view dosPath) {
    const std::optional<std::string> host = ToHostPath(dosPath);
    if (!host) return ReplaceExtension(dosPath, ".BAK");
    const std::string dir = DirOf(*host);
    struct stat folder {};
    // Both bits must be set; a folder that stat cannot read is treated as an ordinary one.
    if (stat(dir.c_str(), &folder) == 0 && (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH))
        return {};
    const std::string name = host->substr(host->find_last_of('/') + 1);
    // The root becomes an empty string here, so that the path starts with one slash and not two.
    return ToDosPath((dir == "/" ? "" : dir) + "/" + CopyName(FolderNames(dir), name, ".BAK"));
}

} // namespace dos
