#pragma once
// Helpers for the DOS layer's tests: a current directory for one test, and running a step as an
// unprivileged user (root may write anything, so permission tests need someone else).
#include <filesystem>
#include <functional>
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

/// Runs step as user and group 65534 in a child process when we are root, else here; returns
/// what step returned (or -1 when the child did not end normally).
int RunUnprivileged(const std::function<int()>& step);

/// Lets everyone into dir and the files below it (for RunUnprivileged).
void OpenToAll(const std::filesystem::path& dir);

/// The DOS form "C:\..." of a host path.
std::string Dos(const std::filesystem::path& hostPath);

} // namespace dos_testing
