/*
 * Takes a metric from the game to the service by way of the offline storage. AddMetric filters,
 * stamps and stores; Flush, called when the storage asks for it or when the timer in Update runs
 * out, checks the conditions and hands over to SendMetrics. The batch stays in the storage's back
 * buffer until InternalAddMetricsCallback sees the answer and decides whether to clear it.
 * _isSendingMetrics spans that whole round trip, so a second batch cannot start in between.
 */
#include "online/client/MetricAppender.h"

#include <algorithm>

#include "online/client/IGameConfig.h"
#include "online/client/Metric.h"
#include "online/client/OSClock.h"
#include "online/client/OSLogger.h"
#include "online/client/OSUtils.h"
#include "online/client/OfflineMetricStorage.h"
#include "online/client/SvcOp.h"
#include "online/client/ZereroRuror.h"

namespace Kelvane {

namespace {
using Log = OSLogger::LogType;
}  // namespace

// The shared cell holds this object's address and is owned by the appender alone, so its weak
// pointers expire when the appender is destroyed.
MetricAppender::MetricAppender() : _self(std::make_shared<MetricAppender*>(this))
{
    // Counts from construction, so the first timed flush comes one full timeout later.
    _lastFlushTime = OSClock::MiliSinceEpoch();
    // Without a game config no storage is made, and AddMetric then answers false for each metric.
    if (const IGameConfig* config = ZereroRuror::Instance().GameConfig())
    {
        _timeoutMSBeforeFlush = config->IsFinal() ? DEFAULT_FINAL_TIMEOUT : DEFAULT_NOTFINAL_TIMEOUT;
        _offlineStoreManager = std::make_unique<OfflineMetricStorage>(config->MetricConfiguration());
    }
}

MetricAppender::~MetricAppender() { Dispose(); }

bool MetricAppender::AddMetric(const Metric& metric)
{
    {
        // The block limits the lock to the name check, leaving it free during stamping and
        // storing. A metric without a text name is never pruned.
        std::lock_guard lock(_pruneLocker);
        const std::optional<std::string> name = metric.GetName();
        if (name && std::find(_pruneNames.begin(), _pruneNames.end(), *name) != _pruneNames.end())
            return false;
    }
    Metric copy = metric.Clone();
    if (ZereroRuror::Instance().GameConfig() == nullptr || !_offlineStoreManager)
        return false;
    AddDefaultAttributes(copy);
    // A true answer leads to a flush. Before the client is initialised nothing can be sent, so the
    // caller gets false instead.
    if (_offlineStoreManager->AddMetric(copy))
    {
        if (!ZereroRuror::Instance().IsInitialized())
            return false;
        Flush();
    }
    return true;
}

// Relies on AddMetric having checked that both the game config and the storage exist; neither is
// tested again here.
void MetricAppender::AddDefaultAttributes(Metric& metric) const
{
    ZereroRuror& suite = ZereroRuror::Instance();
    const IGameConfig& config = *suite.GameConfig();
    // SetProperty keeps a value the metric already carries.
    metric.SetProperty("i32__GTime", config.GameTime());
    metric.SetProperty("f__Progress", config.Progress());
    const std::string zone = config.Zone();
    // SetProperty refuses an empty text, so without "xx" a metric outside any zone would lack the
    // attribute.
    metric.SetProperty("s__Zone", zone.empty() ? std::string_view("xx") : std::string_view(zone));
    metric.SetProperty("s__XYZ", OSUtils::InvariantFloat(config.PlayerPositionX()) + "," +
                                     OSUtils::InvariantFloat(config.PlayerPositionY()) + "," +
                                     OSUtils::InvariantFloat(config.PlayerPositionZ()));
    // Left out while no positive server time is known, rather than sent as 0.
    if (const int64_t serverTime = suite.GetServerTime(); serverTime > 0)
        metric.SetProperty("i64__TimeStamp", serverTime);
    metric.SetProperty("b__SavedToFile", _offlineStoreManager->GetMetricConfiguration().IsUsingFileStream);
    metric.SetProperty("s__SID", suite.SessionId());
    metric.SetProperty("i32__STime", std::to_string(suite.SessionClock().Elapsed(OSClock::TimeUnit::UNIT_MILI)));
}

void MetricAppender::Flush()
{
    // Restarted even if nothing gets sent, so while offline Update tries once per timeout and not
    // on each frame.
    _lastFlushTime = OSClock::MiliSinceEpoch();
    ZereroRuror& suite = ZereroRuror::Instance();
    if (suite.IsInitialized() && _offlineStoreManager && _offlineStoreManager->IsOfflineMetricsToSend() &&
        suite.ConnectionStatus() == ConnectionState::ON)
        SendMetrics();
}

void MetricAppender::SendMetrics()
{
    if (_isSendingMetrics)
        return;
    // Set ahead of the request because the callback clears it, and a request refused at once may
    // call back before InternalExecute returns.
    _isSendingMetrics = true;
    std::string batch;
    _sentCount = _offlineStoreManager->FlushBackBufferMetrics(batch);
    // Nothing was sent, so no callback will come to clear the flag; it has to be done here.
    if (batch.empty())
    {
        _isSendingMetrics = false;
        return;
    }
    // Capturing the weak cell instead of this lets an answer that arrives after destruction do
    // nothing.
    std::weak_ptr<MetricAppender*> self = _self;
    auto operation = std::make_shared<SvcOp>("AddMetrics", [self](const ResponseContextPtr& response) {
        if (auto appender = self.lock())
            (*appender)->InternalAddMetricsCallback(response);
    });
    operation->SetHeaders();
    operation->SetPostBody(std::move(batch));
    operation->InternalExecute(ZereroRuror::Instance().MetaInformation().GetHttpMethod("AddMetrics"));
}

void MetricAppender::InternalAddMetricsCallback(const ResponseContextPtr& response)
{
    // A missing response becomes status 0, which is handled like a connection failure.
    const uint32_t status = response ? response->StatusCode : 0;
    // The service refused the batch for good: sending it again would block every later metric.
    if (status == 400 || status == 500)
        OSLogger::Log("WARNING: AddMetrics answered " + std::to_string(status) + ": the batch of " + std::to_string(_sentCount) +
                          " metric(s) is dropped",
                      Log::LOG_WARN);
    // A 204 clears the batch and raises the event, a 400 or 500 clears it silently, and a 503 or 0
    // keeps it for a later flush.
    if ((status >= 200 && status <= 299) || status == 400 || status == 500)
    {
        // Dispose may have dropped the storage while the batch was on its way, with the appender
        // still alive.
        if (_offlineStoreManager)
            _offlineStoreManager->ClearBackBuffer();
    }
    // Cleared before the event, so a listener that calls Flush can start the next batch right
    // away.
    _isSendingMetrics = false;
    if (status >= 200 && status <= 299)
        s_onBatchAccepted.Invoke();
}

void MetricAppender::Update()
{
    if (OSClock::MiliSinceEpoch() - _lastFlushTime > _timeoutMSBeforeFlush)
        Flush();
    ZereroRuror& suite = ZereroRuror::Instance();
    // The two transitional states last until this step. It follows the timed flush, and Flush
    // sends in ON alone, so a connection that is just coming up carries its first batch at a later
    // flush.
    if (suite.ConnectionStatus() == ConnectionState::OFF_TO_ON)
        suite.SetConnectionStatus(ConnectionState::ON);
    else if (suite.ConnectionStatus() == ConnectionState::ON_TO_OFF)
        suite.SetConnectionStatus(ConnectionState::OFF);
}

void MetricAppender::SetPruneNames(std::optional<std::string_view> names)
{
    if (!names)
        return;
    // Split into a local list first, so readers wait just for the final move. "a,,b" gives "a", ""
    // and "b"; blanks are kept, so in "a, b" the second piece is " b" and does not match a metric
    // named "b".
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;)
    {
        size_t comma = names->find(',', start);
        pieces.emplace_back(names->substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    std::lock_guard lock(_pruneLocker);
    _pruneNames = std::move(pieces);
}

std::vector<std::string> MetricAppender::PruneNames() const
{
    std::lock_guard lock(_pruneLocker);
    return _pruneNames;
}

void MetricAppender::SetTimeoutMSBeforeFlush(int64_t milliseconds)
{
    const IGameConfig* config = ZereroRuror::Instance().GameConfig();
    if (config == nullptr)
        return;
    // The build's default is a lower bound: asking for 1000 in a final build gives 300000, while
    // 600000 is taken as it is.
    _timeoutMSBeforeFlush = std::max(milliseconds, config->IsFinal() ? DEFAULT_FINAL_TIMEOUT : DEFAULT_NOTFINAL_TIMEOUT);
}

void MetricAppender::GenerateNewSessionId() { ZereroRuror::Instance().ResetSession(); }

bool MetricAppender::IsOfflineStorageContainsData() const
{
    return _offlineStoreManager && _offlineStoreManager->IsOfflineMetricsToSend();
}

int64_t MetricAppender::GetOfflineStorageDataSize() const
{
    return _offlineStoreManager ? _offlineStoreManager->GetTotalBufferSize() : 0;
}

MetricConfig MetricAppender::GetMetricConfiguration() const
{
    return _offlineStoreManager ? _offlineStoreManager->GetMetricConfiguration() : MetricConfig();
}

int32_t MetricAppender::GetQueueMaxCapacity() const
{
    // Read from the game config and not from the storage, so the answer stays the same after
    // Dispose.
    const IGameConfig* config = ZereroRuror::Instance().GameConfig();
    return config != nullptr ? config->MetricConfiguration().BufferSize : 0;
}

// May run twice, as when an explicit call is followed by the destructor: the second finds no
// storage. From then on AddMetric answers false and Flush sends nothing.
void MetricAppender::Dispose()
{
    if (_offlineStoreManager)
        _offlineStoreManager->Dispose();
    _offlineStoreManager.reset();
}

}  // namespace Kelvane
