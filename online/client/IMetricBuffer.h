#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/client/Metric.h"

namespace Kelvane {

// One of the offline storage's two buffers: metrics as JSON lines, in the order they came. Each buffer
// guards its stream with its own lock; parsing and batch building run on lines already read, outside it.
class IMetricBuffer
{
public:
    virtual ~IMetricBuffer() = default;

    // Appends one metric in its JSON form.
    virtual void AddMetric(std::string_view metricJson) = 0;
    // Removes every stored metric; false when that failed.
    virtual bool ClearBuffer() = 0;
    // The stored metrics as objects; none when the read failed.
    virtual std::optional<std::vector<Metric>> LoadMetricsFromStream() = 0;
    // The batch text of the stored metrics ("[" lines joined by "," "]", empty for none); gives how
    // many metrics it holds.
    virtual size_t GetSerializedMetrics(std::string& out) = 0;
    virtual int64_t GetLength() = 0;
    virtual void Flush() = 0;
    virtual void Dispose() = 0;

    // The batch of the lines: each line that is one JSON object, and the objects of a line that is an
    // array of them; any other line (a write cut short, a run of NULs) is left out with a warning
    // giving the count, since the service refuses a whole batch for one bad element.
    static size_t BuildBatch(const std::vector<std::string>& lines, std::string& out);
    // The metrics of the lines: a line starting with "[" as a list of them, any other as one. A line
    // that cannot be read is passed over, or, when skipUnreadable is false, fails the whole read.
    static std::optional<std::vector<Metric>> ReadMetrics(const std::vector<std::string>& lines, bool skipUnreadable);
};

}  // namespace Kelvane
