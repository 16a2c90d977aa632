// The printer settings dialog: its picture and record, confirming and cancelling, the driver file's
// format and the two ways choosing a driver fails.
#include "print/PrinterSetup.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>

#include "edit/EditTestSupport.h"
#include "platform/ui/dialogs/TDialog.h"
#include "print/ConfigTestSupport.h"
#include "print/PrinterDriverFile.h"
#include "print/PrinterSettings.h"

namespace {

using print_testing::ExpectBox;

class PrinterSetupDialog : public print_testing::ConfigFolder {
protected:
    PrinterSetupDialog() { dir.Write("VELUMAR.CFG", "ALT\r\n0\r\n0\r\n\r\n"); }

    // Sets the four saved values in the order of the file's lines; DeriveSettings must come last,
    // as it works out the rest, such as PrinterType, from them.
    void Settings(std::string port, std::uint16_t options, std::uint16_t typeChoice, std::string driverPath) {
        PrinterSettings = {std::move(port), options, typeChoice, std::move(driverPath)};
        DeriveSettings();
    }
    std::string Saved() const { return dir.Read("VELUMAR.CFG"); }

    // PrinterSetup() returns only when the dialog has ended, so a test queues its keys, snapshots
    // and expected boxes beforehand, in the order in which the dialogs will use them.
    edit_testing::DialogApp d;
};

TEST_F(PrinterSetupDialog, ShowsTheSettingsAndEnterAtOnceCancels) {
    Settings("lpt2", poBold | poLineNumbers, ptIbmProPrinter, "");
    std::string picture;
    // The far edges are exclusive: 45 - 10 gives the 35 columns and 23 - 2 the 21 rows. The string
    // is filled while the dialog runs, so it must outlive PrinterSetup().
    d.Snap(picture, TRect(10, 2, 45, 23));
    d.Keys("<Enter>");
    PrinterSetup();
    EXPECT_EQ(picture, R"(
╔═[■]═ Druckereinstellungen ══════╗|
║                                 ║|
║  Optionen                       ║|
║   [X] Fettdruck                 ║|
║   [ ] Kursivdruck               ║|
║   [ ] Letter Quality            ║|
║   [X] Zeilennummern drucken     ║|
║                                 ║|
║  Druckertyp                     ║|
║   ( ) Epson LQ                  ║|
║   (•) IBM ProPrinter            ║|
║   ( ) HP Deskjet/Laserjet       ║|
║   ( ) Anderer                   ║|
║                                 ║|
║  Druckerport/Datei              ║|
║   lpt2                          ║|
║                                 ║|
║        OK   ▄      Abbruch ▄    ║|
║      ▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀▀    ║|
║                                 ║|
╚═════════════════════════════════╝|
)");
    EXPECT_EQ(Saved(), "ALT\r\n0\r\n0\r\n\r\n");
    EXPECT_EQ(PrinterSettings.Port, "lpt2");
    // The controls exchange data with the record by size alone, so a control added or removed
    // without its field would shift the ones after it.
    const std::unique_ptr<TDialog> dialog(NewPrinterSetupDialog());
    EXPECT_EQ(dialog->DataSize(), sizeof(TPrinterSetupData));
    EXPECT_EQ(dialog->helpCtx, hcPrinterSetupDialog);
}

TEST_F(PrinterSetupDialog, ConfirmingUnchangedRewritesTheFileWithThePortUpperCased) {
    // Bit 4 and a type choice of 4 are carried along; the driver path is not touched for Epson.
    Settings("lpt2\x84", 21, 4, "c:\\treiber.drv");
    // Tab moves from the Abbruch button to the check boxes, where Enter confirms instead. The
    // options are 16 + 4 + 1, and the 16 has no box among the four shown.
    d.Keys("<Tab><Enter>");
    PrinterSetup();
    // Upper-casing goes by CP437: 0x84 (ä) becomes 0x8E (Ä). Type 4 lies past the last button, 3,
    // yet is saved as 4 and takes effect as Epson.
    EXPECT_EQ(Saved(), "LPT2\x8E\r\n21\r\n4\r\nc:\\treiber.drv\r\n");
    EXPECT_EQ(PrinterSettings.PrinterType, ptEpsonLQ);
}

TEST_F(PrinterSetupDialog, TakesOptionsTypeAndPortFromTheControls) {
    Settings("LPT1", poItalic, ptEpsonLQ, "");
    // Fettdruck by Space, Kursivdruck off and Zeilennummern on by their letters, IBM, then the port,
    // whose blanks are no part of it.
    d.Keys("<Tab> kz<Tab><Down><Alt-P>  prn <Enter>");
    PrinterSetup();
    EXPECT_EQ(PrinterSettings.Options, poBold | poLineNumbers);
    EXPECT_EQ(PrinterSettings.TypeChoice, ptIbmProPrinter);
    EXPECT_EQ(PrinterSettings.PrinterType, ptIbmProPrinter);
    EXPECT_TRUE(PrinterSettings.Bold && PrinterSettings.LineNumbers && !PrinterSettings.Italic);
    EXPECT_EQ(PrinterSettings.Port, "PRN");
    EXPECT_EQ(Saved(), "PRN\r\n9\r\n1\r\n\r\n");
}

TEST_F(PrinterSetupDialog, OtherAsksForTheDriverAndLoadsItAlsoWhenThePromptIsLeftWithEsc) {
    dir.Write("DRV/M\xC3\xBC.DRV", "Mein Drucker\r\nFett ein >:\x1B\x45\r\n");
    for (const char* promptKeys : {"<Enter>", "<Esc>"}) {
        Settings("LPT1", 0, ptEpsonLQ, "drv\\m\x81.drv");
        // The path differs from the name on disk in case, separator and encoding: ü is 0x81 in
        // CP437 but C3 BC in UTF-8, and is saved as Ü, 0x9A. Clearing PrinterDriver next keeps the
        // second round from passing on what the first one loaded.
        PrinterDriver = TPrinterDriver{};
        // Two Tabs reach the printer types, three Downs go from type 0 to type 3, Anderer, and
        // Enter confirms, which opens the path prompt.
        d.Keys("<Tab><Tab><Down><Down><Down><Enter>");
        d.Keys(promptKeys);
        PrinterSetup();
        EXPECT_EQ(PrinterDriver.Description, "Mein Drucker") << promptKeys;
        EXPECT_EQ(PrinterDriver.OnCodes[0], "\x1B\x45");
        EXPECT_EQ(PrinterSettings.PrinterType, ptOther);
        EXPECT_EQ(Saved(), "LPT1\r\n0\r\n3\r\nDRV\\M\x9A.DRV\r\n");
    }
}

struct DriverFailure {
    const char* name;
    std::string path;
    const char* promptKeys;
    const char* message;
};

class DriverFailures : public PrinterSetupDialog, public testing::WithParamInterface<DriverFailure> {};

TEST_P(DriverFailures, LeaveTheEpsonCodesInEffectAndSaveOtherWithNoPath) {
    std::filesystem::create_directory(dir.Path() / "DRV");
    Settings("lpt1", 0, ptOther, GetParam().path);
    PrinterDriver.Description = "vorher";
    d.Keys("<Tab><Enter>");
    d.Keys(GetParam().promptKeys);
    ExpectBox(d.terminal, GetParam().message);
    d.Keys("<Enter>");
    PrinterSetup();
    // After a failure the choice and its effect part: TypeChoice stays ptOther and is saved as 3,
    // while the type in effect falls back to Epson.
    EXPECT_EQ(PrinterSettings.PrinterType, ptEpsonLQ);
    EXPECT_EQ(PrinterSettings.TypeChoice, ptOther);
    EXPECT_EQ(PrinterSettings.DriverPath, "");
    EXPECT_EQ(PrinterDriver.Description, "vorher");
    EXPECT_EQ(Saved(), "LPT1\r\n0\r\n3\r\n\r\n");
}

// One <Del> empties the prompt, as its text comes up selected. /dev/zero exists but has neither an
// end nor a line break, so it must be turned down rather than read. The names become part of the
// test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Paths, DriverFailures,
    testing::Values(
        DriverFailure{"NoPathHeld", "", "<Enter>", "Sie müssen schon etwas eingeben!"},
        DriverFailure{"PathDeleted", "DRV\\A.DRV", "<Del><Enter>", "Sie müssen schon etwas eingeben!"},
        DriverFailure{"MissingFile", "DRV\\FEHLT.DRV", "<Enter>", "Druckertreiber nicht gefunden!"},
        DriverFailure{"Directory", "DRV", "<Enter>", "Druckertreiber nicht gefunden!"},
        DriverFailure{"EndlessDevice", "C:\\dev\\zero", "<Enter>", "Druckertreiber nicht gefunden!"}),
    [](const testing::TestParamInfo<DriverFailure>& param) { return param.param.name; });

struct DriverCase {
    const char* name;
    std::string file;
    std::array<std::string, 7> lines; // description, then on and off of bold, italic, letter quality
};

class DriverFile : public print_testing::ConfigFolder, public testing::WithParamInterface<DriverCase> {};

TEST_P(DriverFile, GivesTheDescriptionAndTheSixControlStrings) {
    dir.Write("TEST.DRV", GetParam().file);
    ASSERT_TRUE(LoadPrinterDriver("TEST.DRV"));
    const std::array<std::string, 7> got = {PrinterDriver.Description, PrinterDriver.OnCodes[0],
                                            PrinterDriver.OffCodes[0], PrinterDriver.OnCodes[1],
                                            PrinterDriver.OffCodes[1], PrinterDriver.OnCodes[2],
                                            PrinterDriver.OffCodes[2]};
    EXPECT_EQ(got, GetParam().lines);
}

// A control string is what follows the first ">:" of its line, so "a>:b>:c" gives "b>:c". Without
// a marker the text starts at the second character: "Fett" gives "ett", while "X" and "c" give
// nothing. Ctrl-Z (0x1A) ends the file even in the middle of a line, lines after the seventh are
// ignored and lines that are not there give empty strings. In LongLine the 255 characters read
// lose their first, leaving 254, and the rest of that line is skipped, so "c" belongs to the next
// string.
INSTANTIATE_TEST_SUITE_P(
    Files, DriverFile,
    testing::Values(
        DriverCase{"Epson",
                   "Epson LQ-550\r\nFett ein >:\x1B\x45\r\nFett aus >:\x1B\x46\r\nKursiv ein >:\x1B\x34\r\n"
                   "Kursiv aus >:\x1B\x35\r\nLQ ein >:\x1Bx\x01\r\nLQ aus >:\x1Bx0\r\nweitere Zeile\r\n",
                   {"Epson LQ-550", "\x1B\x45", "\x1B\x46", "\x1B\x34", "\x1B\x35", "\x1Bx\x01", "\x1Bx0"}},
        DriverCase{"WithoutMarkerTheFirstCharacterGoes",
                   "D\r\nFett\x1B\x45\r\n>:\r\n\r\nX\r\na>:b>:c\r\n>:\x1A>:nach Ctrl-Z\r\n",
                   {"D", "ett\x1B\x45", "", "", "", "b>:c", ""}},
        DriverCase{"FewerLines", "Nur zwei\r\n>:\x1B\x45", {"Nur zwei", "\x1B\x45", "", "", "", "", ""}},
        DriverCase{"Empty", "", {"", "", "", "", "", "", ""}},
        // A CR alone ends a line, and so does an LF alone; one LF after a CR belongs to its line end.
        DriverCase{"CrAndLf", "D\r>:a\r\n\n>:b\n\rc", {"D", "a", "", "b", "", "", ""}},
        DriverCase{"LfAlone",
                   "Linux\nFett >:\x1B\x45\n>:\x1B\x46\n\n\n>:L\n>:l\n",
                   {"Linux", "\x1B\x45", "\x1B\x46", "", "", "L", "l"}},
        // Of a longer line 255 characters are read: the marker beyond them is not seen.
        DriverCase{"LongLine",
                   "D\r\n" + std::string(255, 'x') + ">:\x1B\r\n>:c\r\n",
                   {"D", std::string(254, 'x'), "c", "", "", "", ""}}),
    [](const testing::TestParamInfo<DriverCase>& param) { return param.param.name; });

// A plain TEST_F on a parameterised fixture: it runs once and must not call GetParam().
TEST_F(DriverFile, AFileThatCannotBeOpenedLeavesTheDriverAsItWas) {
    PrinterDriver.OnCodes[0] = "\x1B\x45";
    // On Linux a folder can be opened for reading and only the read fails, so opening alone does
    // not tell it from a file.
    std::filesystem::create_directory(dir.Path() / "DRV");
    EXPECT_FALSE(LoadPrinterDriver("FEHLT.DRV"));
    EXPECT_FALSE(LoadPrinterDriver("DRV"));
    EXPECT_EQ(PrinterDriver.OnCodes[0], "\x1B\x45");
}

} // namespace
