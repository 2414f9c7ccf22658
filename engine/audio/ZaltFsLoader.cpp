/*
 * Imitates asynchronous loading on the calling thread: Load checks and records the request, and
 * GetStatus does the blocking read when polled in a later frame. Without polling, nothing is read.
 */
#include "engine/audio/ZaltFsLoader.h"

#include <fstream>

#include "engine/core/Time.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"

namespace QuorvEngine {

int64_t ZaltFsBinder::GetFileSize(std::string_view path) const
{
    return FileSystem::FileExists(path) ? FileSystem::FileSize(path) : -1;
}

bool ZaltFsLoader::Load(std::string_view path, int64_t offset, int64_t size, std::span<uint8_t> buffer)
{
    if (offset < 0 || size < 0 || static_cast<uint64_t>(size) > buffer.size())
    {
        Debug::LogError("ZaltFsLoader.Load: " + std::to_string(size) + " bytes at " + std::to_string(offset) + " of " +
                        std::string(path) + " do not fit a buffer of " + std::to_string(buffer.size()));
        // A refused request also ends any load in progress.
        m_status = Status::kError;
        return false;
    }
    m_path.assign(path);
    m_offset = offset;
    m_size = size;
    m_buffer = buffer;
    m_startFrame = Time::frameCount();
    m_status = Status::kLoading;
    return true;
}

ZaltFsLoader::Status ZaltFsLoader::GetStatus()
{
    // After a Load in frame 100, polls in frame 100 answer kLoading and the first in 101 reads.
    // Finished states are returned without reading again.
    if (m_status != Status::kLoading || Time::frameCount() == m_startFrame)
        return m_status;
    std::ifstream file(m_path, std::ios::binary);
    file.seekg(m_offset);
    file.read(reinterpret_cast<char*>(m_buffer.data()), static_cast<std::streamsize>(m_size));
    // A range running past the end of the file gives a short read and thus kError.
    m_status = file && file.gcount() == m_size ? Status::kComplete : Status::kError;
    return m_status;
}

} // namespace QuorvEngine
