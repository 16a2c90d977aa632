#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it.
#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    /// Writes bytes to a file below the folder (creating folders on the way) and returns its path.
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const;
    /// The bytes of a file below the folder.
    std::string Read(std::string_view name) const;

private:
    std::filesystem::path path_;
};

} // namespace testing_support
