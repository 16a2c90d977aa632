/*
 * Selects control bytes from the printer type's table row, or from the loaded driver strings if
 * that row defers to them.
 */
#include "print/PrinterCodes.h"

#include "print/PrinterTypes.h"

std::optional<std::string> ModeOnCode(std::uint8_t printerType, std::size_t mode,
                                      const TPrinterDriver& driver) {
    // The index is not checked, so printerType must come from PrinterTypeOf or a pt* constant.
    const TPrinterType& type = PrinterTypes[printerType];
    if (type.Driver) return driver.OnCodes[mode];
    if (!type.Modes[mode].Missing.empty()) return std::nullopt;
    return std::string(type.Modes[mode].On);
}

std::string ResetCodes(std::uint8_t printerType, const TPrinterDriver& driver) {
    const TPrinterType& type = PrinterTypes[printerType];
    if (type.Driver) return driver.OffCodes[0] + driver.OffCodes[1] + driver.OffCodes[2];
    return std::string(type.Reset);
}
