#pragma once
// The layout of VELUMAR.CFG: four lines, Port, Options, TypeChoice and DriverPath, each ended by
// CR LF as written; read leniently (blanks and line ends before a number, a sign or $hex).
#include <string>

#include "print/PrinterSettings.h"
#include "print/TextLineReader.h"

/// Reads the configuration file's Port, Options, TypeChoice and DriverPath into settings and derives
/// its effective values.
void ReadConfiguration(TextLineReader& reader, TPrinterSettings& settings);

/// The file's bytes for the four stored values of settings, as ReadConfiguration reads them back.
std::string ConfigurationText(const TPrinterSettings& settings);
