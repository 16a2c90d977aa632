/*
 * Copies the given bytes into an owned vector, zero bytes included, and hands them out as a view
 * that the next Assign may invalidate.
 */
#include "platform/ui/core/TPalette.h"

TPalette::TPalette(std::string_view entries) {
    Assign(entries);
}

void TPalette::Assign(std::string_view entries) {
    entries_.assign(reinterpret_cast<const std::uint8_t*>(entries.data()),
                    reinterpret_cast<const std::uint8_t*>(entries.data()) + entries.size());
}

std::string_view TPalette::Bytes() const {
    return {reinterpret_cast<const char*>(entries_.data()), entries_.size()};
}
