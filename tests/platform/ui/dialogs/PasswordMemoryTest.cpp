// A password leaves nothing behind in memory the program gives back: neither the terminal's decoder
// that a paste or typing passes through, nor the masked input box. This test program's allocator
// looks through every block freed while a test watches.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "DialogTestSupport.h"
#include "platform/term/KeyDecoder.h"
#include "platform/text/Wipe.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dialogs/TInputLine.h"

namespace {

// What the allocator looks for, and how often it found it in a block being freed.
char watched[32];
std::size_t watchedLength = 0;
int freedCopies = 0;

void LookAt(void* block) {
    if (watchedLength == 0 || block == nullptr) return;
    if (memmem(block, malloc_usable_size(block), watched, watchedLength) != nullptr) ++freedCopies;
}

// Watches the blocks freed from now on for text.
class FreedMemoryWatch {
public:
    explicit FreedMemoryWatch(std::string_view text) {
        std::memcpy(watched, text.data(), text.size());
        watchedLength = text.size();
        freedCopies = 0;
    }
    ~FreedMemoryWatch() { watchedLength = 0; }
    FreedMemoryWatch(const FreedMemoryWatch&) = delete;
    FreedMemoryWatch& operator=(const FreedMemoryWatch&) = delete;
};

// Sixteen characters, more than a short string keeps inside itself; what is looked for is its last
// twelve, as a buffer that was emptied from the front keeps them.
constexpr std::string_view Password = "Qx7#Lm2!Vz9$Kp4&";
constexpr std::string_view PasswordTail = Password.substr(4);

} // namespace

// Every form of the plain allocation functions, so that each block is freed the way it was taken.
void* operator new(std::size_t size) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* block) noexcept {
    LookAt(block);
    std::free(block);
}
void operator delete[](void* block) noexcept {
    ::operator delete(block);
}
void operator delete(void* block, std::size_t) noexcept {
    ::operator delete(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    ::operator delete(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    ::operator delete(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    ::operator delete(block);
}

TEST(PasswordMemory, TheDecoderKeepsNoCopyOfWhatWasPastedOrTyped) {
    FreedMemoryWatch watch(PasswordTail);
    {
        term::KeyDecoder decoder;
        // Pasted: in one piece, then more than a short buffer holds, so that buffers would grow.
        decoder.Feed(Password);
        static const char more[3001] = {};
        decoder.Feed(std::string_view(more, 3000));
        // Typed: one byte at a time, with an escape sequence cut between two reads.
        for (const char c : Password)
            decoder.Feed(std::string_view(&c, 1));
        decoder.Feed("\x1B[");
        for (term::Input input; decoder.Next(input);) {
        }
        char sequenceEnd[] = "1~";
        decoder.Feed(sequenceEnd);
        // A bracketed paste, its end marker cut between two reads, after a long one that grows the
        // paste's buffer.
        static const char longPaste[] = "\x1B[200~";
        decoder.Feed(longPaste);
        decoder.Feed(std::string_view(more, 3000));
        decoder.Feed("\x1B[201~\x1B[200~");
        decoder.Feed(Password);
        decoder.Feed("\x1B[20");
        decoder.Feed("1~");
        for (term::Input input; decoder.Next(input);)
            text::WipeText(input.paste); // where the decoder's part ends
    }
    EXPECT_EQ(freedCopies, 0);
}

TEST(PasswordMemory, APastedPasswordLeavesNoCopyOnItsWayIntoTheMaskedBox) {
    FreedMemoryWatch watch(PasswordTail);
    {
        dialog_test::DialogApp t;
        std::string password;
        std::string pasted;
        pasted.reserve(Password.size());
        pasted.append(Password);
        t.terminal.PushPaste(std::move(pasted));
        t.Keys("<Enter>");
        EXPECT_EQ(PasswordBox("Bitte Paßwort eingeben:", "", password, 20), cmOK);
        EXPECT_EQ(password, Password);
        text::WipeText(password);
    }
    EXPECT_EQ(freedCopies, 0);
}

TEST(PasswordMemory, TheMaskedBoxKeepsNoCopyOfThePassword) {
    FreedMemoryWatch watch(PasswordTail);
    {
        dialog_test::DialogApp t;
        std::string password;
        // Key by key, so that the test itself makes no copy of the text.
        for (const char c : Password)
            t.terminal.PushKey(static_cast<std::uint8_t>(c));
        t.Keys("<Enter>");
        EXPECT_EQ(PasswordBox("Bitte Paßwort eingeben:", "", password, 20), cmOK);
        EXPECT_EQ(password, Password);
        text::WipeText(password);
    }
    EXPECT_EQ(freedCopies, 0);
}
