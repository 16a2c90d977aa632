#include "print/PrinterSettings.h"

TPrinterSettings PrinterSettings;
TPrinterDriver PrinterDriver;

void DeriveSettings(TPrinterSettings& settings) {
    settings.Bold = (settings.Options & poBold) != 0;
    settings.Italic = (settings.Options & poItalic) != 0;
    settings.LetterQuality = (settings.Options & poLetterQuality) != 0;
    settings.LineNumbers = (settings.Options & poLineNumbers) != 0;
    settings.PrinterType = PrinterTypeOf(settings.TypeChoice);
}
