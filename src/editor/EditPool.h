#pragma once
// The one memory area that holds every editor's buffer, each as a block that moves when others resize.
#include <cstddef>
#include <cstdint>
#include <vector>

/// Blocks lie one after another without holes, each behind a 16-byte header; a block of n bytes takes
/// (n + 15) / 16 + 1 paragraphs. Each block belongs to one buffer reference (its owner), which the
/// pool rewrites whenever the block moves. The pool's address space is reserved at once, but its pages
/// are only taken from the host as the blocks reach them and given back once they lie well above the
/// used part, so the memory in use follows the texts.
class EditPool {
public:
    /// A pool of size bytes (whole paragraphs), fixed for its lifetime; of size 0 when the host has no
    /// address space for it.
    explicit EditPool(std::size_t size);
    ~EditPool();
    EditPool(const EditPool&) = delete;
    EditPool& operator=(const EditPool&) = delete;

    /// Makes an empty block at the top of the used part and points owner at it; false (owner null)
    /// when not even the header fits.
    bool NewBlock(std::uint8_t*& owner);
    /// Grows or shrinks owner's block to size bytes, moving the blocks above it; false when the used
    /// part would pass the end of the pool (nothing changed).
    bool ResizeBlock(std::uint8_t*& owner, std::size_t size);
    /// Removes owner's block, moving the blocks above it down; owner becomes null.
    void ReleaseBlock(std::uint8_t*& owner);
    /// Bytes in owner's block (0 when owner has none).
    std::size_t BlockSize(std::uint8_t* const& owner) const;
    /// True when p points into the pool's memory.
    bool Contains(const std::uint8_t* p) const;
    /// Bytes of the pool.
    std::size_t Size() const;
    /// Bytes taken by the blocks and their headers.
    std::size_t UsedSize() const;

private:
    struct Block {
        std::uint8_t** owner;  ///< the buffer reference to keep current
        std::size_t size;      ///< bytes asked for
        std::size_t paragraph; ///< where its header starts
    };
    static std::size_t Paragraphs(std::size_t size);
    std::size_t FindBlock(std::uint8_t* const& owner) const;
    void ShiftAbove(std::size_t index, std::ptrdiff_t paragraphs);
    void ReleaseUnusedPages();

    std::uint8_t* memory_ = nullptr;
    std::size_t size_ = 0;
    std::vector<Block> blocks_; ///< in address order
    std::size_t usedParagraphs_ = 0;
    std::size_t touchedEnd_ = 0; ///< bytes from the start that may have pages of their own
};

/// The editors' pool; null until start-up makes it.
EditPool* EditorPool();
/// Start-up: makes the editors' pool of size bytes.
void InitEditorPool(std::size_t size);
/// Shut-down, after the last editor is gone: releases the editors' pool.
void DoneEditorPool();
