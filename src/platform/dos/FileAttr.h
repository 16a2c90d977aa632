#pragma once
// DOS file attributes of host entries: read-only = not writable by us, hidden = name starts with '.',
// system = neither a regular file nor a directory (devices, pipes, sockets, broken links).
#include <cstdint>
#include <string_view>
#include <sys/stat.h>

namespace dos {

constexpr std::uint8_t faReadOnly = 0x01;  ///< not writable by us
constexpr std::uint8_t faHidden = 0x02;    ///< name starts with '.'
constexpr std::uint8_t faSysFile = 0x04;   ///< not a regular file or directory
constexpr std::uint8_t faVolumeID = 0x08;  ///< volume label (the host has none)
constexpr std::uint8_t faDirectory = 0x10; ///< directory
constexpr std::uint8_t faArchive = 0x20;   ///< regular file
constexpr std::uint8_t faAnyFile = 0x3F;   ///< every kind of entry

/// The attribute byte of an entry with status st and host name name; writable tells whether we
/// may write it.
std::uint8_t AttributesOf(const struct stat& st, std::string_view name, bool writable);

/// The attribute byte of the file or directory at dosPath; a DOS error code.
int GetFAttr(std::string_view dosPath, std::uint8_t& attr);

} // namespace dos
