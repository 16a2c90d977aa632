// The configuration file: its reading rules, writing it back, where it is found, and a start-up
// without one.
#include "print/Configuration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/AppCommands.h"
#include "app/AppScenario.h"
#include "edit/EditTestSupport.h"
#include "platform/dos/CriticalError.h"
#include "platform/dos/FSearch.h"
#include "platform/dos/SaveCalls.h"
#include "platform/ui/core/SystemError.h"
#include "platform/ui/core/TView.h"
#include "print/ConfigFile.h"
#include "print/ConfigTestSupport.h"
#include "print/PrinterSettings.h"
#include "print/TextLineReader.h"
#include "support/KeyScript.h"
#include "support/TempDir.h"

#include <cerrno>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing_support;

namespace {

using Configuration = print_testing::ConfigFolder;
using print_testing::ExpectBox;

// One file text and the settings that reading it must give. typeChoice is the number as it stands
// in the file, printerType is what gets derived from it: 0 to 3 stand for themselves, 4 gives 0,
// and 7 and 65535 give 3.
struct ReadCase {
    const char* name;
    std::string file;
    std::string port;
    std::uint16_t options;
    std::uint16_t typeChoice;
    std::string driverPath;
    std::uint8_t printerType;
};

class ConfigurationReading : public testing::TestWithParam<ReadCase> {};

TEST_P(ConfigurationReading, GivesTheFourValuesAndTheTypeTheyChoose) {
    const ReadCase& c = GetParam();
    // The reader works on the text itself and the settings are a local object, so these cases
    // touch neither a folder nor the global PrinterSettings.
    TextLineReader reader(c.file);
    TPrinterSettings settings;
    ReadConfiguration(reader, settings);
    EXPECT_EQ(settings.Port, c.port);
    EXPECT_EQ(settings.Options, c.options);
    EXPECT_EQ(settings.TypeChoice, c.typeChoice);
    EXPECT_EQ(settings.DriverPath, c.driverPath);
    EXPECT_EQ(settings.PrinterType, c.printerType);
    // The flags are derived from the option bits during reading. With 11 = 1 + 2 + 8, bold, italic
    // and line numbers are on and letter quality is off; with 21 the bit of value 16 stays in
    // Options but sets no flag.
    EXPECT_EQ(settings.Bold, (c.options & poBold) != 0);
    EXPECT_EQ(settings.Italic, (c.options & poItalic) != 0);
    EXPECT_EQ(settings.LetterQuality, (c.options & poLetterQuality) != 0);
    EXPECT_EQ(settings.LineNumbers, (c.options & poLineNumbers) != 0);
}

// Numbers may have leading blanks, a sign or a $ for hexadecimal, and keep their low 16 bits:
// 70000 becomes 70000 - 65536 = 4464, and -$1 becomes 65535. A number that does not fit 32 bits,
// or a run with a letter in it such as 1x, counts as 0. What follows the number on its line is
// skipped, so "5 Fett+LQ" gives 5. Lines missing at the end leave 0 or an empty text. A port of
// 100 characters is cut to 79.
INSTANTIATE_TEST_SUITE_P(
    Files, ConfigurationReading,
    testing::Values(
        ReadCase{"AsShipped", "LPT1\r\n0\r\n0\r\n\r\n", "LPT1", 0, 0, "", 0},
        ReadCase{"OnlyThePort", "LPT1", "LPT1", 0, 0, "", 0},
        ReadCase{"AllFourLines", "lpt2\r\n11\r\n3\r\nC:\\DRV\\EPSON.DRV\r\n", "lpt2", 11, 3,
                 "C:\\DRV\\EPSON.DRV", 3},
        ReadCase{"TypeSevenIsOther", "LPT1\r\n0\r\n7\r\n\r\n", "LPT1", 0, 7, "", 3},
        ReadCase{"TypeFourIsEpson", "LPT1\r\n0\r\n4\r\n\r\n", "LPT1", 0, 4, "", 0},
        ReadCase{"MeaninglessBitsKept", "PRN\r\n21\r\n0\r\n\r\n", "PRN", 21, 0, "", 0},
        ReadCase{"LongPortCut", std::string(100, 'A') + "\r\n5\r\n1\r\nX\r\n", std::string(79, 'A'), 5, 1,
                 "X", 1},
        ReadCase{"BlanksAndPlus", "LPT1\r\n  +5\r\n2\r\n\r\n", "LPT1", 5, 2, "", 2},
        // The number search crosses the empty line 2 and then reaches the end of the file.
        ReadCase{"EmptyLineTwo", "LPT1\r\n\r\n3\r\n\r\n", "LPT1", 3, 0, "", 0},
        ReadCase{"RestOfNumberLineSkipped", "LPT1\r\n5 Fett+LQ\r\n2 HP\r\nD\r\n", "LPT1", 5, 2, "D", 2},
        ReadCase{"Hex", "LPT1\r\n$1F\r\n-$1\r\n\r\n", "LPT1", 31, 65535, "", 3},
        ReadCase{"Low16Bits", "LPT1\r\n70000\r\n-2147483648\r\n\r\n", "LPT1", 70000 & 0xFFFF, 0, "", 0},
        ReadCase{"TooLargeReadsAsZero", "LPT1\r\n2147483648\r\n1\r\n\r\n", "LPT1", 0, 1, "", 1},
        ReadCase{"LettersReadAsZero", "LPT1\r\nfett\r\n1x\r\nD\r\n", "LPT1", 0, 0, "D", 0},
        // Only the first 32 characters of the run are converted: here 31 zeros and a 5.
        ReadCase{"LongRun", "LPT1\r\n" + std::string(31, '0') + "57\r\n1\r\n\r\n", "LPT1", 5, 1, "", 1},
        ReadCase{"CtrlZEndsTheFile", "LPT2\r\n9\x1A\r\n2\r\nD\r\n", "LPT2", 9, 0, "", 0},
        ReadCase{"CrAloneEndsALine", "COM1\r9\r2\rD", "COM1", 9, 2, "D", 2},
        ReadCase{"LfAloneEndsALine", "LPT2\n9\n2\nC:\\DRV\\A.DRV\n", "LPT2", 9, 2, "C:\\DRV\\A.DRV", 2},
        ReadCase{"UmlautsAndCaseKept", "c:\\dat\x84i.prn\r\n0\r\n0\r\n\r\n", "c:\\dat\x84i.prn", 0, 0, "",
                 0}),
    [](const testing::TestParamInfo<ReadCase>& param) { return param.param.name; });

TEST_F(Configuration, WritesFourLinesThatReadBackTheSame) {
    // The file must stand in the current directory beforehand: a save goes to the file that the
    // search finds, and with none there it would end up in the user's folder.
    dir.Write("VELUMAR.CFG", "LPT1\r\n0\r\n0\r\n\r\n");
    PrinterSettings.Port = "LPT2";
    // Bold, italic and line numbers add up to 1 + 2 + 8 = 11, the second line expected in the
    // file.
    PrinterSettings.Options = poBold | poItalic | poLineNumbers;
    PrinterSettings.TypeChoice = ptIbmProPrinter;
    SaveConfiguration();
    EXPECT_EQ(dir.Read("VELUMAR.CFG"), "LPT2\r\n11\r\n1\r\n\r\n");

    // Values outside the known options and types must survive the round trip unchanged. 0xFFF5 is
    // written as unsigned decimal 65525, and the byte 0x8E goes out as it is, without conversion
    // to UTF-8.
    PrinterSettings = {"C:\\OUT.PRN", 0xFFF5, 7, "C:\\TREIBER\\\x8E.DRV"};
    SaveConfiguration();
    EXPECT_EQ(dir.Read("VELUMAR.CFG"), "C:\\OUT.PRN\r\n65525\r\n7\r\nC:\\TREIBER\\\x8E.DRV\r\n");
    // Emptied first, so that the values checked below can have come from the file alone and not
    // from the assignment above.
    PrinterSettings = TPrinterSettings{};
    LoadConfiguration();
    EXPECT_EQ(PrinterSettings.Port, "C:\\OUT.PRN");
    EXPECT_EQ(PrinterSettings.Options, 0xFFF5);
    EXPECT_EQ(PrinterSettings.TypeChoice, 7);
    EXPECT_EQ(PrinterSettings.DriverPath, "C:\\TREIBER\\\x8E.DRV");
}

// The files are added from the last place searched to the first. Each new one must hide those
// before it, so every step proves one precedence.
TEST_F(Configuration, FoundInTheCurrentDirectoryThenTheUsersFolderThenBesideTheProgram) {
    dir.Write("PROG/VELUMAR.CFG", "PRN\r\n0\r\n0\r\n\r\n");
    EXPECT_EQ(LocateConfigFile(), ProgramDir() + "\\VELUMAR.CFG");
    dir.Write("XDG/velumar/VELUMAR.CFG", "LPT2\r\n0\r\n0\r\n\r\n");
    EXPECT_EQ(LocateConfigFile(), UserDir() + "\\VELUMAR.CFG");
    dir.Write("VELUMAR.CFG", "LPT3\r\n0\r\n0\r\n\r\n");
    EXPECT_EQ(LocateConfigFile(), "VELUMAR.CFG");
    LoadConfiguration();
    EXPECT_EQ(PrinterSettings.Port, "LPT3");

    std::filesystem::remove(dir.Path() / "VELUMAR.CFG");
    // A directory of that name does not count.
    std::filesystem::create_directory(dir.Path() / "VELUMAR.CFG");
    EXPECT_EQ(LocateConfigFile(), UserDir() + "\\VELUMAR.CFG");
    // The settings in memory still hold LPT3 from the load above. They go into the file that the
    // search finds now, the one in the user's folder, and the copy beside the program must stay as
    // it was.
    SaveConfiguration();
    EXPECT_EQ(dir.Read("XDG/velumar/VELUMAR.CFG"), "LPT3\r\n0\r\n0\r\n\r\n");
    EXPECT_EQ(dir.Read("PROG/VELUMAR.CFG"), "PRN\r\n0\r\n0\r\n\r\n");
}

TEST_F(Configuration, WithoutXdgConfigHomeTheUsersFolderIsInHome) {
    print_testing::EnvironmentValue home("HOME", (dir.Path() / "HOME").string());
    // An empty value counts as unset, and the XDG rules have a relative path ignored, so both must
    // lead to .config below HOME.
    for (const char* notAbsolute : {"", "relativ"}) {
        print_testing::EnvironmentValue xdgHome("XDG_CONFIG_HOME", notAbsolute);
        EXPECT_EQ(UserConfigDirectory(), dos::ToDosPath((dir.Path() / "HOME/.config/velumar").string()));
    }
}

TEST_F(Configuration, SavingWithNoFileLeftMakesOneInTheUsersFolder) {
    PrinterSettings.Port = "LPT1";
    SaveConfiguration();
    EXPECT_EQ(dir.Read("XDG/velumar/VELUMAR.CFG"), "LPT1\r\n0\r\n0\r\n\r\n");
    // A newly made folder gets mode 0700, so other users cannot look into it.
    EXPECT_EQ(std::filesystem::status(dir.Path() / "XDG/velumar").permissions(),
              std::filesystem::perms::owner_all);
}

TEST_F(Configuration, AFileThatTheUserCannotWriteIsSavedInTheUsersFolder) {
    // A system-wide installation: the program's file belongs to root; the user saves as nobody.
    dir.Write("PROG/VELUMAR.CFG", "PRN\r\n0\r\n0\r\n\r\n");
    // Handed over to user 65534, so that the child below may create the velumar folder in it.
    // Changing the owner needs root, hence the test stops here when it runs as an ordinary user.
    std::filesystem::create_directory(dir.Path() / "XDG");
    ASSERT_EQ(chown((dir.Path() / "XDG").c_str(), 65534, 65534), 0);
    // Without this the child could not pass through the temporary folder, and the save would fail
    // for a reason that is not the one under test.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
    PrinterSettings.Port = "LPT2";
    // Giving up root cannot be undone within a process, so a child does it and saves. It starts
    // with a copy of PrinterSettings as set above, while the parent keeps its rights for the
    // checks.
    const pid_t child = fork();
    if (child == 0) {
        // The order matters: once setuid has dropped root, the process may no longer change its
        // groups. Code 99 keeps a failure here apart from a completed save.
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
        SaveConfiguration();
        // _exit ends the child without destructors or exit handlers. A return would have it go on
        // as a second copy of the test run, tearing down the folder that the parent still needs.
        _exit(0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Zero means that the child ended normally with code 0; both the code 99 and a death by signal
    // give another value.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dir.Read("PROG/VELUMAR.CFG"), "PRN\r\n0\r\n0\r\n\r\n");
    EXPECT_EQ(dir.Read("XDG/velumar/VELUMAR.CFG"), "LPT2\r\n0\r\n0\r\n\r\n");
}

TEST_F(Configuration, AnInstalledLinkBesideTheProgramIsReadAndWrittenThrough) {
    // As installed: beside the program a link to the machine's settings in etc.
    dir.Write("ETC/velumar/VELUMAR.CFG", "PRN\r\n0\r\n0\r\n\r\n");
    std::filesystem::create_directory(dir.Path() / "PROG");
    std::filesystem::create_symlink(dir.Path() / "ETC/velumar/VELUMAR.CFG", dir.Path() / "PROG/VELUMAR.CFG");
    ASSERT_TRUE(LoadConfiguration());
    EXPECT_EQ(PrinterSettings.Port, "PRN");
    PrinterSettings.Port = "LPT2";
    SaveConfiguration();
    EXPECT_EQ(dir.Read("ETC/velumar/VELUMAR.CFG"), "LPT2\r\n0\r\n0\r\n\r\n");
    // A save that put a new file in place of the name would leave a regular file here and the
    // settings in etc unchanged.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "PROG/VELUMAR.CFG"));
}

TEST_F(Configuration, ProgramInTheRootSearchesTheDrivesCurrentDirectory) {
    // "C:" + the name: a file in the current directory of drive C, not in its root.
    dir.Write("VELUMAR.CFG", "LPT1\r\n");
    // The name comes back without the drive, just as a search of the current directory gives it.
    EXPECT_EQ(dos::FSearch("VELUMAR.CFG", "C:"), "VELUMAR.CFG");
    std::filesystem::create_directory(dir.Path() / "SUB");
    // One folder further down the same search must fail, which proves that "C:" does not mean the
    // root. "C:.." then reaches the file again, with a backslash put between folder and name.
    std::filesystem::current_path(dir.Path() / "SUB");
    EXPECT_EQ(dos::FSearch("VELUMAR.CFG", "C:"), "");
    EXPECT_EQ(dos::FSearch("VELUMAR.CFG", "C:.."), "C:..\\VELUMAR.CFG");
    // The list is split at the semicolon and a folder that does not exist is passed over. A folder
    // that already ends in a backslash gets no second one.
    EXPECT_EQ(dos::FSearch("VELUMAR.CFG", "C:\\NIRGENDS;" + ProgramDir() + "\\..\\"),
              ProgramDir() + "\\..\\VELUMAR.CFG");
}

TEST_F(Configuration, AProgramFolderWhoseNameHoldsASemicolonIsOneFolder) {
    dir.Write("PROG/Werk;zeug/VELUMAR.CFG", "LPT2\r\n0\r\n0\r\n\r\n");
    // The last part of the path is the program's name and the rest its folder. That folder must
    // not be handed to a search that splits its list at semicolons, or it would fall apart into
    // "...\Werk" and "zeug".
    ConfigProgramPath = [this] { return ProgramDir() + "\\Werk;zeug\\velumar"; };
    EXPECT_EQ(LocateConfigFile(), ProgramDir() + "\\Werk;zeug\\VELUMAR.CFG");
    LoadConfiguration();
    EXPECT_EQ(PrinterSettings.Port, "LPT2");
}

TEST_F(Configuration, AFailedSaveSaysSoAndKeepsTheSettings) {
    ConfigProgramPath = [this] { return ProgramDir() + "\\FEHLT\\velumar"; };
    // A regular file in place of XDG keeps the velumar folder from being created, and the program
    // folder set above does not exist, so there is no place left to save to.
    dir.Write("XDG", "a file where the folder should be");
    edit_testing::DialogApp d;
    PrinterSettings.Port = "LPT2";
    // The checks and the key are queued ahead, because SaveConfiguration runs the box itself and
    // returns after it is closed. Both checks look at the same box and must come before the Enter
    // that closes it.
    ExpectBox(d.terminal, "Konfigurationsdatei VELUMAR.CFG kann nicht erstellt werden!");
    ExpectBox(d.terminal, "Information");
    d.Keys("<Enter>");
    SaveConfiguration();
    EXPECT_EQ(PrinterSettings.Port, "LPT2");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "PROG" / "FEHLT"));
    EXPECT_EQ(dir.Read("XDG"), "a file where the folder should be");
}

TEST_F(Configuration, TheDriverOfTypeOtherIsLoadedAtStartUp) {
    // The first line is the description. After it, the text behind ">:" is the code that switches
    // a mode on, and the following line holds the one that switches it off.
    dir.Write("DRV/EIGEN.DRV", "Eigener\nFett >:<F>\n>:</F>\n");
    dir.Write("VELUMAR.CFG", "LPT1\r\n1\r\n3\r\nDRV\\EIGEN.DRV\r\n");
    LoadConfiguration();
    EXPECT_EQ(PrinterSettings.PrinterType, ptOther);
    EXPECT_EQ(PrinterDriver.OnCodes[0], "<F>");
    EXPECT_EQ(PrinterDriver.OffCodes[0], "</F>");

    // Without its file the Epson codes stand in; the path stays for the dialog to offer.
    PrinterDriver = TPrinterDriver{};
    std::filesystem::remove(dir.Path() / "DRV/EIGEN.DRV");
    edit_testing::DialogApp d;
    ExpectBox(d.terminal, "Druckertreiber nicht gefunden!");
    d.Keys("<Enter>");
    LoadConfiguration();
    // Just the derived type falls back to Epson. The description stays empty because the driver
    // was cleared above and nothing was loaded into it.
    EXPECT_EQ(PrinterSettings.PrinterType, ptEpsonLQ);
    EXPECT_EQ(PrinterSettings.DriverPath, "DRV\\EIGEN.DRV");
    EXPECT_EQ(PrinterDriver.Description, "");
}

TEST_F(Configuration, AFileThatFailedWhileItWasReadIsWrittenOverOnlyWhenTheUserSaysSo) {
    const std::string good = "LPT2\r\n11\r\n1\r\n\r\n";
    dir.Write("VELUMAR.CFG", good);
    edit_testing::DialogApp d;
    // Sets up the handler that puts the critical-error question on the screen. It is reached
    // through a global pointer, which is cleared again further down.
    InitSysError();
    {
        // The disk fails under the reader; Esc on the critical-error line gives up.
        const dos::detail::SaveCalls saved = dos::detail::Calls;
        // Every read now fails with an I/O error although the file opens normally, so the failure
        // comes after the file has been found.
        dos::detail::Calls.Read = [](int, void*, std::size_t) -> ssize_t {
            errno = EIO;
            return -1;
        };
        // Two answers are needed in this order: Esc ends the retrying, then Enter closes the
        // message box that reports the failed load.
        d.Keys("<Esc>");
        ExpectBox(d.terminal, "Konfigurationsdatei VELUMAR.CFG konnte nicht gelesen werden!");
        d.Keys("<Enter>");
        LoadConfiguration();
        dos::detail::Calls = saved;
    }
    dos::CriticalErrorHandler = nullptr;
    EXPECT_EQ(PrinterSettings.Port, "");
    // Unlike a start-up without a usable file, a failed read leaves the setup command enabled, so
    // the user can enter the settings anew and save them.
    EXPECT_TRUE(TView::CommandEnabled(cmPrinterSetup));

    PrinterSettings.Port = "LPT1";
    ExpectBox(d.terminal, "konnte beim Start nicht gelesen werden. Trotzdem überschreiben?");
    // Answering no leaves the file byte for byte as it was, while the settings in memory keep
    // LPT1.
    d.Keys("n");
    SaveConfiguration();
    EXPECT_EQ(dir.Read("VELUMAR.CFG"), good);
    // The refusal is not final: the next save puts the question again, and yes replaces the whole
    // file with the settings in memory.
    d.Keys("j");
    SaveConfiguration();
    EXPECT_EQ(dir.Read("VELUMAR.CFG"), "LPT1\r\n0\r\n0\r\n\r\n");
}

struct StartCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make; // what stands there as VELUMAR.CFG
    const char* message;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in testing::Test a second
// time, next to the one that Configuration already derives from.
class ConfigurationAtStartUp : public Configuration, public testing::WithParamInterface<StartCase> {};

TEST_P(ConfigurationAtStartUp, WithoutAReadableFileTheTwoPrintingCommandsStayDisabled) {
    GetParam().make(dir.Path() / "VELUMAR.CFG");
    term::HeadlessTerminal terminal;
    ExpectBox(terminal, GetParam().message);
    Type(terminal, "<Enter>");
    // The callback runs when the script reaches it, with the program up and the message box
    // closed. RunApp returns after the program has ended, so the commands cannot be examined at
    // that stage from outside.
    terminal.PushCallback([] {
        EXPECT_FALSE(TView::CommandEnabled(cmPrint));
        EXPECT_FALSE(TView::CommandEnabled(cmPrinterSetup));
    });
    // F4 and the settings entry do nothing: the next box is the one of Alt-X alone.
    Type(terminal, "<F4><Alt-O>d<Esc><Esc><Alt-X>");
    EXPECT_EQ(RunApp({}, terminal, dir.Path()).exitCode, 0);
    EXPECT_EQ(PrinterSettings.Port, "");
    EXPECT_EQ(PrinterSettings.PrinterType, ptEpsonLQ);
}

INSTANTIATE_TEST_SUITE_P(Missing, ConfigurationAtStartUp,
                         testing::Values(StartCase{"NotFound", [](const std::filesystem::path&) {},
                                                   "Konfigurationsdatei VELUMAR.CFG nicht gefunden!"},
                                         StartCase{"CannotBeOpened",
                                                   [](const std::filesystem::path& file) {
                                                       // The link exists but its target does not. The name
                                                       // is therefore found and the opening fails, which
                                                       // calls for a different message from the case where
                                                       // nothing is there.
                                                       std::filesystem::create_symlink("FEHLT.CFG", file);
                                                   },
                                                   "Kann Konfigurationsdatei VELUMAR.CFG nicht öffnen!"},
                                         StartCase{"EndlessDevice",
                                                   [](const std::filesystem::path& file) {
                                                       // /dev/zero can be opened but delivers bytes without
                                                       // end and without a line end, so it must be refused
                                                       // before reading starts.
                                                       std::filesystem::create_symlink("/dev/zero", file);
                                                   },
                                                   "Kann Konfigurationsdatei VELUMAR.CFG nicht öffnen!"}),
                         [](const testing::TestParamInfo<StartCase>& param) { return param.param.name; });

TEST_F(Configuration, AtStartUpTheProgramsFileEnablesPrinting) {
    // Option 8 is line numbers alone and type 2 the HP printer. The file lies in the last place
    // searched, so this also covers the whole search at start-up.
    dir.Write("PROG/VELUMAR.CFG", "LPT2\r\n8\r\n2\r\n\r\n");
    term::HeadlessTerminal terminal;
    terminal.PushCallback([] {
        EXPECT_TRUE(TView::CommandEnabled(cmPrinterSetup));
        EXPECT_TRUE(TView::CommandEnabled(cmPrint));
    });
    Type(terminal, "<Alt-X>");
    EXPECT_EQ(RunApp({}, terminal, dir.Path()).exitCode, 0);
    EXPECT_EQ(PrinterSettings.Port, "LPT2");
    EXPECT_TRUE(PrinterSettings.LineNumbers);
    EXPECT_EQ(PrinterSettings.PrinterType, ptHpDeskJet);
}

} // namespace
