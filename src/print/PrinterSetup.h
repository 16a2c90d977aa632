#pragma once
// The printer settings dialog "Druckereinstellungen" and the printer-driver file it loads.
#include "edit/HelpContexts.h"
#include <cstdint>
#include <string>
#include <string_view>

class TDialog;

/// Help contexts of the dialog and of its three controls.

#pragma pack(push, 1)
/// The dialog's record: the check boxes, the radio buttons, then the port line.
struct TPrinterSetupData {
    std::uint16_t options;    ///< PrinterSettings.Options
    std::uint16_t typeChoice; ///< PrinterSettings.TypeChoice
    std::uint8_t port[80];    ///< PrinterSettings.Port: a length byte and 79 bytes
};
#pragma pack(pop)

/// The dialog at (10,1)-(45,22) on the desktop, not yet run, with the focus on "Abbruch".
TDialog* NewPrinterSetupDialog();

/// The handler of cmPrinterSetup: runs the dialog on PrinterSettings; on confirmation derives the
/// effective values, asks for the driver file and loads it when "~A~nderer" is chosen, upper-cases
/// Port (and DriverPath when asked for) and saves the configuration.
void PrinterSetup();
