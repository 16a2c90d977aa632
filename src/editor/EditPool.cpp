/*
 * Packs the blocks back to back in one anonymous mapping, counted in 16-byte paragraphs, and finds
 * each by the address of the pointer variable that owns it. Resizing and releasing both run
 * through ShiftAbove, which slides everything above the block and rewrites the owners concerned. A
 * copy of such a pointer is therefore stale once a block below it changes its paragraph count, and
 * an owner variable must stay at its address for as long as it has a block.
 */
#include "editor/EditPool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {
constexpr std::size_t kParagraph = 16;
// Pages above the used part go back to the host once more than one text of the largest size lies
// there, so that a text growing and shrinking around a page boundary does not ask every time.
constexpr std::size_t kReleaseSlack = 64 * 1024;
std::unique_ptr<EditPool> editorPool;

std::size_t PageSize() {
    static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return page;
}
} // namespace

EditPool::EditPool(std::size_t size) {
    size = size / kParagraph * kParagraph;
    if (size == 0) return;
    // Reserved, not touched: the host supplies zeroed pages on first use.
    void* memory =
        mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED) return;
    memory_ = static_cast<std::uint8_t*>(memory);
    size_ = size;
}

EditPool::~EditPool() {
    if (memory_ != nullptr) munmap(memory_, size_);
}

// 0 bytes give 1 paragraph (the header alone), 1 to 16 give 2, 17 give 3.
std::size_t EditPool::Paragraphs(std::size_t size) {
    return (size + kParagraph - 1) / kParagraph + 1;
}

std::size_t EditPool::FindBlock(std::uint8_t* const& owner) const {
    for (std::size_t i = 0; i < blocks_.size(); ++i)
        if (blocks_[i].owner == &owner) return i;
    return blocks_.size();
}

bool EditPool::NewBlock(std::uint8_t*& owner) {
    owner = nullptr;
    if (usedParagraphs_ + Paragraphs(0) > size_ / kParagraph) return false;
    blocks_.push_back({&owner, 0, usedParagraphs_});
    usedParagraphs_ += Paragraphs(0);
    touchedEnd_ = std::max(touchedEnd_, UsedSize());
    // With 5 paragraphs used before, the header is paragraph 5 and owner points at byte 96. That
    // is already the end of the used part, so nothing may be written there before ResizeBlock has
    // made room.
    owner = memory_ + (usedParagraphs_ - Paragraphs(0) + 1) * kParagraph;
    return true;
}

void EditPool::ShiftAbove(std::size_t index, std::ptrdiff_t paragraphs) {
    const auto moved = [paragraphs](std::size_t paragraph) {
        return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(paragraph) + paragraphs);
    };
    // When a block grows from 16 to 40 bytes it goes from 2 to 4 paragraphs, so a neighbour at
    // paragraph 2 moves to 4. Old and new place may overlap, hence memmove.
    const std::size_t from = index + 1 < blocks_.size() ? blocks_[index + 1].paragraph : usedParagraphs_;
    const std::size_t count = usedParagraphs_ - from;
    if (count != 0 && paragraphs != 0)
        std::memmove(memory_ + moved(from) * kParagraph, memory_ + from * kParagraph, count * kParagraph);
    for (std::size_t i = index + 1; i < blocks_.size(); ++i) {
        blocks_[i].paragraph = moved(blocks_[i].paragraph);
        *blocks_[i].owner = memory_ + (blocks_[i].paragraph + 1) * kParagraph;
    }
    usedParagraphs_ = moved(usedParagraphs_);
    touchedEnd_ = std::max(touchedEnd_, UsedSize());
    if (paragraphs < 0) ReleaseUnusedPages();
}

void EditPool::ReleaseUnusedPages() {
    const std::size_t page = PageSize();
    // With 4096-byte pages and 5000 bytes used, keep is 8192, and nothing is given back until
    // touchedEnd_ exceeds 73728.
    const std::size_t keep = (UsedSize() + page - 1) / page * page;
    if (touchedEnd_ <= keep + kReleaseSlack) return;
    // The pages read as zeros afterwards; nothing above the used part is ever read before it is written.
    madvise(memory_ + keep, touchedEnd_ - keep, MADV_DONTNEED);
    touchedEnd_ = keep;
}

bool EditPool::ResizeBlock(std::uint8_t*& owner, std::size_t size) {
    const std::size_t i = FindBlock(owner);
    if (i == blocks_.size()) return false;
    // 17 and 32 bytes both take 3 paragraphs, so such a change moves nothing and only records the
    // size.
    const auto change = static_cast<std::ptrdiff_t>(Paragraphs(size)) -
                        static_cast<std::ptrdiff_t>(Paragraphs(blocks_[i].size));
    if (change > 0 && usedParagraphs_ + static_cast<std::size_t>(change) > size_ / kParagraph) return false;
    ShiftAbove(i, change);
    blocks_[i].size = size;
    return true;
}

void EditPool::ReleaseBlock(std::uint8_t*& owner) {
    const std::size_t i = FindBlock(owner);
    owner = nullptr;
    if (i == blocks_.size()) return;
    // Shifted while the entry is still listed, since its index tells which blocks lie above.
    ShiftAbove(i, -static_cast<std::ptrdiff_t>(Paragraphs(blocks_[i].size)));
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::size_t EditPool::BlockSize(std::uint8_t* const& owner) const {
    const std::size_t i = FindBlock(owner);
    return i == blocks_.size() ? 0 : blocks_[i].size;
}

bool EditPool::Contains(const std::uint8_t* p) const {
    // std::less orders pointers into unrelated memory too, which a plain < does not promise.
    const std::less<const std::uint8_t*> before;
    return memory_ != nullptr && !before(p, memory_) && before(p, memory_ + size_);
}

std::size_t EditPool::Size() const {
    return size_;
}

std::size_t EditPool::UsedSize() const {
    return usedParagraphs_ * kParagraph;
}

EditPool* EditorPool() {
    return editorPool.get();
}

void InitEditorPool(std::size_t size) {
    editorPool = std::make_unique<EditPool>(size);
}

void DoneEditorPool() {
    editorPool.reset();
}
