#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "online/client/AuthenticationPolicy.h"
#include "online/client/AuthenticationTicket.h"
#include "online/client/IPlayerAccount.h"

namespace Kelvane {

// Holds the one current player account and answers for it when request headers are built. Without an
// account it answers uid "0", gamer tag and platform "none" and a reset ticket.
class AuthenticationManager
{
public:
    static AuthenticationManager& Instance();
    // Forgets the account and the instance; the next use makes a new, empty manager.
    static void Terminate();

    const std::shared_ptr<IPlayerAccount>& PlayerAccount() const { return _playerAccount; }
    void SetPlayerAccount(std::shared_ptr<IPlayerAccount> account) { _playerAccount = std::move(account); }

    std::string GetUID() const;
    std::string GetGamerTag() const;
    std::string GetPlatform() const;
    void SetAuthenticationData(AuthenticationProvider provider, std::string token);
    bool HasAuthData() const;
    AuthenticationTicket GetAuthTicket() const;
    void Update();

    static AuthenticationPolicy AuthenticationPolicyFromString(std::optional<std::string_view> text);

private:
    static std::unique_ptr<AuthenticationManager>& Slot();

    std::shared_ptr<IPlayerAccount> _playerAccount;
};

}  // namespace Kelvane
