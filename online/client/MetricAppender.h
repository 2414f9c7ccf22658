#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "online/client/MetricConfig.h"
#include "online/client/ResponseContext.h"

namespace Kelvane {

class Metric;
class OfflineMetricStorage;

// Takes the game's metrics: drops those the service asked to prune, stamps the client's defaults on a
// copy, stores it at once in the offline storage, and sends what is stored as one "AddMetrics" batch
// whenever a flush finds the client started, data waiting and the connection up; one batch at a time.
// The client owns one for the run. Main thread, but for the prune list, which any thread may read.
class MetricAppender
{
public:
    static constexpr int64_t DEFAULT_FINAL_TIMEOUT = 300000;
    static constexpr int64_t DEFAULT_NOTFINAL_TIMEOUT = 60000;
    static constexpr int32_t UNKNOWN_METRIC_SIZE = -1;

    MetricAppender();
    ~MetricAppender();
    MetricAppender(const MetricAppender&) = delete;
    MetricAppender& operator=(const MetricAppender&) = delete;

    // True when the metric was stored (or a full storage started a flush to make room).
    bool AddMetric(const Metric& metric);
    void Flush();
    // The per-frame step while the client is initialised: the timed flush, then the connection state.
    void Update();

    // Replaces the prune list by the text split at every ","; empty pieces are kept; none changes nothing.
    void SetPruneNames(std::optional<std::string_view> names);
    std::vector<std::string> PruneNames() const;
    void SetTimeoutMSBeforeFlush(int64_t milliseconds);
    int64_t GetTimeoutMSBeforeFlush() const { return _timeoutMSBeforeFlush; }
    void GenerateNewSessionId();
    int32_t GetBufferedMetricsCount() const { return UNKNOWN_METRIC_SIZE; }
    int32_t GetMetricQueueSize() const { return UNKNOWN_METRIC_SIZE; }
    bool IsOfflineStorageContainsData() const;
    int64_t GetOfflineStorageDataSize() const;
    MetricConfig GetMetricConfiguration() const;
    int32_t GetQueueMaxCapacity() const;
    bool IsSendingMetrics() const { return _isSendingMetrics; }
    void Dispose();

    // Raised after the service accepted a batch (a 2xx answer): it is reachable again.
    static inline QuorvEngine::Event<> s_onBatchAccepted;

private:
    void AddDefaultAttributes(Metric& metric) const;
    void SendMetrics();
    void InternalAddMetricsCallback(const ResponseContextPtr& response);

    int64_t _timeoutMSBeforeFlush = DEFAULT_FINAL_TIMEOUT;
    int64_t _lastFlushTime = 0;
    std::unique_ptr<OfflineMetricStorage> _offlineStoreManager;
    mutable std::mutex _pruneLocker;
    std::vector<std::string> _pruneNames;
    bool _isSendingMetrics = false;
    // How many metrics the batch on its way holds, for the warning when the service drops it.
    size_t _sentCount = 0;
    // What the answer of a batch finds of this appender: nothing once it is gone.
    std::shared_ptr<MetricAppender*> _self;
};

}  // namespace Kelvane
