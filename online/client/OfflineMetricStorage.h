#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/client/IMetricBuffer.h"
#include "online/client/MetricConfig.h"

namespace Kelvane {

class Metric;

// Holds every metric from the moment it is added until the service has accepted it, in two buffers
// of equal capacity: the front one receives, and each send swaps them, so the batch on its way is the
// back one while new metrics go to the other. With files, unsent metrics survive a failed send and a
// restart. Main thread only; each buffer guards its own stream.
class OfflineMetricStorage
{
public:
    // Without a configuration: two 256 KB memory buffers, with a warning.
    explicit OfflineMetricStorage(std::optional<MetricConfig> config);
    ~OfflineMetricStorage();

    // Adds to the front buffer; true means it was full and the metric is discarded.
    bool AddMetric(const Metric& metric);
    // Swaps, then gives the back buffer's batch text and how many metrics it holds.
    size_t FlushBackBufferMetrics(std::string& batch);
    // Swaps, then reads the back buffer's metrics back.
    std::optional<std::vector<Metric>> FlushBackBufferMetrics();
    void ClearBackBuffer();
    bool IsOfflineMetricsToSend() const;
    // The front buffer's length (the back one is not counted).
    int64_t GetTotalBufferSize() const;
    const MetricConfig& GetMetricConfiguration() const { return _metricconfig; }
    void Dispose();

private:
    void Swap();

    IMetricBuffer* _frontBuffer = nullptr;
    IMetricBuffer* _backBuffer = nullptr;
    std::unique_ptr<IMetricBuffer> _buffer1;
    std::unique_ptr<IMetricBuffer> _buffer2;
    MetricConfig _metricconfig;
    // The JSON text of the metric being added, kept between adds.
    std::string _line;
};

}  // namespace Kelvane
