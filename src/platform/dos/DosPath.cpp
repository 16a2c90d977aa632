#include "platform/dos/DosPath.h"
#include "platform/text/GermanText.h"

#include "platform/dos/DosError.h"
#include "platform/dos/DosName.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dos {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool HasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

bool IsHostSeparator(char c) {
    return c == '/';
}

// Appends the parts of path to parts, resolving "." and ".." on the way.
void AppendParts(std::vector<std::string>& parts, std::string_view path, bool (*isSeparator)(char)) {
    std::size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && isSeparator(path[i]))
            ++i;
        std::size_t end = i;
        while (end < path.size() && !isSeparator(path[end]))
            ++end;
        const std::string_view part = path.substr(i, end - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        i = end;
    }
}

// The result always starts with drive, colon and backslash, also when parts is empty; callers rely
// on this when they cut off three characters.
std::string JoinDos(char drive, const std::vector<std::string>& parts) {
    std::string out{drive, ':', '\\'};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '\\';
        out += parts[i];
    }
    return out;
}

std::string HostCurrentDir() {
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        // ERANGE means that the buffer is too small, so it is doubled and tried again; any other
        // failure falls back to the root.
        if (errno != ERANGE) return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

// The host spelling of the DOS name part inside hostDir, or none when no such entry exists.
std::optional<std::string> ResolvePart(const std::string& hostDir, const std::string& part) {
    const std::string typed = HostTextOf(part);
    struct stat st {};
    // An entry with exactly the typed spelling wins at once, whatever other names differ from it
    // only in case. lstat also finds a symbolic link whose target is missing.
    if (lstat((hostDir + "/" + typed).c_str(), &st) == 0) return typed;
    std::unique_ptr<DIR, DirCloser> dir(opendir(hostDir.c_str()));
    if (!dir) return std::nullopt;
    std::optional<std::string> shown, folded;
    int shownCount = 0, foldedCount = 0;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string dosName = DosNameOf(name);
        if (dosName == part) {
            ++shownCount;
            shown = std::string(name);
        } else if (SameName(dosName, part)) {
            ++foldedCount;
            folded = std::string(name);
        }
    }
    // Several host names can look alike in CP437; only an unambiguous one is taken.
    if (shownCount == 1) return shown;
    // With "Readme" and "readme" both on disk, README fits two entries and resolves to none,
    // rather than to whichever readdir gives first.
    if (shownCount == 0 && foldedCount == 1) return folded;
    return std::nullopt;
}

} // namespace

std::string FExpand(std::string_view path) {
    char drive = 'C';
    if (HasDrive(path)) {
        drive = static_cast<char>(text::UpperCaseGerman(static_cast<std::uint8_t>(path[0])));
        path.remove_prefix(2);
    }
    std::vector<std::string> parts;
    // Only C: has a current directory; a relative path on another drive starts at its root, so
    // "d:X" gives "D:\X". The current directory goes in first so that a leading ".." can climb
    // from it: in C:\TEXT\OLD, "..\A.TXT" becomes "C:\TEXT\A.TXT".
    if ((path.empty() || !IsSeparator(path[0])) && drive == 'C')
        AppendParts(parts, GetCurDir().substr(3), IsSeparator);
    AppendParts(parts, path, IsSeparator);
    std::string out = JoinDos(drive, parts);
    // A trailing separator is kept, as a backslash. A bare root already ends in one and must not
    // get a second.
    if (!parts.empty() && !path.empty() && IsSeparator(path.back())) out += '\\';
    return out;
}

// The three pieces joined together give path again: "C:\A\B.TXT" splits into "C:\A\", "B" and
// ".TXT". Dir keeps its last separator or drive colon, and the extension keeps its dot.
PathParts FSplit(std::string_view path) {
    std::size_t nameStart = 0;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (IsSeparator(path[i]) || (i == 1 && HasDrive(path))) nameStart = i + 1;
    const std::string_view name = path.substr(nameStart);
    std::size_t dot = name.rfind('.');
    // Leading dots (".", "..", ".profile") belong to the name.
    if (dot != std::string_view::npos && name.find_first_not_of('.') > dot) dot = std::string_view::npos;
    if (dot == std::string_view::npos) dot = name.size();
    return {std::string(path.substr(0, nameStart)), std::string(name.substr(0, dot)),
            std::string(name.substr(dot))};
}

// ext must bring its own dot. A name without an extension gets ext appended, so ".profile" with
// ".BAK" gives ".profile.BAK".
std::string ReplaceExtension(std::string_view path, std::string_view ext) {
    PathParts parts = FSplit(path);
    return parts.Dir + parts.Name + std::string(ext);
}

std::string GetCurDir() {
    return ToDosPath(HostCurrentDir());
}

int ChDir(std::string_view path) {
    const std::optional<std::string> host = ToHostPath(path);
    if (!host) return deInvalidDrive;
    if (chdir(host->c_str()) == 0) return deOk;
    const int error = DosErrorOf(errno, *host);
    // DosErrorOf reports a missing last part as "file not found"; here that part is a directory,
    // so the code becomes "path not found".
    return error == deFileNotFound ? dePathNotFound : error;
}

std::optional<std::string> ToHostPath(std::string_view dosPath) {
    // A DOS path ends at a NUL byte, as the host's does; what follows must not reach a host call.
    const std::string full = FExpand(dosPath.substr(0, dosPath.find('\0')));
    if (full[0] != 'C') return std::nullopt;
    std::vector<std::string> parts;
    AppendParts(parts, std::string_view(full).substr(3), IsSeparator);
    std::string host;
    bool exists = true;
    for (const std::string& part : parts) {
        std::optional<std::string> found;
        // After the first part that does not exist, nothing below it can exist either, so the rest
        // is converted without a lookup. With /home/Docs on disk, "C:\HOME\DOCS\NEW\A.TXT" gives
        // "/home/Docs/NEW/A.TXT", which suits files yet to be created.
        if (exists) found = ResolvePart(host.empty() ? "/" : host, part);
        exists = found.has_value();
        host += '/';
        host += found ? *found : HostTextOf(part);
    }
    return host.empty() ? "/" : host;
}

std::string ToDosPath(std::string_view hostPath) {
    std::vector<std::string> parts;
    if (hostPath.empty() || hostPath[0] != '/') AppendParts(parts, HostCurrentDir(), IsHostSeparator);
    AppendParts(parts, hostPath, IsHostSeparator);
    // Conversion comes after the splitting, so a backslash inside a host name turns into an exact
    // form and never into a separator.
    for (std::string& part : parts)
        part = DosNameOf(part);
    return JoinDos('C', parts);
}

// The trip to the host and back replaces the typed spelling of existing parts with the one on
// disk. Drives other than C: have no host path and are only expanded.
std::string DiskPath(std::string_view path) {
    const std::optional<std::string> host = ToHostPath(path);
    return host ? ToDosPath(*host) : FExpand(path);
}

std::string DosNameOf(std::string_view hostName) {
    // A host name may hold a backslash or a wildcard character; a DOS name holds none of them.
    return DosTextOf(hostName, "\\?*");
}

std::string ShortPath(std::string_view path, std::size_t width) {
    if (path.size() <= width) return std::string(path);
    const std::string head = HasDrive(path) ? std::string(path.substr(0, 2)) + "\\..." : "...";
    // Guards the unsigned subtraction; when width leaves no room after the head, the head alone
    // comes back.
    const std::size_t room = width > head.size() ? width - head.size() : 0;
    // The most trailing parts that fit, each with the separator before it.
    std::size_t start = path.size();
    // For "C:\TEXT\BRIEFE\A.TXT" and width 15 the head takes 6 and leaves 9: "\A.TXT" needs 6 and
    // fits, "\BRIEFE\A.TXT" needs 13 and does not, so the result is "C:\...\A.TXT". The test for
    // sep > 0 keeps sep - 1 from wrapping around.
    for (std::size_t sep = path.find_last_of("\\/"); sep != std::string_view::npos && sep > 0;
         sep = path.find_last_of("\\/", sep - 1)) {
        if (path.size() - sep > room) break;
        start = sep;
    }
    if (start == path.size()) {
        // A last part too long by itself keeps its end, from a whole character on.
        const std::size_t from = path.size() - std::min(room, path.size());
        const std::size_t sep = path.find_last_of("\\/");
        start = sep == std::string_view::npos ? 0 : sep + 1;
        // Steps from the start of the last part by whole characters, since a cut inside an exact
        // form would leave stray hex digits.
        while (start < from)
            start += CharLength(path, start);
    }
    return head + std::string(path.substr(start));
}

std::string DirectoryOf(std::string_view path) {
    std::string dir = FSplit(path).Dir;
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
    return dir;
}

} // namespace dos
