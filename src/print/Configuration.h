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

/// The name under which VELUMAR.CFG is found: the bare name in the current directory, else the
/// path in the program's directory; empty when neither exists. At most 79 characters.
std::string LocateConfigFile();

/// Reads PrinterSettings from the configuration file and derives its effective values; without a
/// readable file shows why and answers false: printing is then not available for the run.
bool LoadConfiguration();

/// Writes Port, Options, TypeChoice and DriverPath to the configuration file found now (a new one in
/// the program's directory when there is none), never damaging the old file; a failure is told in
/// an information box and the settings in memory stay as they are.
void SaveConfiguration();
