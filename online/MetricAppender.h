#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvane {

// Batches the game's telemetry and sends it to the online service. For now it keeps the list of metric
// names the service asked to drop and does nothing else: no metric is stored or sent yet.
class MetricAppender
{
public:
    // Replaces the prune list by the text split at every ","; empty pieces are kept; none changes nothing.
    void SetPruneNames(std::optional<std::string_view> names);
    std::vector<std::string> PruneNames() const;

    // The per-frame step while the client is initialised.
    void Update() {}
    void Dispose() {}

private:
    mutable std::mutex _pruneLocker;
    std::vector<std::string> _pruneNames;
};

}  // namespace Kelvane
