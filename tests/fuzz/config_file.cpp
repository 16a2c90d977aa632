// The configuration-file reader on any bytes: no crash, lines kept within their limit and free of
// line ends, effective values that follow the stored ones, and settings that read back the same
// once written in the file's layout.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "print/ConfigFile.h"
#include "print/PrinterSettings.h"
#include "print/TextLineReader.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

bool IsLine(const std::string& s) {
    return s.size() <= MaxPrinterPathLength && s.find_first_of("\r\n") == std::string::npos &&
           s.find('\x1A') == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TextLineReader reader(std::string_view(reinterpret_cast<const char*>(data), size));
    TPrinterSettings settings;
    ReadConfiguration(reader, settings);
    Check(IsLine(settings.Port) && IsLine(settings.DriverPath));
    Check(settings.PrinterType == PrinterTypeOf(settings.TypeChoice));
    Check(settings.Bold == ((settings.Options & poBold) != 0));
    Check(settings.LineNumbers == ((settings.Options & poLineNumbers) != 0));

    const std::string written = ConfigurationText(settings);
    TextLineReader again(written);
    TPrinterSettings back;
    ReadConfiguration(again, back);
    Check(back.Port == settings.Port && back.Options == settings.Options &&
          back.TypeChoice == settings.TypeChoice && back.DriverPath == settings.DriverPath);
    return 0;
}
