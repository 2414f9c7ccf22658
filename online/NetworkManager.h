#pragma once

#include <cstdint>

// The watcher of network reachability and of the platform sign-in state.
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

    virtual ~NetworkManager() = default;

    NetworkState CurrentNetworkState() const { return m_networkState; }
    NetworkState CurrentSignInState() const { return m_signInState; }

    // The base sets the network state to None.
    virtual void Init() { m_networkState = NetworkState::None; }
    // The per-frame step.
    virtual void Update() = 0;
    virtual void ForceUpdateCurrentStatus() = 0;

protected:
    NetworkState m_networkState = NetworkState::None;
    NetworkState m_signInState = NetworkState::Unknown;
};
