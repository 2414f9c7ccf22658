#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "online/client/IMetricBuffer.h"

namespace Kelvane {

// A metric buffer in a file ("{folder}/{name}"), open for the buffer's whole life; each metric is one
// appended line, flushed at once, so a crash loses at most the line being written. Once the file
// would pass its capacity, or the disk is full, the buffer takes no more metrics for the run.
class FileStreamMetricBuffer : public IMetricBuffer
{
public:
    static constexpr std::string_view NOT_ENOUGH_DISK_SPACE = "80070070";

    FileStreamMetricBuffer(std::string path, std::string fileName, int32_t maxSize);
    ~FileStreamMetricBuffer() override;

    // Whether the file could be opened.
    bool IsOpen() const { return _fileStream != nullptr; }
    bool HasWritePermission() const { return _writePermission; }

    void AddMetric(std::string_view metricJson) override;
    bool ClearBuffer() override;
    std::optional<std::vector<Metric>> LoadMetricsFromStream() override;
    size_t GetSerializedMetrics(std::string& out) override;
    int64_t GetLength() override;
    void Flush() override;
    void Dispose() override;

private:
    std::vector<std::string> ReadLinesLocked();
    // Moves a file that is no buffer's out of the way (its name gains ".damaged") and starts an empty
    // one in its place; with the lock held, or before the buffer is shared.
    void SetAsideLocked(const std::string& why);

    std::mutex _fileStreamLocker;
    bool _writePermission = true;
    std::string _path;
    std::string _fileName;
    int32_t _maxSize = 0;
    std::FILE* _fileStream = nullptr;
    // The file's length as this buffer last saw it; every change of the file goes through the buffer.
    int64_t _length = 0;
};

}  // namespace Kelvane
