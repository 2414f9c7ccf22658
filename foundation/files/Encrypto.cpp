/*
 * Scrambles byte arrays in place by XOR with a fixed 32-byte key, and reads texts and
 * little-endian numbers out of byte arrays. The same call scrambles and unscrambles. Methods that
 * take a position check it through CheckRange, which logs a bad range, and the reads then give
 * none. The reads do not unscramble, so scrambled bytes must go through EncryptoIt first.
 */
#include "foundation/files/Encrypto.h"

#include "foundation/files/Utf8.h"
#include "foundation/output/Output.h"

#include "BrimorScrambleKey.h"

#include <algorithm>

using CommonTools::Output;

// constinit: the table is ready before any other static initialiser could read a file.
constinit const std::array<uint8_t, 32> Encrypto::s_keysData = [] {
    std::array<uint8_t, 32> keys{};
    std::copy(std::begin(c_brimorScrambleKey), std::end(c_brimorScrambleKey), keys.begin());
    return keys;
}();

namespace {

// True when [start, start + length) lies inside an array of size bytes; reports when it does not.
bool CheckRange(const char* method, std::size_t size, int64_t start, int64_t length)
{
    // The sum is made in 64 bits, so positions near the 32-bit limit cannot overflow it. In 8
    // bytes, 4 at 4 fit and 4 at 5 do not.
    if (start >= 0 && length >= 0 && start + length <= static_cast<int64_t>(size)) {
        return true;
    }
    Output::ErrorMsg("Encrypto.{0}: {1} bytes at {2} lie outside the {3}-byte array", method, length, start, size);
    return false;
}

// The key starts anew at the first byte of the range, not of the array, so a part must be
// unscrambled from the start it was scrambled from.
void Scramble(std::span<uint8_t> range)
{
    for (std::size_t i = 0; i < range.size(); ++i) {
        range[i] ^= Encrypto::s_keysData[i % Encrypto::s_keysData.size()];
    }
}

} // namespace

bool Encrypto::EncryptoIt(std::span<uint8_t> bytes)
{
    Scramble(bytes);
    return true;
}

bool Encrypto::EncryptoIt(std::span<uint8_t> bytes, int32_t start, int32_t end)
{
    // An empty or reversed range succeeds without a check or a change; end itself is not included.
    if (end <= start) {
        return true;
    }
    if (!CheckRange("EncryptoIt", bytes.size(), start, int64_t{end} - start)) {
        return false;
    }
    Scramble(bytes.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    return true;
}

std::string Encrypto::ReadString(std::span<const uint8_t> bytes) { return CommonTools::Utils::DecodeUtf8(bytes); }

std::optional<std::string> Encrypto::ReadString(std::span<const uint8_t> bytes, int32_t start, int32_t length)
{
    if (!CheckRange("ReadString", bytes.size(), start, length)) {
        return std::nullopt;
    }
    return CommonTools::Utils::DecodeUtf8(bytes.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
}

std::optional<uint32_t> Encrypto::ReadUInt32(std::span<const uint8_t> bytes, int32_t start)
{
    if (!CheckRange("ReadUInt32", bytes.size(), start, 4)) {
        return std::nullopt;
    }
    const auto s = static_cast<std::size_t>(start);
    // Lowest byte first: 01 02 00 00 gives 513. The casts keep the shift by 24 out of the sign bit
    // of int.
    return static_cast<uint32_t>(bytes[s]) | static_cast<uint32_t>(bytes[s + 1]) << 8 |
           static_cast<uint32_t>(bytes[s + 2]) << 16 | static_cast<uint32_t>(bytes[s + 3]) << 24;
}

std::optional<uint16_t> Encrypto::ReadUInt16(std::span<const uint8_t> bytes, int32_t start)
{
    if (!CheckRange("ReadUInt16", bytes.size(), start, 2)) {
        return std::nullopt;
    }
    const auto s = static_cast<std::size_t>(start);
    return static_cast<uint16_t>(bytes[s] | bytes[s + 1] << 8);
}

std::optional<uint8_t> Encrypto::ReadByte(std::span<const uint8_t> bytes, int32_t start)
{
    if (!CheckRange("ReadByte", bytes.size(), start, 1)) {
        return std::nullopt;
    }
    return bytes[static_cast<std::size_t>(start)];
}
