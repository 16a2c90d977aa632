/*
 * Runs the printer settings dialog on a copy of the settings and, once confirmed, carries the
 * result into PrinterSettings. The copy is a packed record whose layout must match the dialog's
 * controls. Effective values are derived next, then a driver file is requested if the chosen type
 * needs one, and the configuration is saved last so that it includes the outcome of that step.
 */
#include "print/PrinterSetup.h"

#include <algorithm>
#include <cstring>

#include "edit/RunDialog.h"
#include "edit/TWordInputLine.h"
#include "platform/text/GermanText.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dialogs/TButton.h"
#include "platform/ui/dialogs/TCluster.h"
#include "platform/ui/dialogs/TDialog.h"
#include "platform/ui/dialogs/TLabel.h"
#include "print/Configuration.h"
#include "print/PrinterDriverFile.h"
#include "print/PrinterSettings.h"
#include "print/PrinterTypes.h"

namespace {

// Builds the length-prefixed port the input line works on: "LPT1" becomes the byte 4 and four
// characters. The cap of 79 keeps the copy inside port[80].
TPrinterSetupData RecordOf(const TPrinterSettings& settings) {
    TPrinterSetupData data{};
    data.options = settings.Options;
    data.typeChoice = settings.TypeChoice;
    const std::size_t length = std::min(settings.Port.size(), MaxPrinterPathLength);
    data.port[0] = static_cast<std::uint8_t>(length);
    std::memcpy(data.port + 1, settings.Port.data(), length);
    return data;
}

void TakeRecord(const TPrinterSetupData& data, TPrinterSettings& settings) {
    settings.Options = data.options;
    settings.TypeChoice = data.typeChoice;
    settings.Port.assign(reinterpret_cast<const char*>(data.port + 1), data.port[0]);
}

// The driver's path is asked for on every confirmation of "~A~nderer"; a path that gives no
// driver leaves the Epson codes in effect and no path to save.
void ChooseDriver() {
    // The current path is passed in and also receives the answer, so the checks below work on
    // DriverPath itself.
    InputBox("Pfad und Namen des Druckertreibers", "", PrinterSettings.DriverPath,
             static_cast<int>(MaxPrinterPathLength));
    if (PrinterSettings.DriverPath.empty()) {
        MessageBox(text::Cp437Text("Sie müssen schon etwas eingeben!"), mfError | mfOKButton);
        PrinterSettings.PrinterType = ptEpsonLQ;
    } else if (!LoadPrinterDriver(PrinterSettings.DriverPath)) {
        MessageBox("Druckertreiber nicht gefunden!", mfError | mfOKButton);
        // TypeChoice is left alone, so the dialog still shows the driver type next time; the
        // fallback lasts until DeriveSettings runs again. PrinterDriver may still hold strings
        // from an earlier load, which this type does not use.
        PrinterSettings.PrinterType = ptEpsonLQ;
        PrinterSettings.DriverPath.clear();
    }
    PrinterSettings.DriverPath = text::UpperCaseGerman(PrinterSettings.DriverPath);
}

} // namespace

// The three data controls are inserted in the field order of TPrinterSetupData; moving one means
// changing the record too.
TDialog* NewPrinterSetupDialog() {
    auto* dialog = new TDialog(TRect(10, 1, 45, 22), "Druckereinstellungen");
    dialog->helpCtx = hcPrinterSetupDialog;
    auto* options = new TCheckBoxes(
        TRect(3, 3, 32, 7), {"~F~ettdruck", "~K~ursivdruck", "~L~etter Quality", "~Z~eilennummern drucken"});
    options->helpCtx = hcPrintOptions;
    dialog->Insert(options);
    dialog->Insert(new TLabel(TRect(2, 2, 11, 3), "O~p~tionen", options));
    auto* type = new TRadioButtons(TRect(3, 9, 32, 13), {});
    // The button's position becomes typeChoice, so the buttons must follow the row order of
    // PrinterTypes.
    for (const TPrinterType& printer : PrinterTypes)
        type->strings.push_back(text::Cp437Text(printer.Label));
    type->helpCtx = hcPrinterType;
    dialog->Insert(type);
    dialog->Insert(new TLabel(TRect(2, 8, 15, 9), "Drucker~t~yp", type));
    auto* port = new TWordInputLine(TRect(3, 15, 32, 16), static_cast<int>(MaxPrinterPathLength));
    port->helpCtx = hcPrinterPort;
    dialog->Insert(port);
    dialog->Insert(new TLabel(TRect(2, 14, 32, 15), "Drucker~p~ort/Datei", port));
    dialog->Insert(new TButton(TRect(5, 17, 15, 19), "~O~K", cmOK, bfDefault));
    dialog->Insert(new TButton(TRect(19, 17, 30, 19), "Abbruch", cmCancel, bfNormal));
    return dialog;
}

void PrinterSetup() {
    TPrinterSetupData data = RecordOf(PrinterSettings);
    if (RunDialog(NewPrinterSetupDialog(), &data) == cmCancel) return;
    TakeRecord(data, PrinterSettings);
    // Must precede ChooseDriver, because it recomputes PrinterType and would undo the Epson
    // fallback.
    DeriveSettings();
    if (PrinterSettings.PrinterType == ptOther) ChooseDriver();
    // A port of nothing but blanks becomes empty here, which the print job takes as LPT1.
    PrinterSettings.Port = text::UpperCaseGerman(PortName(PrinterSettings.Port));
    SaveConfiguration();
}
