/*
 * Derives the state folder from the environment alone, and separately creates a folder level by
 * level and checks its owner.
 */
#include "platform/dos/StateFolder.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {

std::string StateFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && *state == '/') return std::string(state) + "/velumar";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr && *home == '/' ? home : "") + "/.local/state/velumar";
}

bool MakeOwnFolder(const std::string& path) {
    // Failures are ignored: an existing parent is fine, and a missing one makes the last mkdir
    // fail.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    // lstat, so a link in the folder's place gives false.
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

} // namespace dos
