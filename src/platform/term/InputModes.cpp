/*
 * Joins the escape sequences that prepare keyboard and mouse input, and those that undo them, into
 * two strings for the caller to write.
 */
#include "platform/term/InputModes.h"

namespace term {
namespace {

const char MouseOn[] = "\x1b[?1002h\x1b[?1006h"; // button-event tracking (drags), SGR reports
const char MouseOff[] = "\x1b[?1006l\x1b[?1002l";
const char PasteAndAltOn[] = "\x1b[?2004h\x1b[?1036h\x1b[?1039h";
const char PasteAndAltOff[] = "\x1b[?1039l\x1b[?1036l\x1b[?2004l";

} // namespace

InputModes InputModesFor(const std::string& keypadOn, const std::string& keypadOff, bool mouse) {
    InputModes modes;
    modes.on = keypadOn;
    if (mouse) modes.on += MouseOn;
    modes.on += PasteAndAltOn;
    modes.off = PasteAndAltOff;
    // Mouse modes that were not switched on are not switched off either.
    if (mouse) modes.off += MouseOff;
    modes.off += keypadOff;
    return modes;
}

} // namespace term
