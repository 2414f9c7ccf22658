/*
 * Stores metrics as lines in one file that stays open, and reads them back as metrics or as a
 * batch to send. The lock guards the stream and the cached length, which AddMetric checks against
 * the capacity and which is updated after writes, clears and replacements. A null stream is the
 * closed state: adding then does nothing and reading gives no lines. Refusing writes is a
 * separate, one-way state that still allows reading and clearing.
 */
#include "online/client/FileStreamMetricBuffer.h"

#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/FileSystem.h"
#include "online/client/IOUtils.h"
#include "online/client/OSLogger.h"

namespace Kelvane {

namespace {
using Log = OSLogger::LogType;

// Flushes first, since fstat doesn't see bytes still in the stdio buffer. A null stream or any
// failure counts as 0.
int64_t LengthOf(std::FILE* file)
{
    struct stat facts {};
    if (file == nullptr || std::fflush(file) != 0 || ::fstat(::fileno(file), &facts) != 0)
        return 0;
    return static_cast<int64_t>(facts.st_size);
}
}  // namespace

FileStreamMetricBuffer::FileStreamMetricBuffer(std::string path, std::string fileName, int32_t maxSize)
    : _path(std::move(path)), _fileName(std::move(fileName)), _maxSize(maxSize)
{
    _fileStream = IOUtils::FileCreateStream(_path, _fileName);
    // Measured, not assumed to be zero: what the file already holds counts against the capacity.
    _length = LengthOf(_fileStream);
    // Far past anything this buffer writes: never read, so it costs no memory, and kept aside.
    if (_length > static_cast<int64_t>(QuorvEngine::FileSystem::c_maxStoreBytes))
        SetAsideLocked("it holds " + std::to_string(_length) + " bytes, more than the " +
                       std::to_string(QuorvEngine::FileSystem::c_maxStoreBytes) + " a store may");
    // Not a file this buffer wrote: it still sends, and the storage's check keeps it from growing.
    if (_length > static_cast<int64_t>(_maxSize) + 1)
        OSLogger::Log("WARNING: \"" + IOUtils::PathOf(_path, _fileName) + "\" holds " + std::to_string(_length) +
                          " bytes, more than its capacity of " + std::to_string(_maxSize),
                      Log::LOG_WARN);
}

FileStreamMetricBuffer::~FileStreamMetricBuffer() { Dispose(); }

void FileStreamMetricBuffer::AddMetric(std::string_view metricJson)
{
    if (!_writePermission)
        return;
    std::lock_guard lock(_fileStreamLocker);
    if (_fileStream == nullptr)
        return;
    // Filling up exactly is allowed: with a capacity of 1000 and 990 bytes held, a metric of 10
    // bytes is written and one of 11 is refused.
    if (_length + static_cast<int64_t>(metricJson.size()) > _maxSize)
    {
        // Nothing sets this back, not even ClearBuffer, so one metric that doesn't fit ends
        // writing for this object's life. The log text is the same as for a full disk.
        _writePermission = false;
        OSLogger::Log("Not Enough Disk Space", Log::LOG_ERROR);
        return;
    }
    std::string failure;
    const int64_t length = IOUtils::StreamAppend(_fileStream, metricJson, &failure);
    // A failed write may still have left part of the line.
    _length = length >= 0 ? length : LengthOf(_fileStream);
    // Only a failure text with the disk-full code stops writing; after other failures the next
    // metric is tried as usual.
    if (length < 0 && failure.find(NOT_ENOUGH_DISK_SPACE) != std::string::npos)
    {
        _writePermission = false;
        OSLogger::Log("Not Enough Disk Space", Log::LOG_ERROR);
    }
}

bool FileStreamMetricBuffer::ClearBuffer()
{
    std::lock_guard lock(_fileStreamLocker);
    // Flushed before the cut, or buffered bytes could land in the file afterwards. Truncating by
    // name is the fallback when there is no open stream or one of these steps fails.
    const bool cleared = (_fileStream != nullptr && std::fflush(_fileStream) == 0 && ::ftruncate(::fileno(_fileStream), 0) == 0) ||
                         IOUtils::FileTruncate(_path, _fileName) == 0;
    // Measured again so that a failed truncation leaves the real length in force.
    _length = LengthOf(_fileStream);
    return cleared;
}

void FileStreamMetricBuffer::SetAsideLocked(const std::string& why)
{
    const std::string file = IOUtils::PathOf(_path, _fileName);
    if (_fileStream != nullptr)
        std::fclose(_fileStream);
    // Cleared right after closing, so that if the move fails no dangling stream remains and the
    // buffer stays closed.
    _fileStream = nullptr;
    const std::string setAside = QuorvEngine::FileSystem::SetAside(file, "damaged");
    if (setAside.empty())
        OSLogger::Log("\"" + file + "\" " + why + ", and could not be set aside; it takes no metrics for this run", Log::LOG_ERROR);
    else
    {
        OSLogger::Log("WARNING: \"" + file + "\" " + why + "; it is set aside as \"" + setAside + "\" and the buffer starts empty",
                      Log::LOG_WARN);
        _fileStream = IOUtils::FileCreateStream(_path, _fileName);
    }
    _length = LengthOf(_fileStream);
}

std::vector<std::string> FileStreamMetricBuffer::ReadLinesLocked()
{
    // Takes the lock itself despite its name: the mutex is not recursive, so callers must not hold
    // it. SetAsideLocked, in contrast, relies on the lock taken here.
    std::lock_guard lock(_fileStreamLocker);
    if (_fileStream == nullptr)
        return {};
    // Within the stores' ceiling: the file may have grown behind the buffer's back. Read through the
    // open file, never by its name again; a name that no longer leads to it (a link planted in its
    // place) is told, and nothing is read.
    std::fflush(_fileStream);
    const std::string file = IOUtils::PathOf(_path, _fileName);
    struct stat held {};
    struct stat named {};
    // Device and inode together identify a file. lstat doesn't follow links, so a symbolic link
    // under this name shows its own inode and fails the comparison; a deleted name fails the call
    // itself.
    if (::fstat(::fileno(_fileStream), &held) != 0 || ::lstat(file.c_str(), &named) != 0 || held.st_dev != named.st_dev ||
        held.st_ino != named.st_ino)
    {
        OSLogger::Log("\"" + file + "\" is no longer the buffer's file; it is not read", Log::LOG_ERROR);
        return {};
    }
    if (static_cast<uintmax_t>(held.st_size) > QuorvEngine::FileSystem::c_maxStoreBytes)
    {
        SetAsideLocked("it holds " + std::to_string(held.st_size) + " bytes, more than the " +
                       std::to_string(QuorvEngine::FileSystem::c_maxStoreBytes) + " a store may");
        return {};
    }
    return IOUtils::StreamReadAllLines(_fileStream);
}

std::optional<std::vector<Metric>> FileStreamMetricBuffer::LoadMetricsFromStream()
{
    // The lock is released once the lines are copied out, so parsing them doesn't hold up
    // AddMetric.
    return ReadMetrics(ReadLinesLocked(), true);
}

size_t FileStreamMetricBuffer::GetSerializedMetrics(std::string& out) { return BuildBatch(ReadLinesLocked(), out); }

int64_t FileStreamMetricBuffer::GetLength()
{
    std::lock_guard lock(_fileStreamLocker);
    return _length;
}

void FileStreamMetricBuffer::Flush()
{
    std::lock_guard lock(_fileStreamLocker);
    if (_fileStream != nullptr)
        std::fflush(_fileStream);
}

void FileStreamMetricBuffer::Dispose()
{
    std::lock_guard lock(_fileStreamLocker);
    if (_fileStream != nullptr)
        std::fclose(_fileStream);
    // Makes a second call harmless, which matters because the destructor calls Dispose again after
    // an explicit one.
    _fileStream = nullptr;
    _length = 0;
}

}  // namespace Kelvane
