/*
 * Drives DOS device names through routing, opening, writing and closing, with a temporary folder
 * in place of the host's device directory and shell scripts in place of the print spooler. The
 * fixture redirects the layer's global settings and installs a critical-error handler that logs
 * each error and returns the answer the test has chosen. Tests therefore set PATH, the spooler or
 * device file and the answer first, then use a DosFile and compare its result with the log and
 * with what reached the script or device. The globals and environment variables are put back after
 * each test, since they outlive it.
 */
#include "platform/dos/Devices.h"

#include "DosTestHelpers.h"
#include "platform/dos/CriticalError.h"
#include "platform/dos/DosFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using dos_testing::Dos;
using testing_support::TempDir;

// Every critical error the layer reports, and the test's answer to it.
std::vector<std::pair<int, std::string>> reported;
// While this is empty, RecordCriticalError answers Fail, so a test that sets nothing sees exactly
// one report per failing call.
std::function<dos::CriticalAnswer()> answer;

dos::CriticalAnswer RecordCriticalError(int code, std::string_view where) {
    // The error is logged before the answer is given, so retries count too: one Retry followed by
    // Fail leaves two entries.
    reported.emplace_back(code, std::string(where));
    return answer ? answer() : dos::CriticalAnswer::Fail;
}

// Sets an environment variable (or removes it) for one test.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string at once, because the pointer from getenv may no
        // longer hold after setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A variable that was unset is removed again rather than left empty; the optional keeps the
    // two cases apart.
    ~EnvironmentValue() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object. The tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// A folder with a device directory of its own and, on request, a fake spooler that records its
// arguments and its standard input and fails while a file "fail" lies next to it.
class DevicesTest : public ::testing::Test {
protected:
    DevicesTest() {
        std::filesystem::create_directories(temp.Path() / "dev");
        std::filesystem::create_directories(temp.Path() / "bin");
        // The bin folder stays empty until a test installs a spooler, and dev until a test adds a
        // device, so missing hardware is the starting state.
        savedDeviceDirectory_ = std::exchange(dos::detail::DeviceDirectory, (temp.Path() / "dev").string());
        savedTimeout_ = dos::detail::DeviceTimeoutMs;
        dos::CriticalErrorHandler = RecordCriticalError;
        reported.clear();
        answer = nullptr;
    }
    ~DevicesTest() override {
        dos::detail::DeviceDirectory = savedDeviceDirectory_;
        dos::detail::DeviceTimeoutMs = savedTimeout_;
        dos::CriticalErrorHandler = nullptr;
        dos::DeviceWaitHandler = nullptr;
        // A test's answer may capture its local variables by reference. Left in place, it would
        // refer to dead variables in the next test.
        answer = nullptr;
    }
    // The script writes its arguments to argv, each followed by a bar, and copies its whole input
    // to stdin before it looks for fail. It deletes fail as it exits with 1, so a second run
    // succeeds without help from the test.
    void InstallFakeSpooler() {
        const std::string dir = temp.Path().string();
        temp.Write("bin/lp", "#!/bin/sh\n"
                             "for a in \"$@\"; do printf '%s|' \"$a\"; done > '" +
                                 dir +
                                 "/argv'\n"
                                 "cat > '" +
                                 dir +
                                 "/stdin'\n"
                                 "if [ -f '" +
                                 dir + "/fail' ]; then rm '" + dir + "/fail'; exit 1; fi\n");
        // The script needs the execute bit to be started as a program.
        std::filesystem::permissions(temp.Path() / "bin/lp", std::filesystem::perms::owner_all);
    }
    // The folder with the fake comes first so that its lp wins over an installed one. The system
    // folders stay because the scripts call cat, rm, ls and sleep. Tests without a spooler set
    // PATH to bin alone.
    std::string BinPath() const { return (temp.Path() / "bin").string() + ":/usr/bin:/bin"; }
    std::string At(const std::string& name) const { return Dos(temp.Path()) + "\\" + name; }

    TempDir temp;
    // Removes a printer name set in the developer's own environment. A test that sets the same
    // variable restores it to unset before this member restores the outer value.
    EnvironmentValue printer2_{"VLM_LPT2", std::nullopt};

    // A spooler of the given script body, written to bin/lp.
    void InstallSpooler(const std::string& body) {
        temp.Write("bin/lp", "#!/bin/sh\n" + body + "\n");
        std::filesystem::permissions(temp.Path() / "bin/lp", std::filesystem::perms::owner_all);
    }
    // A device that stalls counts as not ready after a tenth of a second; only tests whose devices
    // never take more, or never end, shorten the time-out, so that a slow machine changes nothing.
    static void ShortTimeOut() { dos::detail::DeviceTimeoutMs = 100; }
    // True while the process whose number the spooler wrote to the file pid still runs (one ended
    // before it got that far wrote none).
    bool SpoolerRuns() const {
        // Signal 0 sends nothing and only asks whether the process exists. An ended child that
        // nobody has waited for still exists, so a false result also shows that it was collected.
        return std::filesystem::exists(temp.Path() / "pid") && kill(std::stoi(temp.Read("pid")), 0) == 0;
    }

private:
    std::string savedDeviceDirectory_;
    int savedTimeout_ = 0;
};

// PRN must match LPT1 and AUX must match COM1. Serial ports count from 1 in DOS and from 0 on the
// host, so COM4 becomes ttyS3. The environment variable fills in the printer name only for LPT3.
TEST_F(DevicesTest, RoutesByDeviceName) {
    InstallFakeSpooler();
    EnvironmentValue path("PATH", BinPath());
    EnvironmentValue printer3("VLM_LPT3", "Etage 2");
    const std::string lp = (temp.Path() / "bin/lp").string();
    const std::string dev = (temp.Path() / "dev").string();
    using Kind = dos::DeviceRoute::Kind;
    const struct {
        const char* device;
        Kind kind;
        std::string hostPath, printer;
    } cases[] = {{"NUL", Kind::Discard, "", ""},
                 {"CON", Kind::Refused, "", ""},
                 {"PRN", Kind::Spooler, lp, ""},
                 {"LPT1", Kind::Spooler, lp, ""},
                 {"LPT3", Kind::Spooler, lp, "Etage 2"},
                 {"AUX", Kind::DeviceFile, dev + "/ttyS0", ""},
                 {"COM1", Kind::DeviceFile, dev + "/ttyS0", ""},
                 {"COM4", Kind::DeviceFile, dev + "/ttyS3", ""}};
    for (const auto& c : cases) {
        const dos::DeviceRoute route = dos::RouteOfDevice(c.device);
        EXPECT_EQ(route.kind, c.kind) << c.device;
        EXPECT_EQ(route.hostPath, c.hostPath) << c.device;
        EXPECT_EQ(route.printer, c.printer) << c.device;
    }
}

TEST_F(DevicesTest, WithoutSpoolerPrintersAreDeviceFilesTheUsbOneFirst) {
    EnvironmentValue path("PATH", (temp.Path() / "bin").string());
    const std::string dev = (temp.Path() / "dev").string();
    EXPECT_EQ(dos::RouteOfDevice("LPT1").hostPath, dev + "/lp0");
    EXPECT_EQ(dos::RouteOfDevice("LPT2").hostPath, dev + "/lp1");
    // The USB device is added after the first checks, so the same process must notice it on the
    // next call: LPT1 went to lp0 before, PRN goes to usb/lp0 now.
    temp.Write("dev/usb/lp0", "");
    EXPECT_EQ(dos::RouteOfDevice("PRN").kind, dos::DeviceRoute::Kind::DeviceFile);
    EXPECT_EQ(dos::RouteOfDevice("PRN").hostPath, dev + "/usb/lp0");
}

TEST_F(DevicesTest, SpoolerGetsTheRawBytesOnItsInputAndTheNameAsOneArgument) {
    InstallFakeSpooler();
    EnvironmentValue path("PATH", BinPath());
    // A printer name that looks like more options or a shell command stays one argument.
    EnvironmentValue printer("VLM_LPT2", "x -o y; touch boese");
    // The length is given because the zero byte would otherwise end the text after two characters.
    // The literal is split after \x1B and \x1A because the E and B that follow would be read as
    // further hex digits.
    const std::string bytes("\x1B"
                            "E\0A\r\n\xE1\x1A"
                            "B",
                            9);
    dos::DosFile file;
    // The folder TEXTE is never created: the name alone selects the printer, whatever its path,
    // case or extension.
    ASSERT_EQ(file.Open(At("TEXTE\\lpt2.prn"), dos::OpenMode::Create), 0);
    ASSERT_EQ(file.Write(bytes.substr(0, 4)), 0);
    ASSERT_EQ(file.Write(bytes.substr(4)), 0);
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "stdin")); // one job, handed over on Close
    ASSERT_EQ(file.Close(), 0);
    EXPECT_EQ(temp.Read("stdin"), bytes);
    // The bars show where each argument ends: the name is joined to -d, and its blanks and
    // semicolon split nothing.
    EXPECT_EQ(temp.Read("argv"), "-o|raw|-dx -o y; touch boese|");
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "boese"));
    EXPECT_TRUE(reported.empty());
}

TEST_F(DevicesTest, FailingSpoolerIsNotReadyAndRetriesWithTheWholeJob) {
    InstallFakeSpooler();
    EnvironmentValue path("PATH", BinPath());
    for (const auto& [first, result] :
         {std::pair{dos::CriticalAnswer::Retry, 0}, {dos::CriticalAnswer::Fail, 21}}) {
        reported.clear();
        // Set up anew for each answer, since the spooler deletes fail when it runs. The old stdin
        // goes too, so the second pass cannot succeed on the first one's output.
        temp.Write("fail", "");
        std::filesystem::remove(temp.Path() / "stdin");
        answer = [first] { return first; };
        dos::DosFile file;
        ASSERT_EQ(file.Open(At("PRN"), dos::OpenMode::Create), 0);
        ASSERT_EQ(file.Write(std::string(100000, 'x')), 0); // more than a pipe holds
        EXPECT_EQ(file.Close(), result);
        EXPECT_EQ(reported, (std::vector<std::pair<int, std::string>>{{dos::ceNotReady, "PRN"}}));
        // Each run of the script overwrites stdin, so after a Retry the full 100000 bytes are
        // there only if the job was sent again from its start.
        EXPECT_EQ(temp.Read("stdin"), std::string(100000, 'x'));
    }
}

TEST_F(DevicesTest, SpoolerThatStallsIsNotReadyAndGoesWhenTheUserGivesUp) {
    EnvironmentValue path("PATH", BinPath());
    const std::string dir = temp.Path().string();
    // A job larger than a pipe holds for the spooler that reads nothing, one that fits for the other.
    const struct {
        const char* name;
        // With exec, sleep takes over the shell's process, so the number written from $$ is that
        // of the process that stalls.
        std::string spooler;
        std::size_t jobSize;
    } cases[] = {
        {"takes nothing", "echo $$ > '" + dir + "/pid'; exec sleep 1000", 300000},
        {"never ends", "cat > /dev/null; echo $$ > '" + dir + "/pid'; exec sleep 1000", 1000},
    };
    ShortTimeOut();
    for (const auto& c : cases) {
        InstallSpooler(c.spooler);
        std::filesystem::remove(temp.Path() / "pid");
        reported.clear();
        int asked = 0;
        // The first call makes asked 1 and answers Retry, the second makes it 2 and answers Fail.
        // Hence two reports and a final 21.
        answer = [&asked] { return ++asked < 2 ? dos::CriticalAnswer::Retry : dos::CriticalAnswer::Fail; };
        dos::DosFile file;
        ASSERT_EQ(file.Open(At("PRN"), dos::OpenMode::Create), 0);
        ASSERT_EQ(file.Write(std::string(c.jobSize, 'x')), 0);
        EXPECT_EQ(file.Close(), 21) << c.name;
        EXPECT_EQ(reported, (std::vector<std::pair<int, std::string>>{{dos::ceNotReady, "PRN"},
                                                                      {dos::ceNotReady, "PRN"}}))
            << c.name;
        // A spooler left running would sleep on for 1000 seconds, so giving up has to end it as
        // well.
        EXPECT_FALSE(SpoolerRuns()) << c.name;
    }
}

TEST_F(DevicesTest, SpoolerGetsOnlyItsInputAndOutput) {
    EnvironmentValue path("PATH", BinPath());
    // Input is read to its end first, so the job is taken in full before the descriptors are
    // listed.
    InstallSpooler("cat > /dev/null; ls /proc/self/fd > '" + temp.Path().string() + "/fds'");
    // A descriptor the program forgot to keep to itself.
    const int stray = open("/dev/null", O_RDONLY);
    dos::DosFile file;
    ASSERT_EQ(file.Open(At("LPT1"), dos::OpenMode::Create), 0);
    ASSERT_EQ(file.Write("Seite"), 0);
    EXPECT_EQ(file.Close(), 0);
    close(stray);
    // The stray descriptor was opened without O_CLOEXEC, so a child would normally inherit it, and
    // the list would grow by a line.
    EXPECT_EQ(temp.Read("fds"), "0\n1\n2\n3\n") << "3 is the folder ls reads";
}

TEST_F(DevicesTest, PrinterThatTakesNothingIsNotReadyAndEscStopsTheWait) {
    EnvironmentValue path("PATH", (temp.Path() / "bin").string());
    // A printer that has stopped reading: its device holds what fits and takes no more.
    const std::filesystem::path device = temp.Path() / "dev/lp0";
    ASSERT_EQ(mkfifo(device.c_str(), 0600), 0);
    // The reading end is opened first and without blocking. A FIFO with no reader would make a
    // writer's open block or fail, and the test would never reach the full pipe.
    const int reader = open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ShortTimeOut();
    int asked = 0;
    answer = [&asked] { return ++asked < 2 ? dos::CriticalAnswer::Retry : dos::CriticalAnswer::Fail; };
    dos::DosFile file;
    ASSERT_EQ(file.Open(At("LPT1"), dos::OpenMode::Create), 0);
    // 300000 bytes exceed a pipe's usual 65536, and nobody reads them, so the write stalls on the
    // first try and again on the retry.
    EXPECT_EQ(file.Write(std::string(300000, 'x')), 21);
    EXPECT_EQ(reported, (std::vector<std::pair<int, std::string>>{{dos::ceNotReady, "LPT1"},
                                                                  {dos::ceNotReady, "LPT1"}}));

    // However long the time-out, the user's Esc ends the wait; the user interface has its turns.
    dos::detail::DeviceTimeoutMs = 3600 * 1000;
    // Static, so that the lambda can use it without a capture.
    static int turns;
    turns = 0;
    dos::DeviceWaitHandler = [] { return ++turns == 3; };
    reported.clear();
    answer = nullptr;
    // The pipe is still full from the first write, so this one has to wait. The handler returns
    // true on its third turn, and with no answer set the single report leads to Fail.
    EXPECT_EQ(file.Write(std::string(300000, 'x')), 21);
    EXPECT_EQ(turns, 3);
    EXPECT_EQ(reported, (std::vector<std::pair<int, std::string>>{{dos::ceNotReady, "LPT1"}}));
    file.Close();
    close(reader);
}

TEST_F(DevicesTest, MissingPrinterDeviceIsNotReadyUntilItAppears) {
    EnvironmentValue path("PATH", (temp.Path() / "bin").string());
    dos::DosFile file;
    // Even in Create mode a missing device must not be made as an ordinary file, or the output
    // would vanish into it unnoticed.
    EXPECT_EQ(file.Open(At("LPT1"), dos::OpenMode::Create), 21);
    EXPECT_EQ(reported, (std::vector<std::pair<int, std::string>>{{dos::ceNotReady, "LPT1"}}));
    // The user switches the printer on and answers Retry.
    answer = [this] {
        temp.Write("dev/lp0", "");
        return dos::CriticalAnswer::Retry;
    };
    // This open fails once more and adds the second report. The answer creates the device before
    // it returns Retry, so the next attempt finds it.
    ASSERT_EQ(file.Open(At("LPT1"), dos::OpenMode::Create), 0);
    EXPECT_EQ(file.Write("Seite"), 0);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(temp.Read("dev/lp0"), "Seite");
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(DevicesTest, SerialPortsWriteToTheirDeviceFiles) {
    // The device file has to exist beforehand, as opening does not create it.
    temp.Write("dev/ttyS1", "");
    dos::DosFile file;
    ASSERT_EQ(file.Open(At("com2.dat"), dos::OpenMode::Create), 0);
    EXPECT_EQ(file.Write("AT\r"), 0);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(temp.Read("dev/ttyS1"), "AT\r");
    // Although the name has an extension, no ordinary file may appear: com2.dat means the port
    // COM2.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "com2.dat"));
}

TEST_F(DevicesTest, FullPrinterReportsOutOfPaper) {
    EnvironmentValue path("PATH", (temp.Path() / "bin").string());
    // Linux's /dev/full opens normally but refuses every write for lack of space, so the error
    // shows up in Write and not in Open.
    std::filesystem::create_symlink("/dev/full", temp.Path() / "dev/lp0");
    int asked = 0;
    answer = [&asked] { return ++asked < 2 ? dos::CriticalAnswer::Retry : dos::CriticalAnswer::Fail; };
    dos::DosFile file;
    ASSERT_EQ(file.Open(At("LPT1"), dos::OpenMode::Create), 0);
    EXPECT_EQ(file.Write("Text"), 28);
    EXPECT_EQ(reported, (std::vector<std::pair<int, std::string>>{{dos::ceOutOfPaper, "LPT1"},
                                                                  {dos::ceOutOfPaper, "LPT1"}}));
}

} // namespace
