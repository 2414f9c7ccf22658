#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "online/client/MetricAppender.h"
#include "online/client/HeaderMap.h"
#include "online/client/Metadata.h"
#include "online/client/OSClock.h"
#include "online/client/ResponseContext.h"

namespace Kelvane {

class IGameConfig;
class HttpManager;

enum class ConnectionState : int32_t
{
    ON = 1,
    OFF = 2,
    ON_TO_OFF = 3,
    OFF_TO_ON = 4,
};

// One result waiting to be handed to the game.
struct SClientCallback
{
    ResponseCallback clientCallback;
    ResponseContextPtr responseContext;
};

// The front of the online client: one process-wide object holding the game's configuration, the
// service description, the HTTP manager, the metric appender, the session, the connection state, the
// game's extra headers and the queue through which results reach the game at the end of each Update.
// Main thread, but for the queue and the sequence number, which any thread may use.
class ZereroRuror
{
public:
    static constexpr std::string_view GETSERVICEINFO_PATH = "os_GetServiceInfo";
    static constexpr std::string_view PING_PATH = "os_Ping";

    static ZereroRuror& Instance();
    // Drops the instance and every static of the client (tests only); the next use starts afresh.
    static void ResetForTests();

    ZereroRuror();
    ~ZereroRuror();
    ZereroRuror(const ZereroRuror&) = delete;
    ZereroRuror& operator=(const ZereroRuror&) = delete;

    void Setup(IGameConfig* config);
    // Opens a session and asks the server for its description; the callbacks are one-shot.
    void Initialize(IGameConfig* config, ResponseCallback onSuccess, ResponseCallback onError);
    void UnInitialize();
    bool IsInitialized() const { return _isInitialized; }
    bool IsInitializing() const { return _isInitializing; }

    // The per-frame step: polls the requests, runs the metric and account steps, delivers the queue.
    void Update();
    void AddClientCallback(ResponseCallback callback, ResponseContextPtr response);
    void PerformClientCallbacks();

    // False, with a log line, for an empty name or value, a reserved name or a name already added.
    bool AddCustomHeader(std::string_view name, std::string_view value);
    void RemoveCustomHeader(std::string_view name);
    void GetCustomHeaders(HeaderMap& target) const;

    int32_t GetSequenceNumber() { return ++_SequenceNumber; }
    int64_t GetServerTime() const;
    void ResetSession();
    void SignalServerError(bool isServerError);

    ConnectionState ConnectionStatus() const { return _connectionState; }
    void SetConnectionStatus(ConnectionState state);
    IGameConfig* GameConfig() const { return _config; }
    const Metadata& MetaInformation() const { return *_metaInformation; }
    Kelvane::MetricAppender* MetricAppender() const { return _metricAppender.get(); }
    Kelvane::HttpManager* HttpManager() const { return _httpManager.get(); }
    const std::string& SessionId() const { return _sessionId; }
    void SetSessionId(std::string id) { _sessionId = std::move(id); }
    const OSClock& SessionClock() const { return _sessionClock; }
    void SetSessionClock(OSClock clock) { _sessionClock = clock; }

    QuorvEngine::Event<ZereroRuror*> OnConnectionStatusChange;
    QuorvEngine::Event<bool> OnServerError;

private:
    void ServiceInfoResponse(const ResponseContextPtr& response);
    void InitError(const ResponseContextPtr& response);

    ResponseCallback OnInitialized;
    ResponseCallback OnError;
    std::unique_ptr<Metadata> _metaInformation;
    IGameConfig* _config = nullptr;
    bool _isInitialized = false;
    bool _isInitializing = false;
    std::unique_ptr<Kelvane::MetricAppender> _metricAppender;
    std::unique_ptr<Kelvane::HttpManager> _httpManager;
    ConnectionState _connectionState = ConnectionState::ON;
    HeaderMap _customHeaders;
    std::vector<SClientCallback> _clientCallbacks;
    // What one delivery hands out, kept between frames so an idle frame allocates nothing.
    std::vector<SClientCallback> _delivering;
    mutable std::mutex _callbacksLocker;
    std::atomic<bool> _hasCallbacks{false};
    std::atomic<int32_t> _SequenceNumber{0};
    std::string _sessionId;
    OSClock _sessionClock;
};

}  // namespace Kelvane
