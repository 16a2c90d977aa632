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

} // namespace

std::string FSearch(std::string_view name, std::string_view dirList) {
    if (IsFile(std::string(name))) return std::string(name);
    while (!dirList.empty()) {
        const std::size_t end = dirList.find(';');
        std::string candidate(dirList.substr(0, end));
        dirList.remove_prefix(end == std::string_view::npos ? dirList.size() : end + 1);
        if (candidate.empty() || (candidate.back() != ':' && candidate.back() != '\\')) candidate += '\\';
        candidate += name;
        if (IsFile(candidate)) return candidate;
    }
    return {};
}

} // namespace dos
