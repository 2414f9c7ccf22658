#include "online/NetworkManager.h"

#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

QUORV_REGISTER_ENUM(NetworkManager::NetworkState, "NetworkManager+NetworkState")
{
    using E = NetworkManager::NetworkState;
    type.Add("Online", E::Online)
        .Add("OnlineMobileCarrier", E::OnlineMobileCarrier)
        .Add("Offline", E::Offline)
        .Add("Unknown", E::Unknown)
        .Add("None", E::None);
}

namespace {

std::string NameOf(NetworkManager::NetworkState state)
{
    return QuorvTypeOf(static_cast<NetworkManager::NetworkState*>(nullptr)).EnumName(static_cast<int64_t>(state));
}

void Register(QuorvEngine::Event<NetworkManager::NetworkState>& event, const void* key,
              NetworkManager::ConnectionStateChanged handler, NetworkManager::NetworkState current)
{
    if (!handler)
        return;
    event.SubscribeOnce(key, handler);
    handler(current);
}

}  // namespace

void NetworkManager::AddConnectionStateChangedDelegate(const void* key, ConnectionStateChanged handler)
{
    Register(onConnectionStateChangedEvent, key, std::move(handler), m_networkState);
}

void NetworkManager::AddSignInStateChangedDelegate(const void* key, ConnectionStateChanged handler)
{
    Register(onSignInStateChangedEvent, key, std::move(handler), m_signInState);
}

void NetworkManager::RespondToOnlineStateChanged(NetworkState state)
{
    if (state == m_networkState)
        return;
    m_networkState = state;
    onConnectionStateChangedEvent.Invoke(state);
    CommonTools::Output::Msg("RespondToOnlineStateChanged() - network state changed to " + NameOf(state));
}

void NetworkManager::RespondToSignInStateChanged(NetworkState state)
{
    if (state == m_signInState)
        return;
    m_signInState = state;
    onSignInStateChangedEvent.Invoke(state);
    CommonTools::Output::Msg("RespondToSignInStateChanged() - state changed to " + NameOf(state));
}
