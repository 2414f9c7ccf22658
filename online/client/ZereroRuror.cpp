#include "online/client/ZereroRuror.h"

#include <exception>

#include <fmt/format.h>

#include "online/client/AuthenticationManager.h"
#include "online/client/HttpManager.h"
#include "online/client/IGameConfig.h"
#include "online/client/OSLogger.h"
#include "online/client/OSUtils.h"
#include "online/client/SvcOp.h"
#include "online/client/SvcOpHeaderDefinition.h"
#include "online/client/TransportProtocolClient.h"
#include "online/client/URIUtils.h"

namespace Kelvane {

namespace {
using Log = OSLogger::LogType;

std::unique_ptr<ZereroRuror>& Slot()
{
    static std::unique_ptr<ZereroRuror> s_instance;
    return s_instance;
}
}  // namespace

ZereroRuror& ZereroRuror::Instance()
{
    auto& slot = Slot();
    if (!slot)
        slot = std::make_unique<ZereroRuror>();
    return *slot;
}

void ZereroRuror::ResetForTests()
{
    if (auto& slot = Slot())
    {
        if (slot->_httpManager)
            slot->_httpManager->Terminate();
        slot.reset();
    }
    AuthenticationManager::Terminate();
    TransportProtocolClient::ResetRunningRequests();
    OSUtils::g_Locale.reset();
}

ZereroRuror::ZereroRuror() : _metaInformation(std::make_unique<Metadata>()) {}

ZereroRuror::~ZereroRuror() = default;

void ZereroRuror::Setup(IGameConfig* config)
{
    if (_config == nullptr)
        _config = config;
    if (!_metricAppender)
        _metricAppender = std::make_unique<Kelvane::MetricAppender>();
    AuthenticationManager::Instance();
}

void ZereroRuror::Initialize(IGameConfig* config, ResponseCallback onSuccess, ResponseCallback onError)
{
    if (_isInitialized || _isInitializing)
    {
        OSLogger::Log("already initialized or initializing.  Will not re-initialize.", Log::LOG_INFO);
        return;
    }
    if (onSuccess)
        OnInitialized = std::move(onSuccess);
    if (onError)
        OnError = std::move(onError);

    if (_config != nullptr && _config != config)
        OSLogger::Log("Initializing ZereroRuror with a config which is not the same that was given to Setup", Log::LOG_WARN);
    _config = config;
    // Every request carries the session and the player's credentials, so nothing is sent anywhere but
    // over https, or to this machine.
    if (_config == nullptr || !URIUtils::URIValidator::IsAllowedServerAddress(_config->ServerURL()))
    {
        OSLogger::Log("Initialize: the server address must be https, or http to a loopback host; initialization failed",
                      Log::LOG_ERROR);
        InitError(nullptr);
        return;
    }

    _httpManager = std::make_unique<Kelvane::HttpManager>();
    ResetSession();
    AuthenticationManager::Instance();
    if (!_metricAppender)
        _metricAppender = std::make_unique<Kelvane::MetricAppender>();
    _isInitializing = true;
    _connectionState = ConnectionState::ON;

    auto operation = std::make_shared<SvcOp>(std::string(GETSERVICEINFO_PATH),
                                             [this](const ResponseContextPtr& response) { ServiceInfoResponse(response); });
    operation->InternalExecute(HTTPMethod::GET);
}

void ZereroRuror::ServiceInfoResponse(const ResponseContextPtr& response)
{
    if (!response)
    {
        OSLogger::Log("Server failed to respond, initialization failed", Log::LOG_ERROR);
        InitError(nullptr);
        return;
    }
    if (!response->IsSuccessful())
    {
        OSLogger::Log("Server error. Status code: " + std::to_string(response->StatusCode), Log::LOG_ERROR);
        InitError(response);
        return;
    }
    OSLogger::Log("Handling initialization. " + std::to_string(response->StatusCode), Log::LOG_INFO);
    if (response->BodyRaw().empty() || response->StatusCode != 200)
    {
        if (OnError)
            AddClientCallback(std::move(OnError), response);
        OnError = nullptr;
    }
    else
    {
        _isInitialized = _metaInformation->Parse(response->Body());
        if (OnInitialized)
        {
            AddClientCallback(std::move(OnInitialized), response);
            if (_metricAppender)
            {
                const auto& names = _metaInformation->ClientMetricsPruneNames;
                _metricAppender->SetPruneNames(names ? std::optional<std::string_view>(*names) : std::nullopt);
            }
            OnInitialized = nullptr;
        }
    }
    _isInitializing = false;
    OSLogger::Log(std::string("initialization ") + (_isInitialized ? "SUCCESSFULL" : "FAILED"), Log::LOG_INFO);
}

void ZereroRuror::InitError(const ResponseContextPtr& response)
{
    if (OnError)
        AddClientCallback(std::move(OnError), response);
    OnError = nullptr;
    _isInitialized = false;
    _isInitializing = false;
}

void ZereroRuror::UnInitialize()
{
    if (!_isInitialized)
        return;
    PerformClientCallbacks();
    _isInitialized = false;
    OnInitialized = nullptr;
    OnError = nullptr;
    _config = nullptr;
    _isInitializing = false;
    AuthenticationManager::Terminate();
    if (_metricAppender)
        _metricAppender->Dispose();
    _metricAppender.reset();
    _metaInformation = std::make_unique<Metadata>();
    if (_httpManager)
        _httpManager->Terminate();
    _httpManager.reset();
}

void ZereroRuror::Update()
{
    if (_httpManager)
        _httpManager->Update();
    if (_isInitialized)
    {
        if (_metricAppender)
            _metricAppender->Update();
        if (const auto& account = AuthenticationManager::Instance().PlayerAccount())
            account->Update();
    }
    PerformClientCallbacks();
}

void ZereroRuror::AddClientCallback(ResponseCallback callback, ResponseContextPtr response)
{
    std::lock_guard lock(_callbacksLocker);
    _clientCallbacks.push_back(SClientCallback{std::move(callback), std::move(response)});
    _hasCallbacks = true;
}

void ZereroRuror::PerformClientCallbacks()
{
    if (!_hasCallbacks)
        return;
    {
        std::lock_guard lock(_callbacksLocker);
        _delivering.swap(_clientCallbacks);
        _hasCallbacks = false;
    }
    for (SClientCallback& entry : _delivering)
    {
        if (!entry.clientCallback)
            continue;
        // A callback is game code: one that fails is reported, and the results queued behind it still
        // reach their callers.
        try
        {
            entry.clientCallback(entry.responseContext);
        }
        catch (const std::exception& error)
        {
            OSLogger::Log(std::string("a result callback failed: ") + error.what(), Log::LOG_ERROR);
        }
        catch (...)
        {
            OSLogger::Log("a result callback failed", Log::LOG_ERROR);
        }
    }
    _delivering.clear();
}

bool ZereroRuror::AddCustomHeader(std::string_view name, std::string_view value)
{
    if (name.empty() || value.empty())
        return false;
    if (SvcOpHeaderDefinition::ReservedHeader::IsReservedHeader(name))
    {
        OSLogger::Log(std::string(name) + " is a reserved header", Log::LOG_ERROR);
        return false;
    }
    if (FindHeader(_customHeaders, name) != nullptr)
    {
        OSLogger::Log(std::string(name) + " is already a custom header", Log::LOG_ERROR);
        return false;
    }
    _customHeaders.emplace_back(std::string(name), std::string(value));
    return true;
}

void ZereroRuror::RemoveCustomHeader(std::string_view name)
{
    std::erase_if(_customHeaders, [&](const auto& header) { return header.first == name; });
}

void ZereroRuror::GetCustomHeaders(HeaderMap& target) const
{
    for (const auto& [name, value] : _customHeaders)
        SetHeader(target, name, value);
}

int64_t ZereroRuror::GetServerTime() const
{
    if (!_metaInformation || _metaInformation->ServerTime <= 0)
        return 0;
    return _metaInformation->ServerTime + _sessionClock.Elapsed(OSClock::TimeUnit::UNIT_MILI);
}

void ZereroRuror::ResetSession()
{
    _sessionClock = OSClock();
    _sessionId = OSUtils::NewGuid();
    _SequenceNumber = 0;
}

void ZereroRuror::SignalServerError(bool isServerError)
{
    if (!OnServerError.Empty())
        OnServerError.Invoke(isServerError);
}

void ZereroRuror::SetConnectionStatus(ConnectionState state)
{
    if (_connectionState == state)
        return;
    _connectionState = state;
    OnConnectionStatusChange.Invoke(this);
}

}  // namespace Kelvane
