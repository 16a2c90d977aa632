/*
 * Opens groups of well-known configuration files, each in its own editor window. WindowsFileSet,
 * set by the caller, picks the group. Names are tried in table order and a visible new window
 * becomes active, so the last file found in a group ends up in front: WIN.INI for the Windows set,
 * if it exists.
 */
#include "app/SystemFileSets.h"

#include <array>
#include <span>

#include "app/OpenEditorWindow.h"
#include "app/SharedState.h"
#include "platform/dos/Environment.h"
#include "platform/dos/FSearch.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"

namespace {

constexpr std::array<std::string_view, 3> DrDosFiles = {"TASKMAX.INI", "VIEWMAX.INI", "DRDOS.INI"};
constexpr std::array<std::string_view, 4> NovellDosFiles = {"TASKMGR.INI", "DEFAULT.INI", "SETUP.INI",
                                                            "NWDOS.INI"};
constexpr std::array<std::string_view, 4> MsDosFiles = {"MSMAIL.INI", "PROTOCOL.INI", "DBLSPACE.INI",
                                                        "MEMMAKER.STS"};
constexpr std::array<std::string_view, 4> StartUpFiles = {"CONFIG.PTS", "AUTOPTS.BAT", "CONFIG.SYS",
                                                          "AUTOEXEC.BAT"};
constexpr std::array<std::string_view, 8> WindowsFiles = {"MOUSE.INI",   "MSD.INI",     "CONTROL.INI",
                                                          "MPLAYER.INI", "PROGMAN.INI", "WINFILE.INI",
                                                          "SYSTEM.INI",  "WIN.INI"};

// An empty search result means the file was not found, and the loop simply goes on to the next
// name.
void OpenFoundAlongPath(std::span<const std::string_view> names) {
    const std::string path = dos::GetEnv("PATH");
    for (const std::string_view name : names)
        if (const std::string found = dos::FSearch(name, path); !found.empty()) OpenEditorWindow(found, true);
}

// The returned span points into the constant tables above, which live as long as the program.
std::span<const std::string_view> OperatingSystemFiles() {
    // Compared exactly: "drdos" is not DR DOS.
    const std::string os = dos::GetEnv("OS");
    if (os == "DRDOS") return DrDosFiles;
    if (os == "NWDOS") return NovellDosFiles;
    // An unset or unknown value ends here too: OS=Windows_NT selects the MS-DOS table.
    return MsDosFiles;
}

} // namespace

void OpenSystemFileSet() {
    if (WindowsFileSet) {
        OpenFoundAlongPath(WindowsFiles);
        // Clearing the flag makes a later call open the system set unless the caller sets it
        // again. This branch returns without cascading; ProcessArguments cascades after each
        // argument anyway.
        WindowsFileSet = false;
        return;
    }
    OpenFoundAlongPath(OperatingSystemFiles());
    // Found in the current directory or the root, the start-up files are opened where DOS reads them.
    for (const std::string_view name : StartUpFiles)
        if (!dos::FSearch(name, "\\").empty()) OpenEditorWindow("\\" + std::string(name), true);
    TProgram::DeskTop->Cascade(TProgram::DeskTop->GetExtent());
}
