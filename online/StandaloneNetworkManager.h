#pragma once

#include <string>
#include <string_view>

#include "foundation/util/CTimer.h"
#include "online/NetworkManager.h"

// The network watcher of every platform of this game: asks the platform, on a 10-second timer of
// game time, whether the internet is reachable and over which kind of link.
class StandaloneNetworkManager : public NetworkManager
{
public:
    static constexpr float c_checkInterval = 10.0f;
    // The page probe reads this many characters of a page, and waits this long for it.
    static constexpr size_t c_probeLength = 80;
    static constexpr int32_t c_probeTimeoutMs = 5000;

    StandaloneNetworkManager();

    void Init() override;
    // Advances the timer by the scaled frame time (it stands still while game time does); when 10
    // seconds have run, checks reachability and restarts the timer.
    void Update() override;
    void ForceUpdateCurrentStatus() override {}
    // One reachability check: carrier, local network or offline, reported when it changed.
    void UpdateNetworkState();

    // Blocks for a page: its first 80 characters, the places the page did not fill left NUL, for a
    // status of 200 to 298; the empty text for any other status or any failure.
    static std::string GetHtmlFromUri(std::string_view address);
    // Online when the text names a public web page's mark, else Offline.
    static NetworkState ConvertToNetworkState(std::string_view html);

private:
    CTimer m_timer;
};
