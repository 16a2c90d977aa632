// Terminal input bytes cut between two reads at every place, and into pieces the data chooses: the
// decoder, with a terminal's own keys, gives the same inputs as from one read. Between reads the Esc
// time-out passes wherever the terminal could let it pass on a slow line: when no ESC is waiting.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/term/KeyDecoder.h"

using namespace term;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// A few strings of the kinds terminfo has: ESC with a control byte, console and SS3 forms, and one
// that is the start of a built-in form.
const std::vector<TerminalKey> TerminalKeys = {
    {"\x1b\t", NamedKey::Tab, kbLeftShift},  {"\x1b[[A", NamedKey::F1, 0},    {"\x1bOx", NamedKey::F5, 0},
    {"\x1b[25~", NamedKey::F3, kbLeftShift}, {"\x1b[1;2", NamedKey::Home, 0},
};

bool Same(const Input& a, const Input& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case Input::Kind::Key:
        return a.key.keyCode == b.key.keyCode && a.key.shiftState == b.key.shiftState;
    case Input::Kind::Mouse:
        return a.mouse.action == b.mouse.action && a.mouse.x == b.mouse.x && a.mouse.y == b.mouse.y &&
               a.mouse.buttons == b.mouse.buttons && a.mouse.shiftState == b.mouse.shiftState;
    case Input::Kind::Paste:
        return a.paste == b.paste;
    default:
        return true;
    }
}

std::vector<Input> Drain(KeyDecoder& decoder) {
    std::vector<Input> out;
    Input input;
    while (decoder.Next(input))
        out.push_back(input);
    return out;
}

// Feeds the pieces between the cuts, letting time pass between reads as a slow line would.
std::vector<Input> Decoded(std::string_view bytes, const std::vector<std::size_t>& cuts) {
    KeyDecoder decoder;
    decoder.SetTerminalKeys(TerminalKeys);
    std::vector<Input> out;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        decoder.Feed(bytes.substr(from, cut - from));
        if (!decoder.Waiting()) decoder.TimeoutPassed();
        for (Input& input : Drain(decoder))
            out.push_back(std::move(input));
        from = cut;
    }
    decoder.Feed(bytes.substr(from));
    for (Input& input : Drain(decoder))
        out.push_back(std::move(input));
    return out;
}

void CheckSame(const std::vector<Input>& got, const std::vector<Input>& expected) {
    Check(got.size() == expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        Check(Same(got[i], expected[i]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 512) return 0; // every split of a longer input costs more than it finds
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<Input> expected = Decoded(bytes, {});

    for (std::size_t cut = 1; cut < size; ++cut)
        CheckSame(Decoded(bytes, {cut}), expected);

    std::vector<std::size_t> pieces;
    for (std::size_t pos = 1 + data[0] % 7; pos < size; pos += 1 + data[pos] % 7)
        pieces.push_back(pos);
    CheckSame(Decoded(bytes, pieces), expected);
    return 0;
}
