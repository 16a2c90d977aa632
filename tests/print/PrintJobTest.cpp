/*
 * Checks which bytes reach the printer, from the single control codes and the conversion of the
 * text up to the whole print command run against a scripted terminal. In the command tests the
 * settings go into the global PrinterSettings, the keys and screen checks are queued, and then
 * PrintFile works through them, so everything must be queued before that call. Output ends in a
 * file, a fake spooler or a pipe within a temporary folder, and the texts of the boxes are
 * collected for comparison afterwards. The settings, the driver, the device folder and the current
 * directory are shared by the process, which is why the fixture sets them and puts them back.
 */
#include "print/PrintJob.h"
#include "print/PrintedText.h"
#include "print/PrinterCodes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "edit/EditTestSupport.h"
#include "edit/FileCommandState.h"
#include "platform/dos/CriticalError.h"
#include "platform/dos/Devices.h"
#include "platform/ui/core/SystemError.h"
#include "print/ConfigTestSupport.h"
#include "print/MessageWindow.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using edit_testing::Area;
using edit_testing::DialogApp;
using testing_support::TempDir;

// The entries stand for bold, italic and letter quality in that order. The empty ones are on
// purpose: they show that a missing code adds nothing, so the reset is "</F>" and "</L>" joined.
TPrinterDriver Driver() {
    TPrinterDriver driver;
    driver.OnCodes = {"<F>", "<K>", ""};
    driver.OffCodes = {"</F>", "", "</L>"};
    return driver;
}

TEST(ControlCodes, EveryOptionOfEveryPrinterType) {
    const TPrinterDriver driver = Driver();
    // No value means that the printer type does not know the mode, which later leads to a warning.
    // An empty string, as with letter quality of ptOther, means that the mode is accepted but
    // sends no bytes.
    const std::optional<std::string> none;
    // The literals are split because a hexadecimal escape takes in every hex digit that follows:
    // "\x1BE" in one piece would be a single escape and not ESC followed by E.
    const struct {
        std::uint8_t type;
        std::optional<std::string> bold, italic, letterQuality;
        std::string reset;
    } cases[] = {
        {ptEpsonLQ,
         "\x1B"
         "E",
         "\x1B"
         "4",
         std::string("\x1Bx\x01"),
         "\x1B"
         "5\x1Bx0\x1B"
         "F"},
        {ptIbmProPrinter,
         "\x1B"
         "E",
         none,
         "\x1B"
         "G",
         "\x1B"
         "F\x1B"
         "H"},
        {ptHpDeskJet, "\x1B(s3B", "\x1B(s1S", none, "\x1B(s0B"},
        {ptOther, "<F>", "<K>", "", "</F></L>"},
    };
    for (const auto& c : cases) {
        // The type is a byte and would be printed as a character in a failure message without the
        // conversion.
        EXPECT_EQ(ModeOnCode(c.type, 0, driver), c.bold) << int(c.type);
        EXPECT_EQ(ModeOnCode(c.type, 1, driver), c.italic) << int(c.type);
        EXPECT_EQ(ModeOnCode(c.type, 2, driver), c.letterQuality) << int(c.type);
        EXPECT_EQ(ResetCodes(c.type, driver), c.reset) << int(c.type);
    }
}

// What the file's bytes become, fed once whole and once byte by byte.
TEST(PrintedText, PlainAndNumberedCopies) {
    const struct {
        std::string file;
        bool numbered;
        std::string printed;
    } cases[] = {
        {"A\r\n", false, "A\r\n"},
        {"A\r\n", true, "    1: A\r    2:  "},
        {"", true, ""},
        {"eins\x1A zwei\r\n", false, "eins"},
        {"eins\r\nzwei\x1A\r\n", true, "    1: eins\r    2:  zwei"},
        {"\x1A", true, ""},
        {"a\nb\n", true, "    1: a b "},
        {"\r\r", true, "    1: \r    2: \r"},
    };
    for (const auto& c : cases) {
        std::string whole, bytewise;
        TPrintedText(c.numbered).Add(c.file, whole);
        // One object takes all the pieces, so the line number, the position within a line and the
        // end at Ctrl-Z must carry over from one Add to the next.
        TPrintedText pieces(c.numbered);
        for (const char byte : c.file)
            pieces.Add(std::string_view(&byte, 1), bytewise);
        EXPECT_EQ(whole, c.printed) << c.file;
        EXPECT_EQ(bytewise, c.printed) << c.file;
    }
}

TEST(PrintedText, EndsAtCtrlZAndLineNumbersWrapAfter65535) {
    TPrintedText text(true);
    std::string out;
    // Each CR is a line of its own, so this uses up the numbers 1 to 65535. The 16-bit counter
    // then goes to 0 for the next line.
    EXPECT_TRUE(text.Add(std::string(65535, '\r'), out));
    out.clear();
    EXPECT_TRUE(text.Add("x\r", out));
    EXPECT_EQ(out, "    0: x\r");
    // False reports that the text has ended. The y before the Ctrl-Z is still printed, the z after
    // it is dropped, and later calls add nothing.
    EXPECT_FALSE(text.Add("y\x1Az", out));
    EXPECT_FALSE(text.Add("more", out));
    EXPECT_EQ(out, "    0: x\r    1: y");
}

std::vector<std::pair<int, std::string>> reported;

// The command in a folder of its own as the current directory, with a source file QUELLE.TXT, no
// spooler on PATH and an empty device directory, so that nothing ever reaches a real printer.
class PrintFileTest : public testing::Test {
protected:
    // The old directory is remembered in the initializer, before the body changes it.
    PrintFileTest() : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir.Path());
        std::filesystem::create_directories(dir.Path() / "dev");
        std::filesystem::create_directories(dir.Path() / "bin");
        // Device names are looked up in this folder from here on. It starts out empty, so LPT1 has
        // no device unless a test makes one.
        savedDevices_ = std::exchange(dos::detail::DeviceDirectory, (dir.Path() / "dev").string());
        dir.Write("QUELLE.TXT", "A\r\n");
        CurrentFileName = "*.*";
        PrinterSettings = {};
        PrinterDriver = {};
        InitSysError();
    }
    // This body runs before the members are destroyed, so the process has left the temporary
    // folder by the time dir goes.
    ~PrintFileTest() override {
        std::filesystem::current_path(saved_);
        dos::detail::DeviceDirectory = savedDevices_;
        dos::CriticalErrorHandler = nullptr;
        PrinterSettings = {};
        PrinterDriver = {};
    }
    void Settings(const std::string& port, std::uint16_t options, std::uint16_t type) {
        PrinterSettings.Port = port;
        PrinterSettings.Options = options;
        PrinterSettings.TypeChoice = type;
        // Options and TypeChoice are just the raw numbers; the flags and the printer type that
        // printing works with are derived from them here.
        DeriveSettings();
    }
    // Keeps the text of the message box standing at this point of the script, without blanks.
    void KeepBox(std::vector<std::string>& boxes) {
        // The callback runs later, within PrintFile, so boxes must live until that call is over.
        d.Then([this, &boxes] {
            std::string text;
            // Dropping the blanks, line ends and row marks joins a message that the box has
            // wrapped, so it can be searched for whatever the wrapping. Expected texts must
            // therefore be written without blanks.
            for (const char c : Area(d.terminal, TRect(21, 9, 59, 14)))
                if (c != ' ' && c != '\n' && c != '|') text += c;
            boxes.push_back(text);
        });
    }
    // Prints QUELLE.TXT, confirming every box with Enter; returns the boxes' texts.
    std::vector<std::string> Print(int boxes) {
        std::vector<std::string> texts;
        d.Keys("QUELLE.TXT<Enter>");
        HoldWhileTheJobWaits();
        // The count must match the boxes that really appear, warnings included, as each one takes
        // one Enter. The text is recorded before the key that closes the box.
        for (int i = 0; i < boxes; ++i) {
            KeepBox(texts);
            d.Keys("<Enter>");
        }
        PrintFile();
        return texts;
    }
    // While the job waits for a device or the spooler it looks at the user's input without waiting
    // for it; a pause in the script keeps the rest for the boxes that follow.
    void HoldWhileTheJobWaits() { d.terminal.PushWait(1); }
    static std::string Squeezed(std::string text) {
        std::erase(text, ' ');
        return text;
    }
    void InstallFakeSpooler(bool failing) {
        const std::string folder = dir.Path().string();
        // The script stores what it is given on standard input as "job" and then ends with the
        // wanted status, so a failing spooler has still taken the data.
        dir.Write("bin/lp", "#!/bin/sh\ncat > '" + folder + "/job'\nexit " + (failing ? "1" : "0") + "\n");
        std::filesystem::permissions(dir.Path() / "bin/lp", std::filesystem::perms::owner_all);
    }

    TempDir dir;
    DialogApp d;
    // Declared after dir because its initializer uses it. The own bin folder comes first, so a
    // fake lp wins, and the system folders remain for the cat that the script calls.
    print_testing::EnvironmentValue path_{"PATH", (dir.Path() / "bin").string() + ":/usr/bin:/bin"};

private:
    std::filesystem::path saved_;
    std::string savedDevices_;
};

TEST_F(PrintFileTest, ExactBytesForEachTypeAndOptions) {
    const std::string warningIbm = Squeezed("Den Modus \"Kursivdruck\" kennt der IBM-Drucker nicht!");
    const std::string warningHp = Squeezed("Den Modus \"LQ\" kennt der HP Deskjet/Laserjet nicht!");
    // The output is the on codes in the order bold, italic, letter quality, then the text, a CR LF
    // and the reset. The reset is sent when one of these three modes is chosen, even if the
    // printer does not know it: italic on the IBM printer sends no on code but still the reset.
    // Line numbers alone bring no reset.
    const struct {
        std::uint16_t options, type;
        std::string output;
        std::vector<std::string> warnings;
    } cases[] = {
        {0, ptEpsonLQ, "A\r\n\r\n", {}},
        {poLineNumbers, ptHpDeskJet, "    1: A\r    2:  \r\n", {}},
        {poBold | poItalic,
         ptEpsonLQ,
         "\x1B"
         "E\x1B"
         "4A\r\n\r\n\x1B"
         "5\x1Bx0\x1B"
         "F",
         {}},
        {poLetterQuality | poLineNumbers,
         ptEpsonLQ,
         std::string("\x1Bx\x01    1: A\r    2:  \r\n\x1B"
                     "5\x1Bx0\x1B"
                     "F"),
         {}},
        {poBold | poItalic | poLetterQuality,
         ptIbmProPrinter,
         "\x1B"
         "E\x1BGA\r\n\r\n\x1B"
         "F\x1BH",
         {warningIbm}},
        {poItalic,
         ptIbmProPrinter,
         "A\r\n\r\n\x1B"
         "F\x1BH",
         {warningIbm}},
        {poBold | poItalic, ptHpDeskJet, "\x1B(s3B\x1B(s1SA\r\n\r\n\x1B(s0B", {}},
        {poLetterQuality, ptHpDeskJet, "A\r\n\r\n\x1B(s0B", {warningHp}},
        {poBold | poLetterQuality, ptOther, "<F>A\r\n\r\n</F></L>", {}},
        // Bits above the four options mean nothing; type choice 7 is the other type.
        {poItalic | 0x10, 7, "<K>A\r\n\r\n</F></L>", {}},
    };
    for (const auto& c : cases) {
        // The old content is longer than some of the outputs, so bytes left over from it would
        // show in the comparison.
        dir.Write("AUSGABE.PRN", "alter Inhalt, der ersetzt wird");
        Settings("AUSGABE.PRN", c.options, c.type);
        // Set for every type, which also shows that the built-in types take nothing from the
        // driver.
        PrinterDriver = Driver();
        // One box for each warning and one more for the closing message.
        std::vector<std::string> boxes = Print(static_cast<int>(c.warnings.size()) + 1);
        EXPECT_EQ(dir.Read("AUSGABE.PRN"), c.output) << c.options << "/" << c.type;
        ASSERT_EQ(boxes.size(), c.warnings.size() + 1);
        for (std::size_t i = 0; i < c.warnings.size(); ++i)
            EXPECT_NE(boxes[i].find(c.warnings[i]), std::string::npos) << boxes[i];
        EXPECT_NE(boxes.back().find("wurdenachAUSGABE.PRNgedruckt!"), std::string::npos) << boxes.back();
        // rfind with position 0 tests the beginning: the message names the source with its full
        // DOS path, although just QUELLE.TXT was typed.
        EXPECT_EQ(boxes.back().rfind("DateiC:\\", 0), 0u) << boxes.back();
        EXPECT_FALSE(MessageWindowShown);
    }
}

TEST_F(PrintFileTest, EmptyPortPrintsToLpt1) {
    InstallFakeSpooler(false);
    Settings("", poBold, ptEpsonLQ);
    const std::vector<std::string> boxes = Print(1);
    // There is no device for LPT1, so the job reaches the spooler, complete with the codes before
    // and after the text.
    EXPECT_EQ(dir.Read("job"), "\x1B"
                               "EA\r\n\r\n\x1B"
                               "5\x1Bx0\x1B"
                               "F");
    EXPECT_NE(boxes[0].find("wurdenachLPT1gedruckt!"), std::string::npos) << boxes[0];
    // LPT1 stands in for this job alone and is not written into the settings.
    EXPECT_EQ(PrinterSettings.Port, "");
}

TEST_F(PrintFileTest, FailingSpoolerAsksWithTheMessageWindowShownThenEscFails) {
    InstallFakeSpooler(true);
    Settings("PRN", 0, ptEpsonLQ);
    std::vector<std::string> pictures, boxes;
    d.Keys("QUELLE.TXT<Enter>");
    HoldWhileTheJobWaits();
    // Enter retries, so the handler asks again; Esc gives up.
    d.Then([&] { pictures.push_back(Area(d.terminal, TRect(29, 10, 50, 15)) + d.terminal.Row(24)); });
    d.Keys("<Enter>");
    HoldWhileTheJobWaits();
    d.Then([&] { pictures.push_back(d.terminal.Row(24)); });
    d.Keys("<Esc>");
    KeepBox(boxes);
    d.Keys("<Enter>");
    PrintFile();
    ASSERT_EQ(pictures.size(), 2u);
    // The message window is still up while the question stands in the bottom row, so both are
    // taken in one picture.
    EXPECT_EQ(pictures[0], R"(
╔═══════════════════╗|
║                   ║|
║  Drucke Datei...  ║|
║                   ║|
╚═══════════════════╝|
 Laufwerk PRN ist nicht bereit!                         Enter Weiter Esc Zurück )");
    // The part after the last line end is the bottom row; the second question must be the same as
    // the first.
    EXPECT_EQ(pictures[1], pictures[0].substr(pictures[0].rfind('\n') + 1));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("FehleranDruckerport/DateiPRN"), std::string::npos) << boxes[0];
    EXPECT_FALSE(MessageWindowShown);
}

TEST_F(PrintFileTest, PrinterThatStopsTakingDataIsNotReadyWhileTheScreenFollowsResizes) {
    // LPT1 is a device that holds what fits and takes no more; the text is larger than that.
    const std::filesystem::path device = dir.Path() / "dev/lp0";
    ASSERT_EQ(mkfifo(device.c_str(), 0600), 0);
    // Without a reader, a non-blocking open for writing would fail on a pipe. This one is opened
    // but never read from, so the pipe fills up and the 300000 bytes cannot all go in.
    const int reader = open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    dir.Write("QUELLE.TXT", std::string(300000, 'A'));
    // A short limit, so that the two waits for the stuck device do not hold up the test run.
    const int savedTimeout = std::exchange(dos::detail::DeviceTimeoutMs, 100);
    Settings("LPT1", 0, ptEpsonLQ);
    std::vector<std::string> bottoms;
    std::vector<bool> drawn;
    // The desktop fills the screen to its new corner, with the message window standing where it was,
    // as large as it was.
    const auto laidOut = [this](int width, int height) {
        // The window's left upper corner is at column 29, row 10. The D of "Drucke" is therefore
        // at 32, 12 and the lower left corner at 29, 14, on either screen size.
        return d.terminal.CharAt(width - 1, height - 3) == U'░' && d.terminal.CharAt(32, 12) == U'D' &&
               d.terminal.CharAt(29, 14) == U'╚';
    };
    d.Keys("QUELLE.TXT<Enter>");
    // The terminal grows while the job waits.
    d.terminal.PushResize(90, 30);
    HoldWhileTheJobWaits();
    d.Then([&] {
        // Row 29 is the bottom one of 30 rows. The question must have moved there from row 24.
        bottoms.push_back(d.terminal.Row(29));
        drawn.push_back(laidOut(90, 30));
    });
    // Enter waits again; the terminal shrinks back meanwhile, with the question still on it.
    d.Keys("<Enter>");
    HoldWhileTheJobWaits();
    d.terminal.PushResize(80, 25);
    d.Then([&] {
        bottoms.push_back(d.terminal.Row(24));
        drawn.push_back(laidOut(80, 25));
    });
    d.Keys("<Esc>");
    print_testing::ExpectBox(d.terminal, "Fehler an Druckerport/Datei LPT1");
    d.Keys("<Enter>");
    PrintFile();
    // Put back before the first ASSERT, which would leave the function early; the fixture does not
    // restore this value.
    dos::detail::DeviceTimeoutMs = savedTimeout;
    close(reader);
    ASSERT_EQ(bottoms.size(), 2u);
    for (const std::string& bottom : bottoms)
        EXPECT_EQ(bottom.find(" Laufwerk LPT1 ist nicht bereit!"), 0u) << bottom;
    // The extra parentheses keep the macro from taking the comma between the braces as the start
    // of another argument.
    EXPECT_EQ(drawn, (std::vector<bool>{true, true}));
    EXPECT_FALSE(MessageWindowShown);
}

TEST_F(PrintFileTest, PrinterThatIsNotThereFailsBeforeAnythingIsSent) {
    // Bold is chosen so that there would be a control code to send ahead of the text.
    Settings("LPT1", poBold, ptEpsonLQ);
    std::vector<std::string> rows, boxes;
    d.Keys("QUELLE.TXT<Enter>");
    d.Then([&] { rows.push_back(d.terminal.Row(24)); });
    d.Keys("<Enter>");
    d.Then([&] { rows.push_back(d.terminal.Row(24)); });
    d.Keys("<Esc>");
    KeepBox(boxes);
    d.Keys("<Enter>");
    PrintFile();
    ASSERT_EQ(rows.size(), 2u);
    for (const std::string& row : rows)
        EXPECT_EQ(row.find(" Laufwerk LPT1 ist nicht bereit!"), 0u) << row;
    EXPECT_NE(boxes[0].find("FehleranDruckerport/DateiLPT1"), std::string::npos) << boxes[0];
    // The missing device must not be created as an ordinary file by the attempt to write to it.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "dev"));
}

TEST_F(PrintFileTest, SourceOrOutputThatCannotBeOpenedIsReported) {
    std::vector<std::string> boxes;
    Settings("AUSGABE.PRN", 0, ptEpsonLQ);
    d.Keys("FEHLT.TXT<Enter>");
    KeepBox(boxes);
    d.Keys("<Enter>");
    PrintFile();
    // The output must not be created, or an old one emptied, when there is no source to print.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "AUSGABE.PRN"));
    // A folder cannot take printed output; it stays as it was.
    std::filesystem::create_directories(dir.Path() / "ORDNER");
    Settings("ORDNER", 0, ptEpsonLQ);
    d.Keys("QUELLE.TXT<Enter>");
    KeepBox(boxes);
    d.Keys("<Enter>");
    PrintFile();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("Dateinichtgefunden!"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[1].find("FehleranDruckerport/DateiORDNER"), std::string::npos) << boxes[1];
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "ORDNER"));
}

TEST_F(PrintFileTest, PortIsTakenWithoutBlanksAndAPatternOrAPipeIsNoOutput) {
    // Nobody has the pipe open for reading, so a plain open for writing would block for good. The
    // job must recognize it beforehand.
    mkfifo((dir.Path() / "ROHR").c_str(), 0600);
    const struct {
        const char* port;
        const char* box;
    } cases[] = {
        {"  AUSGABE.PRN ", "wurdenachAUSGABE.PRNgedruckt!"},
        {"AUS*.PRN", "FehleranDruckerport/DateiAUS*.PRN"},
        {"AUSGABE.PR?", "FehleranDruckerport/DateiAUSGABE.PR?"},
        {"ROHR", "FehleranDruckerport/DateiROHR"},
    };
    for (const auto& c : cases) {
        Settings(c.port, 0, ptEpsonLQ);
        const std::vector<std::string> boxes = Print(1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.box), std::string::npos) << boxes[0];
    }
    EXPECT_EQ(dir.Read("AUSGABE.PRN"), "A\r\n\r\n");
    EXPECT_TRUE(std::filesystem::is_fifo(dir.Path() / "ROHR"));
    // The five are dev, bin, QUELLE.TXT, ROHR and AUSGABE.PRN. A sixth would mean that a pattern
    // was taken as a file name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 5) << "no other file";
}

TEST_F(PrintFileTest, AnEndlessDeviceIsNoFileToPrint) {
    Settings("AUSGABE.PRN", 0, ptEpsonLQ);
    std::vector<std::string> boxes;
    // This path leads to the system's own /dev/zero, not to the fixture's dev folder. Reading it
    // would never come to an end.
    d.Keys("C:\\dev\\zero<Enter>");
    KeepBox(boxes);
    d.Keys("<Enter>");
    PrintFile();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Dateinichtgefunden!"), std::string::npos) << boxes[0];
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "AUSGABE.PRN"));
}

TEST_F(PrintFileTest, SwitchLeftByStartUpOffersAllFilesAndCancelPrintsNothing) {
    // A switch is no file name, so the dialog must begin with the pattern for all files, and that
    // pattern remains after Esc.
    CurrentFileName = "/B";
    Settings("AUSGABE.PRN", 0, ptEpsonLQ);
    d.Keys("<Esc>");
    PrintFile();
    EXPECT_EQ(CurrentFileName, "*.*");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "AUSGABE.PRN"));
}

} // namespace
