#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Kelvane {

// The gzip form (RFC 1952) of bytes, over zlib. Metric batches go out as plain text; these are offered
// to the library's other users.
class GzipUtils
{
public:
    static std::vector<uint8_t> CompressBytes(std::span<const uint8_t> bytes);
    // Reads a gzip form back to its end, 16384 bytes at a time; none (logged) when it is not one, or is cut.
    static std::optional<std::vector<uint8_t>> DecompressBytes(std::span<const uint8_t> bytes);
};

}  // namespace Kelvane
