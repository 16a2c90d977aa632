#pragma once
// Line breaks counted per block of an editor's buffer, so that the line of an offset and the start
// of a line are found without reading the whole text.
#include <cstddef>
#include <cstdint>
#include <vector>

/// The buffer is cut into blocks of BlockSize bytes; each keeps the number of line-break bytes of the
/// text in it (the gap's bytes are not text). The buffer's owner reports every byte that becomes
/// text or stops being text.
class LineIndex {
public:
    static constexpr std::size_t BlockSize = std::size_t{1} << 16;

    /// Counts the whole buffer of size bytes, the gap gapFrom ... gapTo left out.
    void Rebuild(const std::uint8_t* buffer, std::size_t size, std::size_t gapFrom, std::size_t gapTo,
                 std::uint8_t lineBreak);
    /// The bytes from ... to of the buffer became text (sign 1) or stopped being text (sign -1);
    /// returns how many line breaks they hold.
    int Add(const std::uint8_t* buffer, std::size_t from, std::size_t to, std::uint8_t lineBreak, int sign);
    /// Line breaks in the blocks before block.
    std::size_t BreaksBefore(std::size_t block) const;
    /// The block that holds the n-th line break (n from 1) and the breaks before that block; the
    /// block is Blocks() when the text has fewer.
    struct Found {
        std::size_t block;
        std::size_t before;
    };
    Found BlockOfBreak(std::size_t n) const;
    /// Number of blocks.
    std::size_t Blocks() const { return counts_.size(); }

private:
    std::vector<std::uint32_t> counts_;
};

/// Number of lineBreak bytes among count bytes.
int CountBreaks(const std::uint8_t* bytes, std::size_t count, std::uint8_t lineBreak);
