/*
 * Implements command sets as 256 bits, one per command code, so that union and intersection are
 * plain bit operations.
 */
#include "platform/ui/core/Commands.h"

TCommandSet::TCommandSet(std::initializer_list<std::uint16_t> commands) {
    for (std::uint16_t command : commands)
        EnableCmd(command);
}

void TCommandSet::EnableCmd(std::uint16_t command) {
    // bitset::set throws out_of_range from 256 on; the check keeps higher commands away from it.
    if (command < 256) bits_.set(command);
}

void TCommandSet::DisableCmd(std::uint16_t command) {
    if (command < 256) bits_.reset(command);
}

TCommandSet operator&(const TCommandSet& l, const TCommandSet& r) {
    TCommandSet result;
    result.bits_ = l.bits_ & r.bits_;
    return result;
}

TCommandSet operator|(const TCommandSet& l, const TCommandSet& r) {
    TCommandSet result;
    result.bits_ = l.bits_ | r.bits_;
    return result;
}
