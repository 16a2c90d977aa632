#pragma once
// Running part of a test as an ordinary user. The superuser may read and write everything, and the
// tests run as root in CI: a test about permissions drops to the user nobody in a child process.
#include <filesystem>
#include <functional>

namespace testing_support {

/// The user and group a test drops to.
constexpr unsigned OrdinaryId = 65534;

/// Runs step as user and group nobody in a child process when the tests run as root, else here;
/// returns what step returned (-1 when the child did not end normally). The child finds a copy of
/// the configuration beside the test program in its own configuration folder (XDG_CONFIG_HOME), so
/// it needs no way into the folder the tests were built in; from a current folder it may not enter
/// it goes to that copy's folder.
int RunUnprivileged(const std::function<int()>& step);

/// Runs body with its expectations as the ordinary user (RunUnprivileged); a failed expectation in
/// the child fails the test as well.
void AsOrdinaryUser(const std::function<void()>& body);

/// Lets everyone into dir and every folder below it, so that the ordinary user reaches the files.
void OpenToAll(const std::filesystem::path& dir);

} // namespace testing_support
