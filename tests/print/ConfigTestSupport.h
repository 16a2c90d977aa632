#pragma once
// Tests of the printer settings: a fresh current directory with the program in PROG below it and the
// user's configuration folder in XDG (no configuration file unless the test writes one), and the
// words a message box shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/dos/DosPath.h"
#include "platform/dos/Environment.h"
#include "platform/term/HeadlessTerminal.h"
#include "print/Configuration.h"
#include "print/PrinterSettings.h"
#include "support/TempDir.h"

namespace print_testing {

/// Sets an environment variable for one test.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentValue() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

/// The current directory, the program's directory PROG and the user's configuration folder
/// XDG/velumar (not made) below one fresh folder.
class ConfigFolder : public testing::Test {
protected:
    ConfigFolder() : saved_(std::filesystem::current_path()) {
        std::filesystem::create_directory(dir.Path() / "PROG");
        std::filesystem::current_path(dir.Path());
        ConfigProgramPath = [this] { return ProgramDir() + "\\velumar"; };
        PrinterSettings = TPrinterSettings{};
        PrinterDriver = TPrinterDriver{};
    }
    ~ConfigFolder() override {
        std::filesystem::current_path(saved_);
        ConfigProgramPath = dos::ProgramPath;
        PrinterSettings = TPrinterSettings{};
        PrinterDriver = TPrinterDriver{};
    }

    /// The program's directory in DOS form.
    std::string ProgramDir() const { return dos::ToDosPath((dir.Path() / "PROG").string()); }

    /// The user's configuration folder in DOS form.
    std::string UserDir() const { return dos::ToDosPath((dir.Path() / "XDG" / "velumar").string()); }

    testing_support::TempDir dir;
    EnvironmentValue xdg{"XDG_CONFIG_HOME", (dir.Path() / "XDG").string()};

private:
    std::filesystem::path saved_;
};

/// The words on the screen, frames and desktop left out, each followed by a blank: a wrapped
/// message reads as one text.
inline std::string ScreenWords(const term::HeadlessTerminal& terminal) {
    std::string words;
    for (int y = 0; y < 25; ++y) {
        std::string text = terminal.Row(y);
        for (const std::string_view frame : {"║", "░"})
            for (std::size_t at = text.find(frame); at != std::string::npos; at = text.find(frame))
                text.replace(at, frame.size(), " ");
        std::istringstream row(text);
        for (std::string word; row >> word;)
            words += word + " ";
    }
    return words;
}

/// Expects message on the screen when the program next waits for input.
inline void ExpectBox(term::HeadlessTerminal& terminal, std::string message) {
    terminal.PushCallback([&terminal, message] {
        const std::string words = ScreenWords(terminal);
        EXPECT_NE(words.find(message), std::string::npos) << words;
    });
}

} // namespace print_testing
