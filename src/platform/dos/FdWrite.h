#pragma once
// Writing a whole run of bytes to a descriptor, going on after an interrupted or partial write.
#include <string_view>

namespace dos {

/// Writes every byte to fd; false on an error or a disk that takes nothing.
bool WriteAll(int fd, std::string_view bytes);

} // namespace dos
