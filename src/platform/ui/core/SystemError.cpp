/*
 * Asks the user about a device error on the screen's bottom row, and polls for Esc while a device
 * is busy. InitSysError hooks SystemError and SystemWait into the DOS layer; both reach the screen
 * and the event queue through TProgram::Application and give up at once when it is null. Both read
 * the queue themselves, outside the application's own event loop, so keys they do not act on are
 * lost. A resize is handled on the spot and then put back, so that the application sees it too.
 */
#include "platform/ui/core/SystemError.h"

#include <array>
#include <string>
#include <vector>

#include "platform/text/Cp437.h"
#include "platform/text/GermanText.h"
#include "platform/ui/core/Commands.h"
#include "platform/ui/core/TProgram.h"

namespace {

// The blanks at the ends belong to the texts: they wipe what a longer message left on the line.
const std::array<std::string, 16> Messages = {
    text::Cp437Text("Disk ist schreibgeschützt in Lw. %c"),
    "Kritischer Fehler auf Laufw. %c",
    "Laufwerk %c ist nicht bereit!",
    "Kritischer Fehler auf Laufw. %c",
    "Datenfehler auf Laufwerk %c     ",
    "Kritischer Fehler auf Laufw. %c",
    "Sektorfehler auf %c   ",
    "Unbekanntes Medium in %c      ",
    "Sektor nicht gefunden auf %c",
    "Papier ist alle!    ",
    "Schreibfehler auf %c   ",
    "Lesefehler auf %c     ",
    "Hardware-Fehler auf %c      ",
    "FAT-Fehler!                     ",
    text::Cp437Text("Gerätefehler       "),
    "Insert diskette in drive %c",
};
// The tildes only switch the attribute, so 23 columns show: "Enter Weiter Esc Zurück".
const std::string Keys = text::Cp437Text("~Enter~ Weiter ~Esc~ Zurück");

constexpr std::uint8_t ColorAttr = 0x4F;    // white on red
constexpr std::uint8_t ColorHotAttr = 0x4E; // yellow on red
// The mono pair serves every AppPalette other than apColor: black on grey, with the hot text in
// bright white.
constexpr std::uint8_t MonoAttr = 0x70;
constexpr std::uint8_t MonoHotAttr = 0x7F;

// Writes text from column x on, a tilde switching to and from the hot attribute; returns the end column.
int WriteText(term::ScreenBuffer& screen, int x, int y, std::string_view text, std::uint8_t attr,
              std::uint8_t hotAttr) {
    bool hot = false;
    for (const char c : text) {
        if (c == '~') {
            hot = !hot;
            continue;
        }
        // Characters outside the row are skipped but still counted, so the rest of the text keeps
        // its place when it starts left of column 0.
        if (x >= 0 && x < screen.Width())
            screen.Set(x, y, {text::Cp437ToUnicode(static_cast<std::uint8_t>(c)), hot ? hotAttr : attr});
        ++x;
    }
    return x;
}

// Counts bytes, which equals columns because the text is CP437 with one byte per character.
int VisibleLength(std::string_view text) {
    int length = 0;
    for (const char c : text)
        if (c != '~') ++length;
    return length;
}

} // namespace

std::string SystemErrorMessage(int code, std::string_view where) {
    // An index outside 0 to 15 would read past the array, so such codes (-1 or 16, say) take the
    // general failure text. The view stays valid because Messages lives as long as the program.
    const std::string_view text = Messages[code >= 0 && code < 16 ? code : dos::ceGeneralFailure];
    std::string message;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length check lets a '%' at the very end through as an ordinary character. With where
        // "A", "Lesefehler auf %c" becomes "Lesefehler auf A", and the blanks after it are kept.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'c') {
            message += where;
            ++i;
        } else {
            message += text[i];
        }
    }
    return message;
}

namespace {

// Draws the message and the keys over the bottom line.
void DrawErrorLine(term::ScreenBuffer& screen, const std::string& message) {
    // Read afresh on each call, because the bottom row moves when the terminal is resized.
    const int y = screen.Height() - 1;
    const bool color = TProgram::AppPalette == apColor;
    const std::uint8_t attr = color ? ColorAttr : MonoAttr;
    const std::uint8_t hotAttr = color ? ColorHotAttr : MonoHotAttr;
    for (int x = 0; x < screen.Width(); ++x)
        screen.Set(x, y, {' ', attr});
    WriteText(screen, 1, y, message, attr, attr);
    // On 80 columns the keys start at 80 - 1 - 23 = 56 and end at 78, leaving one blank column.
    // They are drawn after the message, so on a narrow screen they cover its end.
    WriteText(screen, screen.Width() - 1 - VisibleLength(Keys), y, Keys, attr, hotAttr);
}

bool IsResize(const TEvent& event) {
    return event.what == evBroadcast && event.message.command == cmScreenChanged;
}

} // namespace

dos::CriticalAnswer SystemError(int code, std::string_view where) {
    TProgram* app = TProgram::Application;
    if (app == nullptr) return dos::CriticalAnswer::Fail;
    term::Terminal& terminal = app->Terminal();
    const std::string message = SystemErrorMessage(code, where);
    // Must be copied before DrawErrorLine overwrites the row.
    std::vector<term::Cell> saved;
    for (int x = 0; x < terminal.Screen().Width(); ++x)
        saved.push_back(terminal.Screen().At(x, terminal.Screen().Height() - 1));
    DrawErrorLine(terminal.Screen(), message);
    terminal.SetCursor(0, 0, term::CursorShape::Hidden);
    terminal.Flush();
    dos::CriticalAnswer answer = dos::CriticalAnswer::Fail;
    bool resized = false;
    for (;;) {
        TEvent event;
        // A second without input comes back as evNothing, which just starts the next round.
        app->Events().GetEvent(event, 1000);
        if (IsResize(event)) {
            // The views are laid out for the new size at once; they learn of it when the
            // application takes the event again.
            resized = true;
            // The new layout comes first, as the error line has to go on top of it and onto the
            // new bottom row.
            app->ScreenChanged();
            DrawErrorLine(terminal.Screen(), message);
            terminal.Flush();
            app->PutEvent(event);
        }
        if (event.what != evKeyDown) continue;
        // Only the low byte is compared, so the scan code in the high byte does not matter.
        const std::uint8_t c = event.keyDown.CharCode();
        if (c == 0x0D || c == 0x1B) {
            answer = c == 0x0D ? dos::CriticalAnswer::Retry : dos::CriticalAnswer::Fail;
            break;
        }
    }
    // After a resize the saved cells no longer fit the row, in width or in content, so the views
    // are drawn again instead. Otherwise the width is the one saved was filled with, which keeps
    // the index below in range.
    if (resized) {
        app->Redraw();
    } else {
        term::ScreenBuffer& screen = terminal.Screen();
        for (int x = 0; x < screen.Width(); ++x)
            screen.Set(x, screen.Height() - 1, saved[static_cast<std::size_t>(x)]);
    }
    terminal.Flush();
    return answer;
}

bool SystemWait() {
    TProgram* app = TProgram::Application;
    if (app == nullptr) return false;
    TEvent event;
    // A timeout of 0 keeps the poll from holding up the device; with no input the event stays
    // evNothing and the result is false.
    app->Events().GetEvent(event, 0);
    if (IsResize(event)) {
        app->ScreenChanged();
        app->UpdateScreen();
        app->PutEvent(event);
    }
    return event.what == evKeyDown && event.keyDown.CharCode() == 0x1B;
}

void InitSysError() {
    dos::CriticalErrorHandler = SystemError;
    dos::DeviceWaitHandler = SystemWait;
}
