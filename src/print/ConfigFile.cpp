/*
 * Turns four printer settings into text lines and back; the lines carry no keys, so both functions
 * must keep the same order.
 */
#include "print/ConfigFile.h"

void ReadConfiguration(TextLineReader& reader, TPrinterSettings& settings) {
    settings.Port = reader.ReadLine(MaxPrinterPathLength);
    settings.Options = reader.ReadNumber();
    settings.TypeChoice = reader.ReadNumber();
    settings.DriverPath = reader.ReadLine(MaxPrinterPathLength);
    // Comes last because it works from the values just read.
    DeriveSettings(settings);
}

std::string ConfigurationText(const TPrinterSettings& settings) {
    return settings.Port + "\r\n" + std::to_string(settings.Options) + "\r\n" +
           std::to_string(settings.TypeChoice) + "\r\n" + settings.DriverPath + "\r\n";
}
