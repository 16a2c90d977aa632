#pragma once
// The standard dialogs run modally on the shared test application, inside a temporary current
// directory with files of known sizes and times.
#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>

#include "platform/dos/DosPath.h"
#include "platform/text/Cp437.h"
#include "support/TempDir.h"
#include "support/ui/TestApp.h"

namespace std_test {

using ui_testing::ScreenShows;

/// Gives a file or directory the local time 5 March 2024, hour:minute.
inline void SetTime(const std::filesystem::path& path, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 5;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = std::mktime(&tm);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

/// A temporary folder that is the current directory while the fixture lives.
struct InTempDir {
    InTempDir() : saved(std::filesystem::current_path()) { std::filesystem::current_path(dir.Path()); }
    ~InTempDir() { std::filesystem::current_path(saved); }
    /// The folder in DOS form, ending in '\'.
    std::string Dos() const { return dos::ToDosPath(dir.Path().string()) + "\\"; }

    testing_support::TempDir dir;
    std::filesystem::path saved;
};

/// The application the standard dialogs run on modally.
using StdFixture = ui_testing::TestApp<>;

} // namespace std_test
