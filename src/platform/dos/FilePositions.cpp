/*
 * Keeps a text list of how files were left, one line per file, found by host path. Looking up and
 * recording share one filter that decides whether a file is remembered at all, and both then read
 * the list anew from disk, as nothing is held in memory between calls. Recording takes out the
 * file's old entry, puts the new one in front and replaces the whole list by a rename.
 */
#include "platform/dos/FilePositions.h"

#include "platform/dos/DosPath.h"
#include "platform/dos/Environment.h"
#include "platform/dos/FdWrite.h"
#include "platform/dos/StateFolder.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dos {

namespace {

// A list longer than this is not ours: read no further.
constexpr std::size_t MaxListBytes = 4u << 20;

struct Entry {
    FilePosition position;
    std::string hostPath;
};

// Just the exact values N and n turn the memory off; "no" or "0" leave it on.
bool MemoryOn() {
    const std::string setting = GetEnv("VLM_POSITIONS");
    return setting != "N" && setting != "n";
}

// The host path under which the file is remembered; none for a file whose position is not kept.
std::optional<std::string> RememberedPath(std::string_view dosPath) {
    if (!MemoryOn()) return std::nullopt;
    std::optional<std::string> host = ToHostPath(FExpand(dosPath));
    // The list has one line per file, so a newline inside a path would split its entry in two.
    if (!host || host->empty() || host->find('\n') != std::string::npos) return std::nullopt;
    // A world-writable sticky folder (/tmp) holds other programs' passing copies.
    const std::size_t slash = host->find_last_of('/');
    // For "/a.txt" the slash is at 0 and the cut would give an empty name, so the root is named
    // outright.
    const std::string folder = slash == 0 ? "/" : host->substr(0, slash);
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) return std::nullopt;
    if ((st.st_mode & S_ISVTX) && (st.st_mode & S_IWOTH)) return std::nullopt;
    return host;
}

std::vector<Entry> ReadList() {
    std::vector<Entry> entries;
    const int fd = open(FilePositionsPath().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return entries;
    std::string bytes;
    char chunk[65536];
    ssize_t n = 0;
    while (bytes.size() < MaxListBytes &&
           ((n = read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)))
        if (n > 0) bytes.append(chunk, static_cast<std::size_t>(n));
    close(fd);
    std::size_t at = 0;
    while (at < bytes.size() && entries.size() < MaxFilePositions) {
        // A last line without a newline ends at the end of the bytes; at then lies past the end
        // and the loop stops.
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        const std::string line = bytes.substr(at, end - at);
        at = end + 1;
        Entry entry;
        int wrapped = 0;
        // Stays 0 unless the scan gets as far as %n, which scanf leaves out of its count of 5. For
        // "12 4 0 1 900 /home/a" it becomes 13: character 12 is the space and 13 the slash that
        // the test below asks for.
        int pathAt = 0;
        std::uintmax_t size = 0;
        // A damaged line is left out; the others stand.
        if (std::sscanf(line.c_str(), "%d %d %d %d %ju %n", &entry.position.line, &entry.position.column,
                        &entry.position.topLine, &wrapped, &size, &pathAt) < 5 ||
            pathAt <= 0 || line[static_cast<std::size_t>(pathAt - 1)] != ' ' ||
            line[static_cast<std::size_t>(pathAt)] != '/' || entry.position.line < 0 ||
            entry.position.column < 0 || entry.position.topLine < 0)
            continue;
        entry.position.wrapped = wrapped != 0;
        entry.position.size = size;
        // The path is the whole rest of the line, so spaces in it survive.
        entry.hostPath = line.substr(static_cast<std::size_t>(pathAt));
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool WriteList(const std::vector<Entry>& entries) {
    const std::string folder = StateFolder();
    if (!MakeOwnFolder(folder)) return false;
    std::string bytes;
    for (const Entry& entry : entries) {
        // The longest text is 59 characters: three ints of up to 11, one digit, a size of up to 20
        // and five spaces.
        char numbers[96];
        std::snprintf(numbers, sizeof numbers, "%d %d %d %d %ju ", entry.position.line, entry.position.column,
                      entry.position.topLine, entry.position.wrapped ? 1 : 0,
                      static_cast<std::uintmax_t>(entry.position.size));
        bytes += numbers;
        bytes += entry.hostPath;
        bytes += '\n';
    }
    // Made in the list's own folder, since rename cannot cross file systems.
    std::string temp = folder + "/positions.XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // Flushed before the rename, so that after a crash the list's name does not stand for contents
    // that never reached the disk.
    const bool written = fchmod(fd, 0600) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temp.c_str(), FilePositionsPath().c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace

std::string FilePositionsPath() {
    return StateFolder() + "/positions";
}

std::optional<FilePosition> RecalledPosition(std::string_view dosPath) {
    const std::optional<std::string> host = RememberedPath(dosPath);
    if (!host) return std::nullopt;
    for (const Entry& entry : ReadList())
        if (entry.hostPath == *host) return entry.position;
    return std::nullopt;
}

bool RecordPosition(std::string_view dosPath, const FilePosition& position) {
    const std::optional<std::string> host = RememberedPath(dosPath);
    if (!host) return true;
    std::vector<Entry> entries = ReadList();
    // Without this the file would be listed twice, and the stale entry would use up a place.
    std::erase_if(entries, [&](const Entry& entry) { return entry.hostPath == *host; });
    entries.insert(entries.begin(), Entry{position, *host});
    // With 500 other files listed the new entry makes 501, and the last one, the oldest, drops
    // out.
    if (entries.size() > MaxFilePositions) entries.resize(MaxFilePositions);
    return WriteList(entries);
}

} // namespace dos
