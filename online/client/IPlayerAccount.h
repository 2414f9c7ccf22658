#pragma once

#include <string>

#include "online/client/AuthenticationTicket.h"

namespace Kelvane {

// The common base of player accounts: a ticket and a sign-in flag. The device and member accounts
// that derive from it, with their sign-in steps, locks and retry throttle, are not built yet.
class IPlayerAccount
{
public:
    virtual ~IPlayerAccount() = default;

    virtual bool IsSignedIn() const { return _isSignedIn; }
    virtual std::string GetUID() const = 0;
    virtual std::string GetGamerTag() const { return {}; }
    virtual std::string GetServiceName() const = 0;
    virtual void ForceAuthenticationUpdate() = 0;
    virtual void Authenticate() = 0;
    virtual void SetAuthenticationData(AuthenticationProvider provider, std::string token);
    virtual AuthenticationTicket GetAuthTicket() const { return _AuthTicket.Clone(); }
    virtual void Update() {}

protected:
    AuthenticationTicket _AuthTicket;
    bool _isSignedIn = false;
};

}  // namespace Kelvane
