#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "online/client/IMetricBuffer.h"

namespace Kelvane {

// A metric buffer in memory: the same lines as a file buffer, lost with the run. It has no capacity
// of its own (the storage's check is the limit), and a line it cannot read fails the whole read.
class MemoryStreamMetricBuffer : public IMetricBuffer
{
public:
    explicit MemoryStreamMetricBuffer(int32_t size);

    void AddMetric(std::string_view metricJson) override;
    bool ClearBuffer() override;
    std::optional<std::vector<Metric>> LoadMetricsFromStream() override;
    size_t GetSerializedMetrics(std::string& out) override;
    int64_t GetLength() override;
    void Flush() override {}
    void Dispose() override;

private:
    std::vector<std::string> ReadLinesLocked();

    std::mutex _memoryStreamLocker;
    std::string _stream;
    int32_t _size = 0;
};

}  // namespace Kelvane
