/*
 * Keeps each id's texts in a deque inside a function-local static map that the three functions
 * reach through Lists(), so the map is constructed on first use and shared by all callers.
 */
#include "platform/ui/dialogs/HistoryList.h"

#include <algorithm>
#include <deque>
#include <map>

namespace {

std::map<std::uint8_t, std::deque<std::string>>& Lists() {
    static std::map<std::uint8_t, std::deque<std::string>> lists;
    return lists;
}

} // namespace

void HistoryAdd(std::uint8_t id, std::string_view text) {
    if (text.empty()) return;
    auto& list = Lists()[id];
    // Erasing the equal entry first turns a repeat into a move: adding a to [b, a] gives [a, b].
    auto old = std::find(list.begin(), list.end(), text);
    if (old != list.end()) list.erase(old);
    list.emplace_front(text);
    if (static_cast<int>(list.size()) > maxHistoryEntries) list.pop_back();
}

int HistoryCount(std::uint8_t id) {
    auto it = Lists().find(id);
    return it == Lists().end() ? 0 : static_cast<int>(it->second.size());
}

std::string HistoryStr(std::uint8_t id, int index) {
    auto it = Lists().find(id);
    if (it == Lists().end() || index < 0 || index >= static_cast<int>(it->second.size())) return {};
    return it->second[static_cast<std::size_t>(index)];
}
