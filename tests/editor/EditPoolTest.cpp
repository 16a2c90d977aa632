/*
 * Checks a pool that packs blocks without gaps in units of 16 bytes, one such paragraph per block
 * going to its header. NewBlock ties a block to the caller's pointer variable; ResizeBlock and
 * ReleaseBlock shift the blocks above and rewrite those variables, so a plain copy of a pointer
 * goes stale. The tests therefore fill the blocks with different letters and read them back
 * through the owners after each shift. The last test asks the operating system which pages are
 * really in memory.
 */
#include "editor/EditPool.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

void Fill(std::uint8_t* block, std::size_t size, char ch) {
    std::memset(block, ch, size);
}

bool Holds(const std::uint8_t* block, std::size_t size, char ch) {
    for (std::size_t i = 0; i < size; ++i)
        if (block[i] != static_cast<std::uint8_t>(ch)) return false;
    return true;
}

// Pages of [from, from + size) that are in memory now.
std::size_t ResidentPages(const std::uint8_t* from, std::size_t size) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // mincore wants an address on a page boundary, so the range is widened down to the start of
    // its first page.
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(from) / page * page;
    // Counts from the rounded start and rounds up, so partly covered pages count too. With pages
    // of 4096 bytes, 4096 bytes from address 4112 give (4112 + 4096 - 4096 + 4095) / 4096 = 2
    // pages.
    const std::size_t pages = (reinterpret_cast<std::uintptr_t>(from) + size - start + page - 1) / page;
    std::vector<unsigned char> in(pages);
    // A failed query returns the largest value, so the checks for an upper bound fail instead of
    // passing by accident.
    if (mincore(reinterpret_cast<void*>(start), pages * page, in.data()) != 0) return SIZE_MAX;
    std::size_t resident = 0;
    // Only the lowest bit of an entry says whether the page is resident; the others have no
    // defined meaning.
    for (unsigned char flag : in)
        resident += flag & 1;
    return resident;
}

} // namespace

// The used size is the block size rounded up to 16, plus 16 for the header: 17 bytes become 32 +
// 16 = 48. An empty block still costs its header.
TEST(EditPoolTest, ABlockTakesItsParagraphsAndAHeader) {
    const struct {
        std::size_t size;
        std::size_t used;
    } cases[] = {{0, 16}, {1, 32}, {16, 32}, {17, 48}, {4096, 4112}};
    for (const auto& c : cases) {
        EditPool pool(1 << 16);
        std::uint8_t* block = nullptr;
        ASSERT_TRUE(pool.NewBlock(block));
        ASSERT_TRUE(pool.ResizeBlock(block, c.size));
        EXPECT_EQ(pool.UsedSize(), c.used) << c.size;
        EXPECT_EQ(pool.BlockSize(block), c.size);
    }
}

TEST(EditPoolTest, ResizingMovesTheBlocksAboveAndKeepsTheirOwnersCurrent) {
    EditPool pool(1 << 16);
    std::uint8_t *a = nullptr, *b = nullptr, *c = nullptr;
    ASSERT_TRUE(pool.NewBlock(a));
    ASSERT_TRUE(pool.NewBlock(b));
    ASSERT_TRUE(pool.NewBlock(c));
    ASSERT_TRUE(pool.ResizeBlock(a, 100));
    ASSERT_TRUE(pool.ResizeBlock(b, 200));
    ASSERT_TRUE(pool.ResizeBlock(c, 300));
    Fill(a, 100, 'a');
    Fill(b, 200, 'b');
    Fill(c, 300, 'c');
    // Plain copies of the addresses, which the pool does not know about and so leaves alone while
    // it updates a, b and c.
    const std::uint8_t* aBefore = a;
    const std::uint8_t* cBefore = c;

    ASSERT_TRUE(pool.ResizeBlock(a, 5000));
    EXPECT_EQ(a, aBefore) << "a block grows in place";
    // Both sizes round up before they are compared: 5000 takes 5008 bytes and 100 takes 112, so c
    // moves up by 4896.
    EXPECT_EQ(c - cBefore, (5000 + 15) / 16 * 16 - (100 + 15) / 16 * 16);
    EXPECT_TRUE(Holds(a, 100, 'a'));
    EXPECT_TRUE(Holds(b, 200, 'b'));
    EXPECT_TRUE(Holds(c, 300, 'c'));

    ASSERT_TRUE(pool.ResizeBlock(a, 10));
    // Now a takes 16 bytes instead of the original 112, which puts c 96 bytes below where it first
    // was.
    EXPECT_EQ(c, cBefore - (100 + 15) / 16 * 16 + 16);
    EXPECT_TRUE(Holds(a, 10, 'a'));
    EXPECT_TRUE(Holds(b, 200, 'b'));
    EXPECT_TRUE(Holds(c, 300, 'c'));

    const std::size_t usedBefore = pool.UsedSize();
    // Releasing also clears the owner's pointer. The 200 bytes of b took 208, and with the header
    // 224 bytes come free; c moves down over them with its contents and size unchanged.
    pool.ReleaseBlock(b);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(pool.UsedSize(), usedBefore - (200 + 15) / 16 * 16 - 16);
    EXPECT_EQ(c, a + 16 + 16) << "c lies right behind a and its header";
    EXPECT_TRUE(Holds(a, 10, 'a'));
    EXPECT_TRUE(Holds(c, 300, 'c'));
    EXPECT_EQ(pool.BlockSize(c), 300u);

    // A new block goes on top of the used part.
    std::uint8_t* d = nullptr;
    ASSERT_TRUE(pool.NewBlock(d));
    // The 300 bytes of c occupy 304, and the header of d comes before its data.
    EXPECT_EQ(d, c + 304 + 16);
}

TEST(EditPoolTest, GrowingFailsPastTheEndOfThePool) {
    // 167 bytes hold ten whole paragraphs; the remaining 7 bytes are not used.
    EditPool pool(10 * 16 + 7); // whole paragraphs only
    EXPECT_EQ(pool.Size(), 160u);
    std::uint8_t *a = nullptr, *b = nullptr;
    ASSERT_TRUE(pool.NewBlock(a));
    ASSERT_TRUE(pool.NewBlock(b));
    ASSERT_TRUE(pool.ResizeBlock(a, 8 * 16)); // 9 + 1 paragraphs
    EXPECT_EQ(pool.UsedSize(), 160u);
    // One byte more needs another paragraph and the pool is full. The failed call must leave the
    // block at its old size.
    EXPECT_FALSE(pool.ResizeBlock(a, 8 * 16 + 1));
    EXPECT_EQ(pool.BlockSize(a), 128u);
    EXPECT_FALSE(pool.ResizeBlock(b, 1));
    std::uint8_t* c = nullptr;
    // Even an empty block needs a paragraph for its header, so this fails too and leaves the
    // pointer null.
    EXPECT_FALSE(pool.NewBlock(c));
    EXPECT_EQ(c, nullptr);
    pool.ReleaseBlock(a);
    // The release gave back nine paragraphs. Now b needs eight and its header, nine of the ten.
    EXPECT_TRUE(pool.ResizeBlock(b, 8 * 16));
}

TEST(EditPoolTest, MemoryIsTakenAsTextsGrowAndGivenBackWhenTheyGo) {
    constexpr std::size_t poolSize = 16u << 20;
    constexpr std::size_t text = 65520;
    constexpr int texts = 10;
    // With pages of 4096 bytes this is 15 + 1 = 16, just what a text and its header take: 65520 +
    // 16 = 65536 bytes.
    const std::size_t pagesPerText = text / static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + 1;
    EditPool pool(poolSize);
    std::uint8_t* blocks[texts] = {};
    ASSERT_TRUE(pool.NewBlock(blocks[0]));
    // The first block's header lies at the very start of the pool, so the measured range begins
    // there.
    const std::uint8_t* start = blocks[0] - 16;
    // Measured after the first NewBlock: creating an empty block must not bring in a page, not
    // even for the header.
    EXPECT_EQ(ResidentPages(start, poolSize), 0u);

    for (int i = 0; i < texts; ++i) {
        if (i != 0) {
            ASSERT_TRUE(pool.NewBlock(blocks[i]));
        }
        ASSERT_TRUE(pool.ResizeBlock(blocks[i], text));
        Fill(blocks[i], text, static_cast<char>('a' + i));
    }
    // The bounds leave room for page sizes where texts share pages. With pages of 4096 bytes, ten
    // texts must have between 150 and 161 pages in memory.
    EXPECT_GE(ResidentPages(start, poolSize), texts * (pagesPerText - 1));
    EXPECT_LE(ResidentPages(start, poolSize), texts * pagesPerText + 1);

    // All but the last text go: it moves down and keeps its bytes, the pages above are given back.
    for (int i = 0; i < texts - 1; ++i)
        pool.ReleaseBlock(blocks[i]);
    EXPECT_TRUE(Holds(blocks[texts - 1], text, 'a' + texts - 1));
    // One text is left, and the bound is about two texts' worth: 33 pages of 4096 bytes, far below
    // the 160 or so in use before.
    EXPECT_LE(ResidentPages(start, poolSize), 2 * pagesPerText + 1);
}
