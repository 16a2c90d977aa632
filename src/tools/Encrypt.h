#pragma once
// Encryption and decryption of a file on disk: every whole 128-byte record combined by XOR with a
// key stream made from a password, so the same password applied again gives the file back.
#include "edit/HelpContexts.h"
#include <cstddef>
#include <cstdint>
#include <span>

/// Help context of the file dialog of the encryption.

/// The bytes of one record; a shorter tail at the end of a file is never changed.
constexpr std::size_t CryptRecordSize = 128;

/// Lets the user choose a file (starting with CurrentFileName, "*.*" when it holds a switch) and
/// type a password twice, then reads the file and replaces it by a complete copy with every whole
/// record transformed, unless another program changed it meanwhile; a failure leaves the file as it
/// was and is reported in a German error box.
void EncryptFile();

/// Combines record in place with the key stream of key (the complemented password, 1 to 20 bytes);
/// the stream does not depend on where the record lies in the file.
void CryptRecord(std::span<std::uint8_t, CryptRecordSize> record, std::span<const std::uint8_t> key);
