/*
 * Packs bytes into a gzip form with one deflate call and unpacks them in a loop over growing
 * output. Each call sets up a zlib stream of its own, so no state passes from one call to the
 * next. A failure shows as an empty vector from packing and as none from unpacking.
 */
#include "online/client/GzipUtils.h"

#include <zlib.h>

#include "online/client/OSLogger.h"

namespace Kelvane {

namespace {
// zlib's window bits with 16 added: a gzip header and trailer instead of zlib's own.
constexpr int c_gzipWindowBits = 15 + 16;
constexpr size_t c_chunk = 16384;
}  // namespace

std::vector<uint8_t> GzipUtils::CompressBytes(std::span<const uint8_t> bytes)
{
    z_stream stream{};
    std::vector<uint8_t> out;
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, c_gzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    {
        OSLogger::Log("GzipUtils.CompressBytes: zlib would not start", OSLogger::LogType::LOG_ERROR);
        return out;
    }
    // The worst-case size, so that the single Z_FINISH call below has room to reach the end. It
    // has to follow deflateInit2, since the bound depends on the stream's settings.
    out.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // Empty input still yields a header and a trailer, so an empty result means failure.
    out.resize(result == Z_STREAM_END ? stream.total_out : 0);
    deflateEnd(&stream);
    return out;
}

std::optional<std::vector<uint8_t>> GzipUtils::DecompressBytes(std::span<const uint8_t> bytes)
{
    z_stream stream{};
    if (inflateInit2(&stream, c_gzipWindowBits) != Z_OK)
        return std::nullopt;
    std::vector<uint8_t> out;
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    while (result == Z_OK)
    {
        const size_t done = out.size();
        out.resize(done + c_chunk);
        // Taken anew in each round, because resize may move the buffer.
        stream.next_out = out.data() + done;
        stream.avail_out = static_cast<uInt>(c_chunk);
        result = inflate(&stream, Z_NO_FLUSH);
        // Cuts off the part not filled: 40000 unpacked bytes come as 16384, 16384 and 7232, the
        // last round leaving avail_out at 9152.
        out.resize(done + c_chunk - stream.avail_out);
        // Input used up before the end: the form was cut.
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            result = Z_BUF_ERROR;
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
    {
        OSLogger::Log("GzipUtils.DecompressBytes: not a whole gzip form", OSLogger::LogType::LOG_ERROR);
        return std::nullopt;
    }
    return out;
}

}  // namespace Kelvane
