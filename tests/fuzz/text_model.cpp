// A Linux text of any bytes: the form gives the file back whole, characters and lines step
// consistently and never inside a UTF-8 sequence, and an edit taken back leaves the bytes as they were.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "editor/EditPool.h"
#include "editor/GapBuffer.h"
#include "editor/TextForm.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

class Text : public GapBuffer {
public:
    std::string Bytes() const {
        const Pieces pieces = TextPieces();
        return std::string(pieces.before) + std::string(pieces.after);
    }

protected:
    int ViewWidth() const override { return 80; }
    int ViewHeight() const override { return 25; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > MaxBufLength) return 0;
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const TextForm form = FormOfFile(file, true);
    Check(std::string(FilePrefix(form)) + std::string(TextOfFile(form, file)) == file);

    static const bool pool = (InitEditorPool(1 << 20), true);
    (void)pool;
    Text text;
    const std::string_view bytes = TextOfFile(form, file);
    Check(text.SetBufSize(static_cast<unsigned>(bytes.size())));
    if (!bytes.empty()) std::memcpy(text.buffer + text.bufSize - bytes.size(), bytes.data(), bytes.size());
    text.SetBufLen(static_cast<unsigned>(bytes.size()));
    text.SetKind(TextKind::Linux, true);

    // Characters: forward and back agree, from every place a step reaches.
    for (unsigned p = 0; p < text.bufLen;) {
        const unsigned next = text.NextChar(p);
        Check(next > p && next <= text.bufLen);
        Check(text.PrevChar(next) == p);
        // Lines: the character lies in its line, and its column leads back to it.
        const unsigned start = text.LineStart(p);
        Check(start <= p && p <= text.LineEnd(p));
        Check(text.CharPtr(start, text.CharPos(start, p)) == p);
        p = next;
    }

    // An edit taken back: a character typed in the middle and deleted again.
    const std::string before = text.Bytes();
    unsigned middle = 0;
    while (middle < text.bufLen / 2)
        middle = text.NextChar(middle);
    text.SetSelect(middle, middle, false);
    static constexpr char typed[] = "\xE2\x82\xAC"; // €
    if (text.InsertText(reinterpret_cast<const std::uint8_t*>(typed), 3, false)) {
        Check(text.curPtr == middle + 3 && text.PrevChar(text.curPtr) == middle);
        text.DeleteRange(middle, middle + 3, false);
    }
    Check(text.Bytes() == before);
    return 0;
}
