#include "platform/term/InputModes.h"

namespace term {
namespace {

const char MouseOn[] = "\x1b[?1002h\x1b[?1006h"; // button-event tracking (drags), SGR reports
const char PasteAndAltOn[] = "\x1b[?2004h\x1b[?1036h\x1b[?1039h";

// The mode as it was found; off when the terminal did not say.
std::string Restore(int mode, const FoundModes& before) {
    const auto found = before.set.find(mode);
    const bool set = found != before.set.end() && found->second;
    return "\x1b[?" + std::to_string(mode) + (set ? "h" : "l");
}

} // namespace

InputModes InputModesFor(const std::string& keypadOn, const std::string& keypadOff, bool mouse,
                         const FoundModes& before) {
    InputModes modes;
    modes.on = keypadOn;
    if (mouse) modes.on += MouseOn;
    modes.on += PasteAndAltOn;
    for (int mode : {1039, 1036, 2004})
        modes.off += Restore(mode, before);
    if (mouse) modes.off += Restore(1006, before) + Restore(1002, before);
    modes.off += keypadOff;
    // The keypad string switches cursor keys (1) and keypad (66) off; one that was on comes back.
    if (!keypadOff.empty())
        for (int mode : {1, 66})
            if (before.set.contains(mode) && before.set.at(mode)) modes.off += Restore(mode, before);
    return modes;
}

} // namespace term
