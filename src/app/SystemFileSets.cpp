#include "app/SystemFileSets.h"

#include <array>
#include <span>

#include "app/OpenEditorWindow.h"
#include "app/SharedState.h"
#include "platform/dos/Environment.h"
#include "platform/dos/FileAttr.h"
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

bool IsFile(const std::string& candidate) {
    std::uint8_t attr = 0;
    return dos::GetFAttr(candidate, attr) == 0 && (attr & (dos::faDirectory | dos::faVolumeID)) == 0;
}

void OpenFoundAlongPath(std::span<const std::string_view> names) {
    const std::string path = dos::GetEnv("PATH");
    for (const std::string_view name : names)
        if (const std::string found = FSearch(name, path); !found.empty()) OpenEditorWindow(found, true);
}

std::span<const std::string_view> OperatingSystemFiles() {
    // Compared exactly: "drdos" is not DR DOS.
    const std::string os = dos::GetEnv("OS");
    if (os == "DRDOS") return DrDosFiles;
    if (os == "NWDOS") return NovellDosFiles;
    return MsDosFiles;
}

} // namespace

std::string FSearch(std::string_view name, std::string_view dirList) {
    std::string candidate(name);
    if (IsFile(candidate)) return candidate;
    std::size_t start = 0;
    while (start < dirList.size()) {
        std::size_t end = dirList.find(';', start);
        if (end == std::string_view::npos) end = dirList.size();
        std::string directory(dirList.substr(start, end - start));
        start = end + 1;
        if (directory.empty()) continue;
        if (directory.back() != ':' && directory.back() != '\\') directory += '\\';
        candidate = directory + std::string(name);
        if (IsFile(candidate)) return candidate;
    }
    return {};
}

void OpenSystemFileSet() {
    if (WindowsFileSet) {
        OpenFoundAlongPath(WindowsFiles);
        WindowsFileSet = false;
        return;
    }
    OpenFoundAlongPath(OperatingSystemFiles());
    // Found in the current directory or the root, the start-up files are opened where DOS reads them.
    for (const std::string_view name : StartUpFiles)
        if (!FSearch(name, "\\").empty()) OpenEditorWindow("\\" + std::string(name), true);
    TProgram::DeskTop->Cascade(TProgram::DeskTop->GetExtent());
}
