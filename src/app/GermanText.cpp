/*
 * Forwards both conversions to the platform layer and adds no rules itself.
 */
#include "app/GermanText.h"

#include "platform/dos/DosName.h"
#include "platform/text/Cp437.h"

std::string Cp437Text(std::string_view utf8) {
    return text::Utf8ToCp437(utf8);
}

std::string UpperCaseGerman(std::string_view text) {
    return dos::UpCaseText(text);
}
