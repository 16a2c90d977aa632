// Terminal input bytes into the key decoder: whatever comes, no crash, only keys, mouse events and
// pastes, and the same events whether the bytes arrive at once or one by one.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/term/KeyDecoder.h"

using namespace term;

namespace {

// Aborts rather than using assert, so the checks also hold in a build with NDEBUG, and the fuzzer
// records the abort as a crash.
void Check(bool condition) {
    if (!condition) std::abort();
}

// Each event is checked as it is taken out, so a caller that drops the returned list still gets
// these checks.
std::vector<Input> Drain(KeyDecoder& decoder) {
    std::vector<Input> out;
    Input input;
    while (decoder.Next(input)) {
        if (input.kind == Input::Kind::Key) {
            Check(input.key.keyCode != 0 || input.key.text != 0);
            // Only the low four bits may be set: 0x0F passes, 0x10 aborts.
            Check((input.key.shiftState & ~0x0F) == 0);
        } else if (input.kind == Input::Kind::Paste) {
            Check(input.paste.size() <= KeyDecoder::MaxPasteBytes);
        } else {
            Check(input.kind == Input::Kind::Mouse);
            Check(input.mouse.x >= 0 && input.mouse.y >= 0);
            Check((input.mouse.buttons & ~(mbLeftButton | mbRightButton | mbMiddleButton)) == 0);
        }
        out.push_back(input);
    }
    return out;
}

// Compares only the fields that belong to the event's kind; Drain reuses one Input, so the others
// may hold leftovers of an earlier event.
bool Same(const Input& a, const Input& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == Input::Kind::Key)
        return a.key.keyCode == b.key.keyCode && a.key.shiftState == b.key.shiftState &&
               a.key.text == b.key.text;
    if (a.kind == Input::Kind::Paste) return a.paste == b.paste;
    return a.mouse.action == b.mouse.action && a.mouse.x == b.mouse.x && a.mouse.y == b.mouse.y &&
           a.mouse.buttons == b.mouse.buttons && a.mouse.shiftState == b.mouse.shiftState;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    KeyDecoder whole;
    whole.Feed(bytes);
    whole.TimeoutPassed();
    Check(!whole.Waiting());
    std::vector<Input> expected = Drain(whole);

    KeyDecoder single;
    std::vector<Input> got;
    // No timeout passes between the bytes: it could end a sequence half way, and the events would
    // then rightly differ from those of the single feed.
    for (std::size_t i = 0; i < size; ++i) {
        single.Feed(bytes.substr(i, 1));
        for (const Input& input : Drain(single))
            got.push_back(input);
    }
    single.TimeoutPassed();
    for (const Input& input : Drain(single))
        got.push_back(input);
    Check(!single.Waiting());
    // Must come before the loop, which indexes both lists by the length of got.
    Check(got.size() == expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        Check(Same(got[i], expected[i]));

    // Pieces of sizes the data chooses, with the Esc timeout passing now and then.
    KeyDecoder pieces;
    for (std::size_t pos = 0; pos < size;) {
        // 1 to 16 bytes: 0x85 gives 133 % 16 + 1 = 6, and its high bit also lets the timeout pass.
        // At the end substr cuts the piece short, and pos may run past size.
        std::size_t length = 1 + data[pos] % 16;
        pieces.Feed(bytes.substr(pos, length));
        if (data[pos] & 0x80) pieces.TimeoutPassed();
        // The events are not compared with expected, since a timeout inside a sequence may change
        // them.
        Drain(pieces);
        pos += length;
    }
    pieces.TimeoutPassed();
    Drain(pieces);
    Check(!pieces.Waiting());
    return 0;
}
