#pragma once
// A folder for the tests of reading and saving whole files, with the disk calls under the test's
// control and a look at what a save leaves behind.
#include "DiskFaults.h"
#include "DosTestHelpers.h"
#include "platform/dos/FileIO.h"
#include "platform/dos/SaveCalls.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace dos_testing {

class FileIO : public ::testing::Test {
protected:
    std::string At(const std::string& name) const { return Dos(temp.Path()) + "\\" + name; }
    struct stat Stat(const std::string& name) const {
        struct stat st {};
        EXPECT_EQ(lstat((temp.Path() / name).c_str(), &st), 0) << name;
        return st;
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(temp.Path() / name); }
    // Saves with the given disk calls in place.
    dos::WriteResult SaveWith(const dos::detail::SaveCalls& calls, const std::string& path,
                              std::initializer_list<std::string_view> parts, const std::string& backup) {
        dos::detail::Calls = calls;
        return dos::WriteFileSafely(path, parts, backup);
    }
    // Temporary files and copies of the old text a save leaves behind: there must never be any.
    std::vector<std::string> LeftOvers() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(temp.Path())) {
            const std::string name = e.path().filename().string();
            const std::string ext = e.path().extension().string();
            if (name.find(".sav~") != std::string::npos || name.find(".bak~") != std::string::npos ||
                (ext.size() == 4 && ext.starts_with(".SA")))
                names.push_back(name);
        }
        return names;
    }
    testing_support::TempDir temp;
    dos_testing::DiskFaults faults;
};

} // namespace dos_testing
