#include "online/StandaloneNetworkManager.h"

#include "engine/core/Time.h"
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
    // Reading the device's reachability and telling the listeners arrive with the online services.
    CallRecorder::Record("StandaloneNetworkManager.UpdateNetworkState");
}
