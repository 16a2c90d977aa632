// Every key the help and the manual page name is bound: by the menu bar, the status line, the
// editor's key maps or one of the few keys the framework's own views take.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/AppScenario.h"
#include "editor/KeyMap.h"
#include "platform/term/KeyCodes.h"
#include "platform/ui/core/TProgram.h"
#include "platform/ui/menus/TMenuView.h"
#include "platform/ui/menus/TStatusLine.h"
#include "support/KeyScript.h"

using namespace testing_support;

namespace {

const std::filesystem::path SourceDir = VELUMAR_SOURCE_DIR;

// The keys the framework's views and the dialogs take themselves: Alt-Space opens the system menu,
// Alt-F1 goes back in the help window, Alt-P is the label "Drucker~p~ort/Datei" of the printer
// settings.
const std::set<std::uint16_t> FrameworkKeys = {term::kbAltSpace, term::kbAltF1, term::kbAltP};

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The help sources and the manual page as plain text: roff's font changes and escaped hyphens go.
std::string TextsThatNameKeys() {
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(SourceDir / "help"))
        if (entry.path().extension() == ".hilfe") all += Read(entry.path());
    std::string page = Read(SourceDir / "doc" / "velumar.1");
    page = std::regex_replace(page, std::regex(R"(\\f[BIRP])"), "");
    page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
    return all + page;
}

std::uint16_t AltLetter(char letter) {
    static const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const std::uint16_t starts[] = {0x10, 0x1E, 0x2C};
    for (int r = 0; r < 3; ++r)
        if (const char* at = std::strchr(rows[r], letter))
            return static_cast<std::uint16_t>((starts[r] + (at - rows[r])) << 8);
    return 0;
}

// The key code of a named key ("Strg-F5", "Alt-X", "Shift-F6", "F10", "Alt-1"), none for a name
// this check does not read.
std::optional<std::uint16_t> KeyCode(const std::string& modifier, const std::string& key) {
    if (key.size() > 1 && key[0] == 'F') {
        const int n = std::stoi(key.substr(1));
        const std::uint16_t base = modifier.empty()                                ? 0x3B
                                   : modifier == "Shift" || modifier == "Umschalt" ? 0x54
                                   : modifier == "Strg"                            ? 0x5E
                                                                                   : 0x68;
        return static_cast<std::uint16_t>((base + n - 1) << 8);
    }
    if (modifier == "Strg") return term::CtrlKey(key[0]);
    if (modifier == "Alt" && std::isdigit(static_cast<unsigned char>(key[0])))
        return static_cast<std::uint16_t>((0x78 + key[0] - '1') << 8);
    if (modifier == "Alt") return AltLetter(key[0]);
    return std::nullopt;
}

TEST(HelpKeys, EveryKeyTheTextsNameIsBound) {
    term::HeadlessTerminal terminal;
    std::set<std::uint16_t> bound = FrameworkKeys;
    terminal.PushCallback([&] {
        auto* bar = static_cast<TMenuView*>(TProgram::MenuBar);
        for (const TMenuItem& title : bar->menu->items) {
            const std::size_t tilde = title.name.find('~');
            if (tilde != std::string::npos)
                bound.insert(AltLetter(
                    static_cast<char>(std::toupper(static_cast<unsigned char>(title.name[tilde + 1])))));
        }
        for (std::uint16_t code = 1; code != 0; ++code)
            if (bar->HotKey(code) != nullptr) bound.insert(code);
        for (const TStatusDef& def : static_cast<TStatusLine*>(TProgram::StatusLine)->defs)
            for (const TStatusItem& item : def.items)
                bound.insert(item.keyCode);
    });
    Type(terminal, "<Alt-X>");
    RunApp({}, terminal);

    const std::string texts = TextsThatNameKeys();
    const std::regex named(R"(\b(?:(Strg|Alt|Shift|Umschalt)-)?(F10|F[1-9]|[A-Z0-9])\b(?: ([A-Z])\b)?)");
    int checked = 0;
    for (auto it = std::sregex_iterator(texts.begin(), texts.end(), named); it != std::sregex_iterator();
         ++it) {
        const std::string modifier = (*it)[1], key = (*it)[2], next = (*it)[3];
        if (modifier.empty() && key[0] != 'F') continue; // a plain letter or digit is typed text
        if (modifier.empty() && key.size() == 1) continue;
        const std::optional<std::uint16_t> code = KeyCode(modifier, key);
        if (!code) continue;
        ++checked;
        bool isBound = bound.contains(*code) || ScanKeyMap(0, *code) != 0;
        // Ctrl-Q and Ctrl-K lead to the quick and block tables: the letter after them counts.
        const std::uint16_t prefix = ScanKeyMap(0, *code);
        if (prefix >= kmPrefix && !next.empty()) isBound = ScanKeyMap(prefix - kmPrefix, next[0]) != 0;
        EXPECT_TRUE(isBound) << (*it).str() << " is named but not bound";
    }
    EXPECT_GT(checked, 0);
}

} // namespace
