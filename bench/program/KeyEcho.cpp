// The least a full-screen editor does for a typed key: wait for it, read it, and write back the
// bytes of one small frame (Ctrl-C ends it). What this costs per key on a pseudo-terminal is the
// floor under every editor's figure for a typed character; the program benchmark measures it
// beside the editor's.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

int main() {
    termios mode{};
    if (tcgetattr(STDIN_FILENO, &mode) != 0) return 1;
    cfmakeraw(&mode);
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    // The bytes the editor sends for a character typed mid-line: the line's tail shifted, the
    // character, and the column in the window's frame between saving the cursor and restoring it.
    static const char frame[] = "\x1b[65G\x1b[P\x1b[3G\x1b[@e\x1b"
                                "7\x1b[24;11H\x1b[97m3\x1b"
                                "8";
    char input[256];
    for (;;) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (poll(&in, 1, 500) < 0) return 1;
        if ((in.revents & POLLIN) == 0) continue;
        const ssize_t n = read(STDIN_FILENO, input, sizeof input);
        if (n <= 0 || std::memchr(input, '\x03', static_cast<std::size_t>(n)) != nullptr) return 0;
        if (write(STDOUT_FILENO, frame, sizeof frame - 1) < 0) return 1;
    }
}
