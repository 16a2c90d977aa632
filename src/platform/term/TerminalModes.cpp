/*
 * Composes the start-up questions about the terminal's modes and sorts the replies from the other
 * input. Feed collects bytes in pending_ and has TakeAnswer judge its start again and again: an
 * answer is recorded in found_ or complete_ and dropped, and a byte that begins none moves to
 * rest_. An unfinished answer stays in pending_ until more bytes come or TakeRest hands it out.
 */
#include "platform/term/TerminalModes.h"

#include <charconv>

namespace term {
namespace {

std::optional<int> Number(std::string_view digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Empty digits, overflow and trailing characters all give nullopt, never a partial number.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

} // namespace

std::string ModeQuestions() {
    std::string questions;
    for (int mode : ChangedModes)
        questions += "\x1b[?" + std::to_string(mode) + "$p";
    return questions + "\x1bP$q q\x1b\\" + "\x1b[c";
}

void ModeAnswers::Feed(std::string_view bytes) {
    pending_.append(bytes);
    while (!pending_.empty()) {
        const int taken = TakeAnswer();
        if (taken < 0) return;
        if (taken == 0) {
            // Only one byte goes, since an answer may start at the next.
            rest_ += pending_[0];
            pending_.erase(0, 1);
        } else {
            pending_.erase(0, static_cast<std::size_t>(taken));
        }
    }
}

std::string ModeAnswers::TakeRest() {
    std::string rest = std::move(rest_) + std::move(pending_);
    // A moved-from string has no specified content, hence the clearing.
    rest_.clear();
    pending_.clear();
    return rest;
}

int ModeAnswers::TakeAnswer() {
    const std::string_view text = pending_;
    if (text[0] != '\x1b') return 0;
    if (text.size() < 3) return text == "\x1b[" || text == "\x1bP" || text.size() == 1 ? -1 : 0;
    if (text.starts_with("\x1b[?")) {
        // ESC [ ? mode ; state $ y answers DECRQM; ESC [ ? ... c gives the device attributes.
        const std::size_t end = text.find_first_not_of("0123456789;$", 3);
        if (end == std::string_view::npos) return -1;
        const std::string_view body = text.substr(3, end - 3);
        if (text[end] == 'c' && body.find('$') == std::string_view::npos) {
            complete_ = true;
            return static_cast<int>(end + 1);
        }
        const std::size_t semicolon = body.find(';');
        if (text[end] != 'y' || !body.ends_with('$') || semicolon == std::string_view::npos) return 0;
        const std::optional<int> mode = Number(body.substr(0, semicolon));
        // The 2 leaves out the semicolon and the $: "2004;1$" has 7 bytes and its semicolon at 4,
        // so one byte remains, "1".
        const std::optional<int> state = Number(body.substr(semicolon + 1, body.size() - semicolon - 2));
        if (!mode || !state) return 0;
        // 1 and 3: set (3 for good); 2 and 4: reset; 0: a mode the terminal does not know.
        if (*state >= 1 && *state <= 4) found_.set[*mode] = *state % 2 == 1;
        return static_cast<int>(end + 1);
    }
    if (text.starts_with("\x1bP")) {
        // ESC P 1 $ r style SP q ESC \ answers DECRQSS; ESC P 0 $ r ESC \ says it was not understood.
        const std::size_t end = text.find("\x1b\\", 2);
        // Past 64 bytes without an end it counts as no answer, so input is not held back
        // indefinitely.
        if (end == std::string_view::npos) return text.size() > 64 ? 0 : -1;
        const std::string_view body = text.substr(2, end - 2);
        if (body.starts_with("1$r") && body.ends_with(" q"))
            found_.cursorStyle = Number(body.substr(3, body.size() - 5));
        else if (!body.starts_with("0$r"))
            return 0;
        return static_cast<int>(end + 2);
    }
    return 0;
}

} // namespace term
