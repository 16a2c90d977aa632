#pragma once
// The user's state folder for the program's own files: $XDG_STATE_HOME/velumar, else
// ~/.local/state/velumar.
#include <string>

namespace dos {

/// The program's state folder (it may not exist yet).
std::string StateFolder();
/// Makes the folder at path and the folders above it (0700) when missing; true when it is a folder
/// of this user's.
bool MakeOwnFolder(const std::string& path);

} // namespace dos
