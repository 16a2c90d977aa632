/*
 * Shows an information box with an OK button, using the singular verb for a count of 1 and the
 * plural otherwise.
 */
#include "platform/ui/dialogs/PasteNote.h"

#include "platform/ui/dialogs/MessageBox.h"

std::uint16_t ReportReplacedCharacters(int count) {
    constexpr std::uint16_t box = mfInformation | mfOKButton;
    if (count == 1) return MessageBox("1 Zeichen ohne Entsprechung in CP437 wurde durch ? ersetzt.", box);
    return MessageBox(box, "%d Zeichen ohne Entsprechung in CP437 wurden durch ? ersetzt.", count);
}
