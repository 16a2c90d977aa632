/*
 * Loads the user's control strings: the file is read line by line through TextLineReader, then
 * each code line is cut down to the part after its marker. A file with too few lines leaves the
 * remaining strings empty.
 */
#include "print/PrinterDriverFile.h"

#include <algorithm>

namespace {
constexpr std::size_t MaxDriverLineLength = 255;
} // namespace

TPrinterDriver ReadPrinterDriver(TextLineReader& reader) {
    TPrinterDriver driver;
    driver.Description = reader.ReadLine(MaxDriverLineLength);
    for (std::size_t i = 0; i < driver.OnCodes.size(); ++i) {
        driver.OnCodes[i] = reader.ReadLine(MaxDriverLineLength);
        driver.OffCodes[i] = reader.ReadLine(MaxDriverLineLength);
    }
    for (std::size_t i = 0; i < driver.OnCodes.size(); ++i)
        for (std::string* codes : {&driver.OnCodes[i], &driver.OffCodes[i]}) {
            // Without a marker the count drops the first character; an empty line stays empty.
            const std::size_t marker = codes->find(">:");
            // "Bold>:X" has the marker at 4, so position is 5 and 7 - 5 - 1 = 1 character stays.
            // For an empty line the count wraps to 255, which RightPart caps at 0.
            const std::size_t position = marker == std::string::npos ? 0 : marker + 1;
            *codes = RightPart(*codes, static_cast<std::uint8_t>(codes->size() - position - 1));
        }
    return driver;
}

bool LoadPrinterDriver(std::string_view path) {
    TextLineReader reader;
    if (!reader.Open(path.substr(0, MaxPrinterPathLength))) return false;
    PrinterDriver = ReadPrinterDriver(reader);
    return true;
}

std::string RightPart(std::string_view s, std::uint8_t n) {
    return std::string(s.substr(s.size() - std::min<std::size_t>(n, s.size())));
}
