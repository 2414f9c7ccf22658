#pragma once

#include <memory>
#include <string>

#include "online/client/IMetricBuffer.h"
#include "online/client/MetricConfig.h"

namespace Kelvane {

// Makes the storage's two buffers from its configuration: files, or memory.
class MetricBufferFactory
{
public:
    explicit MetricBufferFactory(MetricConfig config) : _config(std::move(config)) {}

    // A file that cannot be opened would leave its buffer missing, and every metric added to it lost:
    // a memory buffer of the same size stands in for the run, with an error naming the file.
    std::unique_ptr<IMetricBuffer> GetMetricBuffer1() const { return Make(_config.Path1, _config.FileName1); }
    std::unique_ptr<IMetricBuffer> GetMetricBuffer2() const { return Make(_config.Path2, _config.FileName2); }

private:
    std::unique_ptr<IMetricBuffer> Make(const std::string& path, const std::string& fileName) const;

    MetricConfig _config;
};

}  // namespace Kelvane
