#pragma once

#include <cstdint>
#include <functional>

#include "engine/events/Event.h"
#include "engine/reflect/TypeBuilder.h"

// The watcher of network reachability and of the platform sign-in state: keeps the current state of
// each and tells the registered handlers when one changes.
class NetworkManager
{
public:
    enum class NetworkState : int32_t
    {
        Online = 0,
        OnlineMobileCarrier = 1,
        Offline = 2,
        Unknown = 3,
        None = 4,
    };
    QUORV_DECLARE_NESTED_TYPE(NetworkState)

    // The handler type of both events.
    using ConnectionStateChanged = std::function<void(NetworkState)>;

    virtual ~NetworkManager() = default;

    NetworkState CurrentNetworkState() const { return m_networkState; }
    NetworkState CurrentSignInState() const { return m_signInState; }

    // Registers the handler under its owner's key, first removing an earlier one of that key, so a
    // handler registered twice is still called once per change; it is called at once with the current
    // state. An empty handler is ignored.
    void AddConnectionStateChangedDelegate(const void* key, ConnectionStateChanged handler);
    void AddSignInStateChangedDelegate(const void* key, ConnectionStateChanged handler);

    // A different state is stored, every handler is told, and the change is logged; the same state
    // changes nothing.
    void RespondToOnlineStateChanged(NetworkState state);
    void RespondToSignInStateChanged(NetworkState state);

    // The base sets the network state to None.
    virtual void Init() { m_networkState = NetworkState::None; }
    // The per-frame step.
    virtual void Update() = 0;
    virtual void ForceUpdateCurrentStatus() = 0;

protected:
    NetworkState m_networkState = NetworkState::None;
    NetworkState m_signInState = NetworkState::Unknown;
    QuorvEngine::Event<NetworkState> onConnectionStateChangedEvent;
    QuorvEngine::Event<NetworkState> onSignInStateChangedEvent;
};
