/*
 * Keeps metrics as newline-terminated JSON lines in one string behind a mutex. Readers copy the
 * lines out under the lock and parse or batch that copy after releasing it, so a slow parse does
 * not hold up AddMetric.
 */
#include "online/client/MemoryStreamMetricBuffer.h"

#include "online/client/IOUtils.h"

namespace Kelvane {

// A negative size would turn into a huge unsigned number in reserve and throw, hence the clamp to
// 0.
MemoryStreamMetricBuffer::MemoryStreamMetricBuffer(int32_t size) : _size(size) { _stream.reserve(size > 0 ? size : 0); }

void MemoryStreamMetricBuffer::AddMetric(std::string_view metricJson)
{
    std::lock_guard lock(_memoryStreamLocker);
    _stream += metricJson;
    _stream += '\n';
}

bool MemoryStreamMetricBuffer::ClearBuffer()
{
    std::lock_guard lock(_memoryStreamLocker);
    // A fresh string lets go of memory the old one had grown to; clear() would normally keep it.
    _stream = std::string();
    _stream.reserve(_size > 0 ? _size : 0);
    return true;
}

std::vector<std::string> MemoryStreamMetricBuffer::ReadLinesLocked()
{
    std::lock_guard lock(_memoryStreamLocker);
    return IOUtils::ReadLines(_stream);
}

std::optional<std::vector<Metric>> MemoryStreamMetricBuffer::LoadMetricsFromStream()
{
    return ReadMetrics(ReadLinesLocked(), false);
}

size_t MemoryStreamMetricBuffer::GetSerializedMetrics(std::string& out) { return BuildBatch(ReadLinesLocked(), out); }

int64_t MemoryStreamMetricBuffer::GetLength()
{
    std::lock_guard lock(_memoryStreamLocker);
    return static_cast<int64_t>(_stream.size());
}

void MemoryStreamMetricBuffer::Dispose()
{
    std::lock_guard lock(_memoryStreamLocker);
    _stream = std::string();
}

}  // namespace Kelvane
