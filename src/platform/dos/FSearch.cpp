#include "platform/dos/FSearch.h"

#include <cstdint>

#include "platform/dos/FileAttr.h"

namespace dos {
namespace {

// Found as DOS finds a file: its attributes can be read and it is no directory or volume label.
bool IsFile(const std::string& candidate) {
    std::uint8_t attr = 0;
    return GetFAttr(candidate, attr) == 0 && (attr & (faDirectory | faVolumeID)) == 0;
}

// dir joined with name, as built; an empty dir is the root.
std::string Candidate(std::string_view dir, std::string_view name) {
    std::string candidate(dir);
    if (candidate.empty() || (candidate.back() != ':' && candidate.back() != '\\')) candidate += '\\';
    candidate += name;
    return candidate;
}

} // namespace

std::string FSearch(std::string_view name, std::string_view dirList) {
    if (IsFile(std::string(name))) return std::string(name);
    while (!dirList.empty()) {
        const std::size_t end = dirList.find(';');
        const std::string candidate = Candidate(dirList.substr(0, end), name);
        dirList.remove_prefix(end == std::string_view::npos ? dirList.size() : end + 1);
        if (IsFile(candidate)) return candidate;
    }
    return {};
}

std::string FSearchIn(std::string_view name, std::string_view dir) {
    if (IsFile(std::string(name))) return std::string(name);
    if (dir.empty()) return {};
    const std::string candidate = Candidate(dir, name);
    return IsFile(candidate) ? candidate : std::string();
}

} // namespace dos
