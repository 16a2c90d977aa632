/*
 * Switches the process's current directory for a scope and turns host paths into DOS form.
 */
#include "DosTestHelpers.h"

#include "platform/dos/DosPath.h"

namespace dos_testing {

CurrentDirectory::CurrentDirectory(const std::filesystem::path& dir)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

CurrentDirectory::~CurrentDirectory() {
    // The overload with an error code does not throw, and an exception leaving a destructor would
    // end the program.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

std::string Dos(const std::filesystem::path& hostPath) {
    // Resolves symbolic links but accepts a path whose last parts do not exist yet.
    return dos::ToDosPath(std::filesystem::weakly_canonical(hostPath).string());
}

} // namespace dos_testing
