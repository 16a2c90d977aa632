#pragma once
// The memory of Linux texts: one mapping per text, outside the editor pool, that grows and shrinks
// with the text and is limited only by what the host gives (or by a limit the tests set).
#include <cstddef>
#include <cstdint>

/// Resizes a text's memory of oldSize bytes (null and 0 for none) to newSize bytes, keeping the first
/// min(oldSize, newSize) bytes; the memory may move. Returns null (the old memory untouched) when the
/// host or the limit refuses. newSize 0 gives the memory back and returns null.
std::uint8_t* ResizeTextMemory(std::uint8_t* memory, std::size_t oldSize, std::size_t newSize);

/// Bytes that all Linux texts together may take; SIZE_MAX (the start) for what the host gives.
void SetTextMemoryLimit(std::size_t bytes);
