// The metric buffers' reader over arbitrary file bytes: cut lines, NULs, arrays, JSON of every shape
// and text that is not JSON at all, read both as a batch and back as metrics.
#include <string>

#include "online/client/IMetricBuffer.h"
#include "online/client/IOUtils.h"
#include "online/client/Metric.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    const std::vector<std::string> lines = Kelvane::IOUtils::ReadLines(AsText(data, size));
    std::string batch;
    Kelvane::IMetricBuffer::BuildBatch(lines, batch);
    if (auto metrics = Kelvane::IMetricBuffer::ReadMetrics(lines, true))
        for (const Kelvane::Metric& metric : *metrics)
            metric.ToJSON();
    Kelvane::IMetricBuffer::ReadMetrics(lines, false);
    return 0;
}
