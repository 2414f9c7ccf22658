/*
 * Two states, network and sign-in, go through the same pair of helpers: Register subscribes a
 * handler and replays the current state to it, and Respond drops repeats, then stores, notifies
 * and logs. The public methods only choose which state, event and log text go in. The enum
 * registration supplies the names the log prints.
 */
#include "online/NetworkManager.h"

#include <string>
#include <string_view>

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
    // The null pointer carries no object, only the enum type by which the lookup is chosen.
    return QuorvTypeOf(static_cast<NetworkManager::NetworkState*>(nullptr)).EnumName(static_cast<int64_t>(state));
}

void Register(QuorvEngine::Event<NetworkManager::NetworkState>& event, const void* key,
              NetworkManager::ConnectionStateChanged handler, NetworkManager::NetworkState current)
{
    if (!handler)
        return;
    event.SubscribeOnce(key, handler);
    // Called directly rather than through the event, so handlers registered earlier are not told
    // again.
    handler(current);
}

// A different state is stored, the handlers are told, and the change is logged.
void Respond(NetworkManager::NetworkState& current, QuorvEngine::Event<NetworkManager::NetworkState>& event,
             NetworkManager::NetworkState state, std::string_view logText)
{
    if (state == current)
        return;
    // Stored before the handlers run: one that reads the current state sees the new value.
    current = state;
    event.Invoke(state);
    CommonTools::Output::Msg(std::string(logText) + NameOf(state));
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
    Respond(m_networkState, onConnectionStateChangedEvent, state, "RespondToOnlineStateChanged() - network state changed to ");
}

void NetworkManager::RespondToSignInStateChanged(NetworkState state)
{
    Respond(m_signInState, onSignInStateChangedEvent, state, "RespondToSignInStateChanged() - state changed to ");
}
