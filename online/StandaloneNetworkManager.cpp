/*
 * Polls the platform's reachability on a timer and passes the result to the base class as a
 * network state. Init must run before Update, because it gives the timer its interval; Update then
 * drives the checks. The two static helpers form a separate page probe: one fetches the start of a
 * page, the other judges its text.
 */
#include "online/StandaloneNetworkManager.h"

#include "engine/core/Time.h"
#include "engine/net/CurlTransport.h"
#include "engine/platform/Application.h"
#include "foundation/util/CallRecorder.h"

StandaloneNetworkManager::StandaloneNetworkManager()
{
    CallRecorder::Record("new StandaloneNetworkManager");
    m_signInState = NetworkState::Unknown;
}

void StandaloneNetworkManager::Init()
{
    CallRecorder::Record("StandaloneNetworkManager.Init");
    NetworkManager::Init();
    m_timer.Init(c_checkInterval);
    // The first check therefore comes one full interval after Init, not at once.
    m_timer.Restart();
}

void StandaloneNetworkManager::Update()
{
    CallRecorder::Record("StandaloneNetworkManager.Update");
    m_timer.Update(QuorvEngine::Time::deltaTime());
    if (m_timer.IsElapsed())
    {
        UpdateNetworkState();
        m_timer.Restart();
    }
}

void StandaloneNetworkManager::UpdateNetworkState()
{
    CallRecorder::Record("StandaloneNetworkManager.UpdateNetworkState");
    using QuorvEngine::NetworkReachability;
    switch (QuorvEngine::Application::internetReachability())
    {
    case NetworkReachability::ReachableViaCarrierDataNetwork: RespondToOnlineStateChanged(NetworkState::OnlineMobileCarrier); break;
    case NetworkReachability::ReachableViaLocalAreaNetwork: RespondToOnlineStateChanged(NetworkState::Online); break;
    default: RespondToOnlineStateChanged(NetworkState::Offline); break;
    }
}

std::string StandaloneNetworkManager::GetHtmlFromUri(std::string_view address)
{
    QuorvEngine::CurlTransport::BlockingReply reply =
        QuorvEngine::CurlTransport::GetBlocking(address, c_probeTimeoutMs, c_probeLength);
    if (reply.status < 200 || reply.status > 298)
        return {};
    std::string text = std::move(reply.body);
    // Gives a fixed length either way: a 200-byte body is cut to 80, a 30-byte body gains 50 NULs.
    text.resize(c_probeLength, '\0');
    return text;
}

NetworkManager::NetworkState StandaloneNetworkManager::ConvertToNetworkState(std::string_view html)
{
    // The match is case-sensitive. In an 80-character probe the 18-character mark must start at
    // index 62 or earlier to be found; empty text gives Offline.
    return html.find("schema.org/WebPage") != std::string_view::npos ? NetworkState::Online : NetworkState::Offline;
}
