#pragma once
// The configuration file VELUMAR.CFG: finding it, reading the printer settings from it at start-up
// and writing them back after the settings dialog.
#include <functional>
#include <string>
#include <string_view>

/// The name of the configuration file.
inline constexpr std::string_view ConfigFileName = "VELUMAR.CFG";

/// The program's own file in DOS form, whose directory holds the configuration file; it is
/// dos::ProgramPath unless a test puts the program elsewhere.
extern std::function<std::string()> ConfigProgramPath;

/// The user's configuration folder of the program in DOS form: $XDG_CONFIG_HOME/velumar, else
/// $HOME/.config/velumar; empty when neither variable names an absolute folder.
std::string UserConfigDirectory();

/// The name under which VELUMAR.CFG is found: the bare name in the current directory, else the path
/// in the user's configuration folder, else the one in the program's directory; empty when none
/// of them exists.
std::string LocateConfigFile();

/// Reads PrinterSettings from the configuration file, derives its effective values and, for a type
/// that uses a driver file, loads the driver it names. Without a file that can be opened shows why
/// and answers false: printing is then not available for the run. A file that fails while it is
/// read leaves the initial settings and is not written over later without asking.
bool LoadConfiguration();

/// Writes Port, Options, TypeChoice and DriverPath to the configuration file found now when it is
/// writable, else to the user's configuration folder (created when missing), never damaging the old
/// file; a failure is told in an information box and the settings in memory stay as they are.
void SaveConfiguration();
