/*
 * Decodes one sheet held in memory into key and text pairs. The header gives the positions of both
 * blocks, the scrambled part is restored in place, and two cursors then advance through keys and
 * texts in step. Each length is checked before its bytes are read.
 */
#include "foundation/text/LocalizationSheetReader.h"

#include <fmt/format.h>

#include <limits>

#include "foundation/files/Encrypto.h"

bool LocalizationSheetReader::Read(std::span<uint8_t> bytes, const EntryCallback& onEntry, std::string& failure)
{
    const int64_t size = static_cast<int64_t>(bytes.size());
    // Positions are passed to Encrypto as 32-bit numbers, so the size must fit one.
    if (size > std::numeric_limits<int32_t>::max())
    {
        failure = fmt::format("the sheet is {0} bytes long, more than a sheet can hold", size);
        return false;
    }
    if (size < c_headerSize)
    {
        failure = fmt::format("the sheet is {0} bytes long, shorter than its {1}-byte header", size, c_headerSize);
        return false;
    }
    // Both reads lie inside the six header bytes checked above, so the results can be dereferenced
    // directly.
    const int64_t count = *Encrypto::ReadUInt16(bytes, 0);
    const int64_t textOffset = *Encrypto::ReadUInt32(bytes, 2);
    // Each entry takes one key length byte and two text length bytes: with 2 entries the key block
    // starts at 6 + 6 = 12, and a text offset of 10 puts the texts at 22.
    const int64_t keyBlock = c_headerSize + 3 * count;

    // The scrambled region starts at the key block; a file cut inside the length tables has none.
    if (keyBlock < size)
        Encrypto::EncryptoIt(bytes, static_cast<int32_t>(keyBlock), static_cast<int32_t>(size));

    int64_t keyCursor = keyBlock;
    int64_t textCursor = keyBlock + textOffset;
    for (int64_t i = 0; i < count; ++i)
    {
        const int64_t keyLengthAt = c_headerSize + i;
        const int64_t textLengthAt = c_headerSize + count + 2 * i;
        // The key length table lies before this one, so this check covers both lengths.
        if (textLengthAt + 2 > size)
        {
            failure = fmt::format("the length tables of {0} entries run past the end of the {1}-byte sheet at entry {2}",
                                  count, size, i);
            return false;
        }
        const int64_t keyLength = bytes[static_cast<size_t>(keyLengthAt)];
        const int64_t textLength = *Encrypto::ReadUInt16(bytes, static_cast<int32_t>(textLengthAt));
        if (keyCursor + keyLength > size)
        {
            failure = fmt::format("the key of entry {0} ({1} bytes at {2}) runs past the end of the {3}-byte sheet", i,
                                  keyLength, keyCursor, size);
            return false;
        }
        // The sum is 64-bit, so even the largest stored text offset cannot wrap past this check.
        if (textCursor + textLength > size)
        {
            failure = fmt::format("the text of entry {0} ({1} bytes at {2}) runs past the end of the {3}-byte sheet", i,
                                  textLength, textCursor, size);
            return false;
        }
        std::string key = Encrypto::ReadString(bytes.subspan(static_cast<size_t>(keyCursor), static_cast<size_t>(keyLength)));
        std::string text =
            Encrypto::ReadString(bytes.subspan(static_cast<size_t>(textCursor), static_cast<size_t>(textLength)));
        onEntry(std::move(key), std::move(text));
        keyCursor += keyLength;
        textCursor += textLength;
    }
    return true;
}
