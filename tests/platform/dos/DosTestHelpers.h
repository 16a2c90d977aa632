#pragma once
// Helpers for the DOS layer's tests: a current directory for one test, DOS forms of host paths.
#include <filesystem>
#include <string>

namespace dos_testing {

/// Makes dir the current directory until destroyed.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::filesystem::path& dir);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

/// The DOS form "C:\..." of a host path.
std::string Dos(const std::filesystem::path& hostPath);

} // namespace dos_testing
