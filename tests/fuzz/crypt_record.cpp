// The encryption of a record with any password of 1 to 20 characters: no read beyond the key, and
// the same password applied again gives the record back.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "tools/Encrypt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t keyLength = data[0] % 20 + 1;
    if (size < 1 + keyLength) return 0;
    // The key in a buffer of its exact size, so a read past it is caught.
    std::vector<std::uint8_t> key(data + 1, data + 1 + keyLength);
    std::array<std::uint8_t, CryptRecordSize> record{};
    std::memcpy(record.data(), data + 1 + keyLength, std::min(CryptRecordSize, size - 1 - keyLength));
    const std::array<std::uint8_t, CryptRecordSize> original = record;
    CryptRecord(record, key);
    CryptRecord(record, key);
    if (record != original) std::abort();
    return 0;
}
