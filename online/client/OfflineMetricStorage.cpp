/*
 * Keeps metrics as lines of JSON in two buffers and swaps their roles for each send. AddMetric
 * writes to the front buffer; either FlushBackBufferMetrics swaps and then reads the back one, and
 * ClearBackBuffer empties that batch. The clear belongs after the batch has been accepted and
 * before the next swap, which would make the same buffer the front one again.
 */
#include "online/client/OfflineMetricStorage.h"

#include "online/client/Metric.h"
#include "online/client/MetricBufferFactory.h"
#include "online/client/MetricConverter.h"
#include "online/client/OSLogger.h"

namespace Kelvane {

OfflineMetricStorage::OfflineMetricStorage(std::optional<MetricConfig> config)
{
    if (!config)
    {
        OSLogger::Log("Metric config not defined: falling back on a 256kb memory buffer", OSLogger::LogType::LOG_WARN);
        // 0x40000 is 262144 bytes for each buffer, not for the two together.
        config = MetricConfig(0x40000);
    }
    _metricconfig = std::move(*config);
    const MetricBufferFactory factory(_metricconfig);
    _buffer1 = factory.GetMetricBuffer1();
    _buffer2 = factory.GetMetricBuffer2();
    // After a restart new metrics go behind those still waiting in the first buffer; with both empty
    // the second one receives first.
    if (_buffer1->GetLength() >= 1)
    {
        _frontBuffer = _buffer1.get();
        _backBuffer = _buffer2.get();
    }
    else
    {
        _frontBuffer = _buffer2.get();
        _backBuffer = _buffer1.get();
    }
}

OfflineMetricStorage::~OfflineMetricStorage() { Dispose(); }

bool OfflineMetricStorage::AddMetric(const Metric& metric)
{
    // After Dispose there is no front buffer, and the metric is reported as discarded, just as for
    // a full one.
    if (_frontBuffer == nullptr)
        return true;
    _line.clear();
    // The metric is written out first because the test needs its exact size: with a capacity of
    // 262144 and 262100 bytes held, a line of 44 bytes still fits and one of 45 is discarded.
    MetricConverter::WriteJson(_line, metric);
    // The line feed is not counted: a full buffer may hold one byte more than its capacity.
    if (_frontBuffer->GetLength() + static_cast<int64_t>(_line.size()) > _metricconfig.BufferSize)
    {
        OSLogger::Log("WARNING: metric buffer is full. Metric has been discarded", OSLogger::LogType::LOG_WARN);
        return true;
    }
    _frontBuffer->AddMetric(_line);
    return false;
}

void OfflineMetricStorage::Swap()
{
    if (_frontBuffer == nullptr)
        return;
    // The front buffer is about to be read as the back one, so it is flushed before the roles
    // change.
    _frontBuffer->Flush();
    std::swap(_frontBuffer, _backBuffer);
}

size_t OfflineMetricStorage::FlushBackBufferMetrics(std::string& batch)
{
    // Emptied before anything else, so the caller gets no text from an earlier batch even when
    // there is no buffer and the count is 0.
    batch.clear();
    Swap();
    return _backBuffer != nullptr ? _backBuffer->GetSerializedMetrics(batch) : 0;
}

std::optional<std::vector<Metric>> OfflineMetricStorage::FlushBackBufferMetrics()
{
    Swap();
    return _backBuffer != nullptr ? _backBuffer->LoadMetricsFromStream() : std::nullopt;
}

void OfflineMetricStorage::ClearBackBuffer()
{
    if (_backBuffer != nullptr && !_backBuffer->ClearBuffer())
        OSLogger::Log("the sent metric buffer could not be cleared; its metrics may be sent again", OSLogger::LogType::LOG_ERROR);
}

bool OfflineMetricStorage::IsOfflineMetricsToSend() const { return GetTotalBufferSize() > 0; }

int64_t OfflineMetricStorage::GetTotalBufferSize() const { return _frontBuffer != nullptr ? _frontBuffer->GetLength() : 0; }

void OfflineMetricStorage::Dispose()
{
    if (_buffer1)
        _buffer1->Dispose();
    if (_buffer2)
        _buffer2->Dispose();
    // These two only point into the buffers owned below, so they are cleared before the owners let
    // go. A second call, such as the destructor's after an explicit Dispose, finds everything null
    // and does nothing.
    _frontBuffer = _backBuffer = nullptr;
    _buffer1.reset();
    _buffer2.reset();
}

}  // namespace Kelvane
