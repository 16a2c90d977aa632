/*
 * Converts between a file's bytes and CR LF text in CP437. Loading scans the bytes to the end
 * before it converts anything, so the second pass can rely on every character having an edited
 * byte; a file that needs no conversion or would not survive one keeps its bytes. Saving needs
 * only the form and the text.
 */
#include "editor/TextForm.h"

#include <cstdint>
#include <optional>

#include "platform/text/Cp437.h"

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

// The edited byte for a character of a UTF-8 file: ASCII as it is, anything else only when CP437
// has it from 80h up.
std::optional<std::uint8_t> EditedByte(char32_t code) {
    if (code < 0x80) return static_cast<std::uint8_t>(code);
    const auto b = text::UnicodeToCp437(code);
    if (!b || *b < 0x80) return std::nullopt;
    return b;
}

} // namespace

LoadedText TextFromFile(std::string_view bytes, bool formsAllowed) {
    LoadedText bytesAsTheyAre{{}, std::string(bytes), false};
    // The length 2 keeps the NUL in the set; without it the literal would end at the CR.
    if (!formsAllowed || bytes.find_first_of(std::string_view("\r\0", 2)) != std::string_view::npos)
        return bytesAsTheyAre;
    bool multiByte = false;
    bool lacking = false;
    for (std::string_view rest = bytes; !rest.empty();) {
        const text::Utf8Char ch = text::DecodeUtf8(rest);
        if (!ch.code) return bytesAsTheyAre;
        rest.remove_prefix(ch.length);
        if (ch.length > 1) multiByte = true;
        if (!EditedByte(*ch.code)) lacking = true;
    }
    // Decided only after the whole scan: an invalid sequence further on means the file is not
    // UTF-8, and then the flag must stay off.
    if (lacking) {
        bytesAsTheyAre.utf8KeptAsBytes = true;
        return bytesAsTheyAre;
    }
    LoadedText loaded{{bytes.find(kLf) != std::string_view::npos, multiByte}, {}, false};
    // Plain ASCII without an LF sets neither flag, so its bytes already are the edited text.
    if (loaded.form == TextForm{}) return bytesAsTheyAre;
    loaded.text.reserve(bytes.size());
    for (std::string_view rest = bytes; !rest.empty();) {
        const text::Utf8Char ch = text::DecodeUtf8(rest);
        rest.remove_prefix(ch.length);
        if (*ch.code == kLf) loaded.text += kCr;
        loaded.text += static_cast<char>(*EditedByte(*ch.code));
    }
    return loaded;
}

std::string FileFromText(TextForm form, std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        // Only the CR of a pair is dropped: A CR LF B gives A LF B, while a lone CR, or one at the
        // very end, is written.
        if (form.lfLines && b == kCr && i + 1 < text.size() && text[i + 1] == kLf) continue;
        if (form.utf8 && b >= 0x80)
            text::AppendUtf8(bytes, text::Cp437ToUnicode(b));
        else
            bytes += static_cast<char>(b);
    }
    return bytes;
}

std::string FormName(TextForm form) {
    if (form.utf8 && form.lfLines) return "UTF-8, LF";
    if (form.utf8) return "UTF-8";
    if (form.lfLines) return "LF";
    return "";
}
