#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace QuorvEngine {

// The middleware's file binder: what it knows of a file before loading it.
class ZaltFsBinder
{
public:
    // The file's size in bytes; 0 or less when it is missing or unreadable.
    int64_t GetFileSize(std::string_view path) const;
};

// The middleware's asynchronous file loader: one ranged load at a time into a caller's buffer. A
// load never completes in the frame it starts; the first status poll in a later frame reads the
// bytes and answers complete or failed.
class ZaltFsLoader
{
public:
    enum class Status { kStop, kLoading, kComplete, kError };

    // Starts loading size bytes from offset of the file into buffer (which must hold them and live
    // until the load ends). False, with status kError, when the request cannot be met.
    bool Load(std::string_view path, int64_t offset, int64_t size, std::span<uint8_t> buffer);
    Status GetStatus();
    // Drops the load in progress.
    void Stop() { m_status = Status::kStop; }

private:
    std::string m_path;
    int64_t m_offset = 0;
    int64_t m_size = 0;
    std::span<uint8_t> m_buffer;
    int32_t m_startFrame = 0;
    Status m_status = Status::kStop;
};

} // namespace QuorvEngine
