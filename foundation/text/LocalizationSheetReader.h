#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

// Reads a localisation sheet (".lsb"): the key and text pairs of one sheet in one language.
//
// Layout, little-endian and unsigned, N = number of entries:
//   0          2 bytes   N
//   2          4 bytes   T, start of the text block counted from the start of the key block
//   6          N bytes   key lengths, one byte per entry
//   6 + N      2N bytes  text lengths, 16 bits per entry
//   6 + 3N               key block: the keys back to back (UTF-8, no terminators)
//   6 + 3N + T           text block: the texts back to back
// Everything from the key block to the end of the file is scrambled (Encrypto), the key-table position
// counted from the first byte of the key block; the header and the length tables are plain.
class LocalizationSheetReader
{
public:
    using EntryCallback = std::function<void(std::string key, std::string text)>;

    // Unscrambles the bytes in place and hands each entry to onEntry in file order. A count or length
    // that runs past the end stops the read: the entries before it have been handed over, and failure
    // says what was wrong. Invalid UTF-8 decodes to the replacement character.
    static bool Read(std::span<uint8_t> bytes, const EntryCallback& onEntry, std::string& failure);

    static constexpr int64_t c_headerSize = 6;
};
