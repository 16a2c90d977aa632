// A typical session of the program on an 80 x 25 pseudo-terminal, run on a build that counts where
// its time goes: open a letter, type into it, move about, page through it and back, look into a
// menu, and quit without saving. The counts it leaves are what the program is then compiled with.
//
//   velumar_training PROGRAM FOLDER
//
// PROGRAM is the counting build of the program; FOLDER is a scratch folder for the text.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "program/LetterText.h"
#include "support/PtyCapture.h"

namespace {

// Lines of the benchmark's German words, of many lengths, each starting elsewhere in the words.
std::string Letter(int lines) {
    std::string text;
    for (int line = 1; line <= lines; ++line)
        text += letter_text::Line(static_cast<std::size_t>(line) * 7,
                                  30 + static_cast<std::size_t>(line * 13 % 45)) +
                "\r\n";
    return text;
}

class Session {
public:
    Session(const std::string& program, const std::string& file)
        : pty_(80, 25, std::vector<std::string>{program, file}) {
        pty_.ReadUntilQuiet(300, 10000);
    }
    // Each key alone, and the program given the time to draw it, as a person types.
    void Keys(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            pty_.Send(key);
            pty_.ReadUntilQuiet(5, 2000);
        }
    }
    // The text in UTF-8, as a terminal sends it: each character as one key, a line end as Enter.
    void Type(const std::string& text) {
        for (std::size_t i = 0; i < text.size();) {
            std::size_t length = 1;
            while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
                ++length;
            Keys({text[i] == '\n' ? std::string("\r") : text.substr(i, length)});
            i += length;
        }
    }
    // Alt-X, and "Nein" to saving the changed letter: the program ends on its own, which is when
    // the counts are written.
    int Quit() {
        Keys({"\x1bx"});
        pty_.ReadUntilQuiet(100, 2000);
        pty_.Send("n");
        pty_.ReadToEnd(10000);
        return pty_.Wait();
    }

private:
    testing_support::PtyCapture pty_;
};

std::vector<std::string> Times(int count, const std::string& key) {
    return std::vector<std::string>(static_cast<std::size_t>(count), key);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: velumar_training PROGRAM FOLDER\n";
        return 2;
    }
    // The program takes a / on its command line for a switch: it opens the letter from its folder.
    const std::filesystem::path program = std::filesystem::absolute(argv[1]);
    std::filesystem::create_directories(argv[2]);
    std::filesystem::current_path(argv[2]);
    const std::string file = "BRIEF.TXT";
    std::ofstream(file, std::ios::binary) << Letter(800);

    Session session(program.string(), file);
    const std::string down = "\x1b[B", up = "\x1b[A", right = "\x1b[C", left = "\x1b[D";
    const std::string pageDown = "\x1b[6~", pageUp = "\x1b[5~", home = "\x1b[H", end = "\x1b[F";
    session.Keys(Times(12, down));
    session.Type("Vielen Dank für Ihren Brief vom 3. März.\nWir melden uns in Kürze bei Ihnen.\n"
                 "Mit freundlichen Grüßen\n");
    for (int line = 0; line < 6; ++line) {
        session.Keys({end});
        session.Type(" und so weiter");
        session.Keys({home, down});
        session.Type("Neu: ");
    }
    session.Keys(Times(20, right));
    session.Keys(Times(8, "\x7f")); // Backspace
    session.Keys(Times(20, left));
    session.Keys(Times(30, down));
    session.Keys(Times(30, up));
    session.Keys(Times(40, pageDown));
    session.Keys(Times(15, pageUp));
    session.Keys({"\x1b[5;5~", "\x1b[6;5~", "\x1b[5;5~"});          // Ctrl-PgUp, Ctrl-PgDn: the text's ends
    session.Keys({"\x1b[21~", right, right, down, "\x1b", "\x1b"}); // F10: through the menus
    const int status = session.Quit();
    std::filesystem::remove(file);
    return status == 0 ? 0 : 1;
}
