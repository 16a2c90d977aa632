#pragma once
// DOS paths (drive C:, '\' separators, case-insensitive names) mapped onto the host's file tree.
// Drive C: is the host's root; '\' and '/' both separate parts; paths built here use '\'.
#include <optional>
#include <string>
#include <string_view>

namespace dos {

/// Full DOS path with drive: the current directory before a relative path, "." and ".." resolved,
/// '/' accepted as a separator, '\' in the result; never cut to any length.
std::string FExpand(std::string_view path);

/// The parts of a path as DOS FSplit gives them.
struct PathParts {
    std::string Dir;  ///< drive and directories up to and including the last separator, or empty
    std::string Name; ///< the name without extension; a leading dot belongs to the name
    std::string Ext;  ///< from the last dot of the name on, or empty
};

/// Splits path into directory, name and extension.
PathParts FSplit(std::string_view path);

/// The directory part of path without its closing backslash ("C:\TOOLS", "C:" for the root):
/// the form a directory list for FSearch takes.
std::string DirectoryOf(std::string_view path);

/// path with its extension replaced by ext (".BAK"), or ext appended when it has none.
std::string ReplaceExtension(std::string_view path, std::string_view ext);

/// The current directory in DOS form ("C:\home\ute").
std::string GetCurDir();

/// Makes path the current directory; a DOS error code (3 when it is no directory, 15 for a drive
/// other than C:).
int ChDir(std::string_view path);

/// The host path for a DOS path, resolved part by part: the exact name if it exists, else the one
/// entry equal to it ignoring case; a part that does not exist keeps its spelling. None for a
/// drive other than C:.
std::optional<std::string> ToHostPath(std::string_view dosPath);

/// The full DOS path for a host path (relative to the current directory when not absolute).
std::string ToDosPath(std::string_view hostPath);

/// The full DOS path of path (FExpand) with each part that exists spelt as it is on disk, the entry
/// ToHostPath resolves it to ("Makefile" gives "C:\...\makefile" where only that exists); a part
/// that does not exist keeps its spelling.
std::string DiskPath(std::string_view path);

/// The DOS (CP437) form of one host name, exact (DosTextOf): a backslash, '?' and '*' in it too
/// take their exact form, so the name is never read as a path or a wildcard.
std::string DosNameOf(std::string_view hostName);

/// path as a box shows it in about width characters: whole when it fits, else the drive, "\..."
/// and as many of its last parts as fit ("C:\...\texte\BRIEF.TXT"); a last part that does not fit
/// by itself keeps its end ("C:\...ein sehr langer Name.TXT").
std::string ShortPath(std::string_view path, std::size_t width);

} // namespace dos
