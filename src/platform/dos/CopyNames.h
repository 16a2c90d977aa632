#pragma once
// The one naming scheme for the copies kept beside a file: its backup (".BAK") and its emergency
// copies (".SAV", then ".SA1" ... ".SA9"). BRIEF.TXT has BRIEF.BAK and BRIEF.SAV as long as no other
// file of its folder has the stem BRIEF; otherwise its copies carry its whole name, BRIEF.TXT.BAK,
// so that BRIEF.TXT and BRIEF.DOC never share one. Copies kept away from their file's folder carry
// its whole path.
#include <string>
#include <string_view>
#include <vector>

namespace dos {

/// The name a copy with extension (".BAK", ".SAV", ...) of the file name takes in a folder holding
/// folderNames (the file's own name among them or not). The short form STEM + extension is taken
/// unless another name of the folder, ignoring case, has the same stem or is the stem itself, or the
/// file's own extension is one of the scheme's; names with the scheme's extensions are copies and
/// share nothing. A name without an extension always gets name + extension.
std::string CopyName(const std::vector<std::string>& folderNames, std::string_view name,
                     std::string_view extension);

/// The extensions of the emergency copies, in the order they are taken.
const std::vector<std::string>& EmergencyExtensions();

/// The names in the host folder dir, "." and ".." left out; empty when it cannot be read.
std::vector<std::string> FolderNames(const std::string& dir);

/// The name of a copy of the file hostPath kept in another folder: its whole host path with '%'
/// for each '/', then extension ("/home/ute/BRIEF.TXT" gives "%home%ute%BRIEF.TXT.SAV").
std::string AwayCopyName(std::string_view hostPath, std::string_view extension);

/// The DOS path of the backup of the file at dosPath by the scheme; empty where no backup is made:
/// beside a file in a sticky folder that everybody may write (/tmp, /var/tmp), where other programs
/// keep their temporary copies of files that may be another user's.
std::string BackupPathOf(std::string_view dosPath);

} // namespace dos
