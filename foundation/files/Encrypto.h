#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The byte scrambler of the shipped data files and save payloads, and readers of numbers and texts
// at a position in a byte array. Scrambling is an exclusive-or with a 32-byte key table that the
// build supplies (BRIMOR_SCRAMBLE_KEY), so it is its own inverse.
//
// A range or read that goes outside the array is reported through the message front and fails
// (false or no value) without touching anything.
class Encrypto {
public:
    static const std::array<uint8_t, 32> s_keysData;

    // Scramble or unscramble in place. The key position restarts at 0 at the start of the range,
    // wherever the range lies in the array. An empty range (end not above start) changes nothing.
    static bool EncryptoIt(std::span<uint8_t> bytes);
    static bool EncryptoIt(std::span<uint8_t> bytes, int32_t start, int32_t end);

    // UTF-8 decoding; malformed bytes become U+FFFD. None of the readers unscrambles.
    static std::string ReadString(std::span<const uint8_t> bytes);
    static std::optional<std::string> ReadString(std::span<const uint8_t> bytes, int32_t start, int32_t length);

    // Little-endian numbers at start.
    static std::optional<uint32_t> ReadUInt32(std::span<const uint8_t> bytes, int32_t start);
    static std::optional<uint16_t> ReadUInt16(std::span<const uint8_t> bytes, int32_t start);
    static std::optional<uint8_t> ReadByte(std::span<const uint8_t> bytes, int32_t start);
};
