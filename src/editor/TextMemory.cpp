/*
 * Keeps texts in whole pages taken straight from mmap and counts the pages of all of them in one
 * total, held against a settable limit. ResizeTextMemory compares the old and new size in pages,
 * then maps, keeps, moves or unmaps; no size is remembered per text, so the caller must pass the
 * one it asked for last.
 */
#include "editor/TextMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace {

std::size_t memoryLimit = SIZE_MAX;
std::size_t memoryInUse = 0;

std::size_t Pages(std::size_t size) {
    // With pages of 4,096 bytes, 1 gives 4,096, 4,097 gives 8,192 and 0 stays 0.
    static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (size + page - 1) / page * page;
}

void* Remap(std::uint8_t* memory, std::size_t oldMapped, std::size_t newMapped) {
#ifdef __linux__
    // The host moves the pages themselves, so growing never copies the text.
    return mremap(memory, oldMapped, newMapped, MREMAP_MAYMOVE);
#else
    void* moved = mmap(nullptr, newMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (moved == MAP_FAILED) return moved;
    std::memcpy(moved, memory, oldMapped < newMapped ? oldMapped : newMapped);
    munmap(memory, oldMapped);
    return moved;
#endif
}

} // namespace

std::uint8_t* ResizeTextMemory(std::uint8_t* memory, std::size_t oldSize, std::size_t newSize) {
    const std::size_t oldMapped = memory != nullptr ? Pages(oldSize) : 0;
    const std::size_t newMapped = Pages(newSize);
    if (newMapped == 0) {
        if (oldMapped != 0) munmap(memory, oldMapped);
        memoryInUse -= oldMapped;
        return nullptr;
    }
    // Shrinking is never refused here, even with the limit set below what is in use; the first
    // test keeps the subtraction from wrapping then.
    if (newMapped > oldMapped &&
        (memoryInUse > memoryLimit || newMapped - oldMapped > memoryLimit - memoryInUse))
        return nullptr;
    void* moved = MAP_FAILED;
    if (oldMapped == 0)
        moved = mmap(nullptr, newMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    else if (newMapped == oldMapped)
        moved = memory;
    else
        moved = Remap(memory, oldMapped, newMapped);
    if (moved == MAP_FAILED) return nullptr;
    memoryInUse = memoryInUse - oldMapped + newMapped;
    return static_cast<std::uint8_t*>(moved);
}

void SetTextMemoryLimit(std::size_t bytes) {
    memoryLimit = bytes;
}
