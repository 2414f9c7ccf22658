/*
 * Chooses where a metric buffer lives: in a file when the configuration asks for one and it opens,
 * otherwise in memory. The caller owns the result and gets a buffer either way.
 */
#include "online/client/MetricBufferFactory.h"

#include "online/client/FileStreamMetricBuffer.h"
#include "online/client/IOUtils.h"
#include "online/client/MemoryStreamMetricBuffer.h"
#include "online/client/OSLogger.h"

namespace Kelvane {

std::unique_ptr<IMetricBuffer> MetricBufferFactory::Make(const std::string& path, const std::string& fileName) const
{
    if (_config.IsUsingFileStream)
    {
        auto file = std::make_unique<FileStreamMetricBuffer>(path, fileName, _config.BufferSize);
        // On failure the file buffer is destroyed at the end of this block, before the memory
        // buffer is made.
        if (file->IsOpen())
            return file;
        OSLogger::Log("the metric buffer \"" + IOUtils::PathOf(path, fileName) +
                          "\" cannot be opened; its metrics are kept in memory for this run",
                      OSLogger::LogType::LOG_ERROR);
    }
    return std::make_unique<MemoryStreamMetricBuffer>(_config.BufferSize);
}

}  // namespace Kelvane
