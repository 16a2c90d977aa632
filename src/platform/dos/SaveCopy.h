#pragma once
// Copies of a text tied to their file by the names of CopyNames.h: BRIEF.TXT has BRIEF.SAV, else
// BRIEF.SA1 ... BRIEF.SA9 (BRIEF.TXT.SAV ... where another file has the stem BRIEF); in the current
// folder or the home they carry the file's whole path. The emergency copies of changed texts when
// the program has to end, and the whole old text while a file is written in place, use them.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

/// Writes parts as a new copy beside the file at dosPath under the first free name of the scheme,
/// each created exclusively (no link followed) with mode 0600 and shown only once it is whole; the
/// file itself is never touched. Where no copy can be made beside the file, it is made in the
/// current folder (when that is another), then in the user's home, under the file's whole path. Returns the
/// copy's DOS path; the file's own when it holds these very bytes already (no copy is needed); empty when
/// none could be written.
std::string WriteEmergencyCopy(std::string_view dosPath, std::initializer_list<std::string_view> parts);

/// The same for an untitled text: VELUMAR.SAV (.SA1 ...) in the current folder, else in the home.
std::string WriteUntitledEmergencyCopy(std::initializer_list<std::string_view> parts);

/// A copy of the file found beside it, in the current folder, in the home or in the temporary folder.
struct SaveCopyFound {
    std::string dosPath; ///< the newest one
    bool newer = false;  ///< written after the file was last changed (or the file is gone)
};

/// The newest copy of the file at dosPath, none when there is none.
std::optional<SaveCopyFound> FindSaveCopy(std::string_view dosPath);

namespace detail {

/// Gives the whole copy at tempPath, in the folder of the host file hostPath, a second name: the
/// first free name of the scheme beside the file. Its host path; empty when every name is taken or
/// the folder refuses.
std::string PublishSaveCopy(const std::string& tempPath, const std::string& hostPath);
/// The same in the folder dir away from the file: the first free name carrying its whole path.
std::string PublishAwayCopy(const std::string& tempPath, const std::string& dir, const std::string& hostPath);

} // namespace detail

} // namespace dos
