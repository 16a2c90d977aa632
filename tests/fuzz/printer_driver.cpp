// The printer-driver reader on any bytes: no crash, and a description and control strings that are
// parts of one line each, within the line limit and free of line ends.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "print/PrinterDriverFile.h"
#include "print/PrinterSettings.h"
#include "print/TextLineReader.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

bool IsLinePart(const std::string& s, std::size_t maxLength) {
    return s.size() <= maxLength && s.find_first_of("\r\n") == std::string::npos &&
           s.find('\x1A') == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TextLineReader reader(bytes);
    const TPrinterDriver driver = ReadPrinterDriver(reader);
    Check(IsLinePart(driver.Description, 255));
    for (std::size_t i = 0; i < driver.OnCodes.size(); ++i)
        for (const std::string* codes : {&driver.OnCodes[i], &driver.OffCodes[i]})
            Check(IsLinePart(*codes, 254) && bytes.find(*codes) != std::string_view::npos);
    return 0;
}
