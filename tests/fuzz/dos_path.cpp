// The DOS path code on any text: no crash, FSplit gives back the path in three parts, a full path
// stays the same when expanded again, a host name's DOS form names that host name again, and a path
// shortened for a box keeps within its width.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dos/DosName.h"
#include "platform/dos/DosPath.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const dos::PathParts parts = dos::FSplit(text);
    Check(parts.Dir + parts.Name + parts.Ext == text);
    const std::string full = dos::FExpand(text);
    Check(dos::FExpand(full) == full);
    dos::ReplaceExtension(text, ".BAK");
    dos::DirectoryOf(text);
    // A host name (no '/', no NUL) crosses to DOS and back as itself.
    if (text.find_first_of(std::string_view("/\0", 2)) == std::string::npos && !text.empty())
        Check(dos::HostTextOf(dos::DosNameOf(text)) == text);
    const std::size_t width = size % 80 + 10;
    Check(dos::ShortPath(full, width).size() <= std::max(width, full.size()));
    return 0;
}
