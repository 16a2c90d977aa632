#include "platform/dos/Environment.h"

#include "platform/dos/DosName.h"
#include "platform/dos/DosPath.h"
#include "platform/text/Cp437.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace dos {

namespace {

std::vector<std::string>& Arguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

// A host directory in DOS form; a relative one stays relative.
std::string DosDirectory(const std::string& hostDir) {
    if (hostDir.starts_with('/')) return ToDosPath(hostDir);
    std::string dir = DosNameOf(hostDir);
    for (char& c : dir)
        if (c == '/') c = '\\';
    return dir;
}

std::string DosSearchPath(std::string_view hostPath) {
    std::string out;
    std::size_t start = 0;
    while (start <= hostPath.size()) {
        std::size_t end = hostPath.find(':', start);
        if (end == std::string_view::npos) end = hostPath.size();
        // An empty entry means the current directory, which DOS searches first anyway.
        if (end > start) {
            if (!out.empty()) out += ';';
            out += DosDirectory(std::string(hostPath.substr(start, end - start)));
        }
        start = end + 1;
    }
    return out;
}

} // namespace

void SetCommandLine(int argc, const char* const* argv) {
    std::vector<std::string>& arguments = Arguments();
    arguments.assign(argv, argv + argc);
}

int ParamCount() {
    const std::size_t count = Arguments().size();
    return count > 1 ? static_cast<int>(count - 1) : 0;
}

std::string ParamStr(int index) {
    if (index == 0) return ProgramPath();
    if (index < 0 || static_cast<std::size_t>(index) >= Arguments().size()) return {};
    // A name CP437 lacks characters for keeps their exact form, so it opens its own file.
    return DosTextOf(Arguments()[static_cast<std::size_t>(index)]);
}

std::string ProgramPath() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof buffer)
        return ToDosPath({buffer, static_cast<std::size_t>(n)});
    // Without /proc the name the program was started with is the best guess.
    if (!Arguments().empty() && Arguments()[0].find('/') != std::string::npos)
        return ToDosPath(Arguments()[0]);
    return {};
}

std::string GetEnv(std::string_view name) {
    const std::string hostName = text::Cp437ToHost(name);
    const char* value = std::getenv(hostName.c_str());
    if (hostName == "PATH") return value ? DosSearchPath(value) : std::string();
    if (hostName == "COMSPEC") {
        if (!value || !*value) value = std::getenv("SHELL");
        return DosDirectory(value && *value ? value : "/bin/sh");
    }
    return value ? text::HostToCp437(value) : std::string();
}

} // namespace dos
