// The built program on an 80 x 25 pseudo-terminal: what start-up, typing, paging and idling cost
// in CPU time and in bytes sent to the terminal, and the peak memory with ten large files open.
// Prints a Markdown report on standard output.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "LetterText.h"
#include "support/PtyCapture.h"

namespace {

using testing_support::PtyCapture;

constexpr int Width = 80;
constexpr int Height = 25;
// The program counts as done with a step once it has sent nothing for this long.
constexpr int QuietMs = 200;
// ... and between two typed keys.
constexpr int TypingQuietMs = 30;
// Keys typed one by one for a figure per key.
constexpr int TypedKeys = 30;
// The largest text the editor takes.
constexpr std::size_t LargestText = 65520;

// 819 lines of 78 characters and CR LF: exactly the largest text, umlauts included; each line
// starts elsewhere in the words, so no two pages look alike.
std::string LargeText() {
    std::string text;
    for (std::size_t line = 1; text.size() < LargestText; ++line) {
        const std::string number = std::to_string(line) + ": ";
        text += number + letter_text::Line(line * 7, 78 - number.size()) + "\r\n";
    }
    text.resize(LargestText);
    return text;
}

// CPU time the process has used so far, in nanoseconds (the scheduler's own account).
std::optional<unsigned long long> CpuNs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    unsigned long long ns = 0;
    if (in >> ns) return ns;
    return std::nullopt;
}

// Peak resident set in KiB.
std::optional<long> PeakResidentKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return std::nullopt;
}

struct Step {
    std::string what;
    std::optional<unsigned long long> cpuNs;
    std::size_t bytes;
};

class Session {
public:
    /// The editor with these files; quit is what ends it.
    explicit Session(const std::vector<std::string>& files) : quit_({"\x1bx", "n"}) {
        std::vector<std::string> argv = {std::string(VELUMAR_BINARY_DIR) + "/velumar"};
        argv.insert(argv.end(), files.begin(), files.end());
        pty_.emplace(Width, Height, argv);
    }
    /// Another program of the benchmark's, ended by quit (Alt-X, and "Nein" to saving for the editor).
    Session(const std::string& program, std::vector<std::string> quit) : quit_(std::move(quit)) {
        pty_.emplace(Width, Height,
                     std::vector<std::string>{std::string(VELUMAR_BINARY_DIR) + "/" + program});
    }
    ~Session() {
        for (const std::string& keys : quit_) {
            pty_->Send(keys);
            pty_->ReadUntilQuiet(QuietMs, 2000);
        }
        try {
            pty_->ReadToEnd(2000);
        } catch (const std::exception&) {
            // PtyCapture kills a child that did not end.
        }
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Sends keys (nothing for start-up) and measures until the program has gone quiet.
    Step Measure(const std::string& what, const std::string& keys, int quietMs = QuietMs,
                 int timeoutMs = 10000) {
        const auto before = CpuNs(pty_->Pid());
        if (!keys.empty()) pty_->Send(keys);
        const std::string sent = pty_->ReadUntilQuiet(quietMs, timeoutMs);
        const auto after = CpuNs(pty_->Pid());
        Step step{what, std::nullopt, sent.size()};
        if (before && after) step.cpuNs = *after - *before;
        return step;
    }
    // Sends each key alone and waits until the program is quiet again, as a person types: the
    // median CPU time of a key and the mean bytes.
    Step PerKey(const std::string& what, const std::vector<std::string>& keys) {
        std::vector<unsigned long long> cpu;
        std::size_t bytes = 0;
        for (const std::string& key : keys) {
            const Step step = Measure(what, key, TypingQuietMs);
            bytes += step.bytes;
            if (step.cpuNs) cpu.push_back(*step.cpuNs);
        }
        Step median{what, std::nullopt, (bytes + keys.size() / 2) / keys.size()};
        if (cpu.size() == keys.size()) {
            std::nth_element(cpu.begin(), cpu.begin() + static_cast<long>(cpu.size() / 2), cpu.end());
            median.cpuNs = cpu[cpu.size() / 2];
        }
        return median;
    }
    // Sends keys without measuring.
    void Prepare(const std::string& keys) {
        pty_->Send(keys);
        pty_->ReadUntilQuiet(QuietMs, 10000);
    }
    pid_t Pid() const { return pty_->Pid(); }

private:
    std::optional<PtyCapture> pty_;
    std::vector<std::string> quit_;
};

std::string Ms(const std::optional<unsigned long long>& ns) {
    if (!ns) return "n/a";
    char text[32];
    if (*ns < 1000000)
        std::snprintf(text, sizeof text, "%.0f us", static_cast<double>(*ns) / 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f ms", static_cast<double>(*ns) / 1e6);
    return text;
}

std::vector<std::string> Letters(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i)
        keys.emplace_back(1, static_cast<char>('a' + i % 26));
    return keys;
}

std::string Repeat(const std::string& keys, int n) {
    std::string all;
    for (int i = 0; i < n; ++i)
        all += keys;
    return all;
}

} // namespace

int main() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velumar-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string text = LargeText();
    std::vector<std::string> files;
    for (int i = 0; i < 10; ++i) {
        files.push_back("GROSS" + std::to_string(i) + ".TXT");
        std::ofstream(folder / files.back(), std::ios::binary) << text;
    }
    // The program's command line takes no '/' paths: the files are named from their folder.
    std::filesystem::current_path(folder);
    setenv("TERM", "xterm-256color", 1);

    // A full text takes no more characters: typing is measured on one a line shorter.
    const std::string typingFile = "TIPPEN.TXT";
    std::ofstream(folder / typingFile, std::ios::binary) << text.substr(0, LargestText - 80);

    std::vector<Step> steps;
    std::optional<long> peakKiB;
    {
        Session one({files[0]});
        steps.push_back(one.Measure("Start-up with a 65,520-byte file to the first full screen", ""));
        // The first PgDn takes the cursor to the bottom line; from then on each one turns a page.
        one.Prepare("\x1b[6~");
        steps.push_back(one.Measure("One PgDn (a page turned)", "\x1b[6~"));
        // 819 lines at 21 per page: 40 more pages reach the end. They arrive together, so the
        // program handles them all before it draws.
        steps.push_back(
            one.Measure("Paging to the end of the file (40 PgDn arriving together)", Repeat("\x1b[6~", 40)));
        steps.push_back(one.Measure("One idle second", "", 1000, 1000));
    }
    {
        Session typing({typingFile});
        typing.Prepare(Repeat("\x1b[B", 10) + Repeat("\x1b[C", 39));
        steps.push_back(
            typing.PerKey("A character typed in the middle of a line (65,440-byte file; median of " +
                              std::to_string(TypedKeys) + ")",
                          Letters(TypedKeys)));
    }
    {
        Session floor("key_echo", {"\x03"});
        floor.Prepare("");
        steps.push_back(
            floor.PerKey("The floor: a program that only reads each key and writes back such a frame",
                         Letters(TypedKeys)));
    }
    {
        Session ten(files);
        ten.Prepare("");
        peakKiB = PeakResidentKiB(ten.Pid());
    }

    std::cout << "| Step | CPU time | Bytes to the terminal |\n|---|---:|---:|\n";
    for (const Step& step : steps)
        std::cout << "| " << step.what << " | " << Ms(step.cpuNs) << " | " << step.bytes << " |\n";
    std::cout << "\n| Memory | Peak resident set |\n|---|---:|\n| Ten 65,520-byte files open | "
              << (peakKiB ? std::to_string(*peakKiB) + " KiB" : std::string("n/a")) << " |\n";

    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
    return 0;
}
