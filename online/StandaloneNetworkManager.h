#pragma once

#include "foundation/util/CTimer.h"
#include "online/NetworkManager.h"

// The network watcher of every platform of this game: checks reachability on a 10-second timer of
// game time.
class StandaloneNetworkManager : public NetworkManager
{
public:
    static constexpr float c_checkInterval = 10.0f;

    StandaloneNetworkManager();

    void Init() override;
    // Advances the timer by the frame time; when 10 seconds have run, checks reachability and
    // restarts the timer.
    void Update() override;
    void ForceUpdateCurrentStatus() override {}
    // One reachability check.
    void UpdateNetworkState();

private:
    CTimer m_timer;
};
