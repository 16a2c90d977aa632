/*
 * Words the notes about characters that code page 437 lacks and shows each in an information box
 * with an OK button.
 */
#include "platform/ui/dialogs/PasteNote.h"

#include "platform/text/GermanText.h"
#include "platform/ui/dialogs/MessageBox.h"

std::uint16_t ReportCharacterWithoutForm() {
    return MessageBox(
        text::Cp437Text("Dieses Zeichen kennt Codepage 437 nicht: das Feld kann es nicht aufnehmen.").c_str(),
        mfInformation | mfOKButton);
}

std::uint16_t ReportReplacedCharacters(int count) {
    constexpr std::uint16_t box = mfInformation | mfOKButton;
    // One character needs the singular verb, so it has a sentence of its own.
    if (count == 1)
        return MessageBox("1 Zeichen ohne Entsprechung in Codepage 437 wurde durch ? ersetzt.", box);
    return MessageBox(box, "%d Zeichen ohne Entsprechung in Codepage 437 wurden durch ? ersetzt.", count);
}
