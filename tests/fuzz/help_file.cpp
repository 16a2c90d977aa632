// The help-file reader on any bytes: no crash, no read out of bounds, and a file it accepts holds
// only references inside their lines and writes back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/ui/help/HelpFile.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    THelpFile file;
    if (file.Load(bytes) != HelpFileError::None) {
        Check(file.Contexts().empty());
        return 0;
    }
    // Rebuild the file from what was read: same topics in the order of their first context.
    std::vector<THelpTopic> topics;
    std::map<const THelpTopic*, std::size_t> numbers;
    std::map<std::uint16_t, std::size_t> index;
    for (std::uint16_t context : file.Contexts()) {
        const THelpTopic* topic = file.GetTopic(context);
        Check(topic != nullptr);
        for (const THelpCrossRef& ref : topic->crossRefs)
            Check(ref.line >= 0 && static_cast<std::size_t>(ref.line) < topic->lines.size() &&
                  ref.length > 0 && ref.column >= 0 &&
                  static_cast<std::size_t>(ref.column + ref.length) <=
                      topic->lines[static_cast<std::size_t>(ref.line)].size());
        auto [at, fresh] = numbers.emplace(topic, topics.size());
        if (fresh) topics.push_back(*topic);
        index[context] = at->second;
    }
    THelpFile again;
    Check(again.Load(WriteHelpFile(topics, index)) == HelpFileError::None);
    for (std::uint16_t context : file.Contexts())
        Check(*again.GetTopic(context) == *file.GetTopic(context));
    return 0;
}
