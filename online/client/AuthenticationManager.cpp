/*
 * Keeps one lazily made manager and forwards its questions to the current player account, with
 * fixed answers when there is none. Instance and Terminate share the pointer held by Slot, while
 * the account is set from outside and may be absent at any time, so each forwarding method tests
 * it first.
 */
#include "online/client/AuthenticationManager.h"

namespace Kelvane {

std::unique_ptr<AuthenticationManager>& AuthenticationManager::Slot()
{
    static std::unique_ptr<AuthenticationManager> s_instance;
    return s_instance;
}

AuthenticationManager& AuthenticationManager::Instance()
{
    auto& slot = Slot();
    // Also true after Terminate, which destroys the old object: a reference kept from an earlier
    // call then dangles, so fetch the instance anew.
    if (!slot)
        slot = std::make_unique<AuthenticationManager>();
    return *slot;
}

void AuthenticationManager::Terminate() { Slot().reset(); }

std::string AuthenticationManager::GetUID() const { return _playerAccount ? _playerAccount->GetUID() : "0"; }

std::string AuthenticationManager::GetGamerTag() const { return _playerAccount ? _playerAccount->GetGamerTag() : "none"; }

std::string AuthenticationManager::GetPlatform() const
{
    return _playerAccount ? _playerAccount->GetServiceName() : "none";
}

void AuthenticationManager::SetAuthenticationData(AuthenticationProvider provider, std::string token)
{
    // Without an account the token is dropped, not kept for an account set later.
    if (_playerAccount)
        _playerAccount->SetAuthenticationData(provider, std::move(token));
}

bool AuthenticationManager::HasAuthData() const
{
    // Judged by the provider alone: a ticket with a valid provider and an empty token still
    // counts.
    return _playerAccount && _playerAccount->GetAuthTicket()._authProvider != AuthenticationProvider::AUTH_PROVIDER_INVALID;
}

AuthenticationTicket AuthenticationManager::GetAuthTicket() const
{
    return _playerAccount ? _playerAccount->GetAuthTicket() : AuthenticationTicket();
}

void AuthenticationManager::Update()
{
    if (_playerAccount)
        _playerAccount->Update();
}

AuthenticationPolicy AuthenticationManager::AuthenticationPolicyFromString(std::optional<std::string_view> text)
{
    if (!text)
        return AuthenticationPolicy::AUTHPOLICY_GAME;
    // The comparisons are exact, case included: "policy.public" matches nothing and ends as the
    // game policy.
    if (*text == "Policy.PUBLIC")
        return AuthenticationPolicy::AUTHPOLICY_PUBLIC;
    if (*text == "Policy.GAMEHXE")
        return AuthenticationPolicy::AUTHPOLICY_GAMEHXE;
    if (*text == "Policy.HXE")
        return AuthenticationPolicy::AUTHPOLICY_HXE;
    if (*text == "Policy.OS")
        return AuthenticationPolicy::AUTHPOLICY_OS;
    if (*text == "Policy.BLOCKED")
        return AuthenticationPolicy::AUTHPOLICY_BLOCKED;
    // No text names the game policy: it is the fallback, so an operation without a policy needs
    // authentication.
    return AuthenticationPolicy::AUTHPOLICY_GAME;
}

}  // namespace Kelvane
