#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>

#include "online/client/AuthenticationTicket.h"
#include "online/client/ResponseContext.h"

namespace Kelvane {

// The common base of player accounts: the ticket, the sign-in flags, a retry throttle and the
// sign-in step against the service ("os_Authenticate"). Accounts are held by shared pointers, so a
// reply that arrives after the account was replaced finds nothing to change.
class IPlayerAccount : public std::enable_shared_from_this<IPlayerAccount>
{
public:
    // Spaces sign-in attempts on the engine's real clock: the first at once, the next ones at least
    // the short wait apart, and after the attempt count the long wait, until a success resets it.
    class AuthThrottler
    {
    public:
        AuthThrottler() = default;
        AuthThrottler(int32_t shortWaitingTimeInSeconds, int32_t maxNbTry, int32_t longWaitingTimeInSeconds);

        // Asked before each attempt; a yes counts the attempt.
        bool isTime();
        void Reset() { _nbTry = 0; }
        int32_t Tries() const { return _nbTry; }

    private:
        int32_t _nbTry = 0;
        int32_t _maxNbTry = 6;
        int32_t _shortWaitingTimeInSeconds = 5;
        int32_t _longWaitingTimeInSeconds = 30;
        double _lastTryTime = 0;
    };

    // No reader or writer waits longer than this for the ticket.
    static constexpr int32_t c_lockTimeoutMs = 500;

    virtual ~IPlayerAccount() = default;

    virtual bool IsSignedIn() const { return _isSignedIn; }
    virtual std::string GetUID() const = 0;
    virtual std::string GetGamerTag() const { return {}; }
    virtual std::string GetServiceName() const = 0;
    virtual void ForceAuthenticationUpdate() = 0;
    virtual void Authenticate() = 0;
    // Under the ticket's write lock; changes nothing (logged) when the lock is not had in time.
    virtual void SetAuthenticationData(AuthenticationProvider provider, std::string token);
    // A copy of the ticket under the read lock, or a reset ticket (logged) when the lock is not had in time.
    virtual AuthenticationTicket GetAuthTicket() const;
    virtual void Update() {}

    AuthThrottler& AuthClock() { return _authClock; }
    bool IsAuthenticating() const;
    bool IsOSAuthenticating() const { return _isOSAuthenticating; }

    // Sends "os_Authenticate" with the account's uid, unless one is outstanding.
    void AuthenticationOnServlet();

protected:
    // Runs inside the reply handling, after a token from the reply has been stored.
    void InternalAuthenticationCallback(const ResponseContextPtr& response);
    void SetIsAuthenticating(bool value);
    // A callback that reaches this account only while it still exists.
    template <class Account, class Method>
    ResponseCallback Bind(Method method)
    {
        std::weak_ptr<IPlayerAccount> weak = weak_from_this();
        return [weak, method](const ResponseContextPtr& response) {
            if (auto self = weak.lock())
                (static_cast<Account*>(self.get())->*method)(response);
        };
    }

    mutable std::mutex _authLocker;
    AuthThrottler _authClock;
    bool _bAuthenticating = false;
    AuthenticationTicket _AuthTicket;
    mutable std::shared_timed_mutex _rwlAuthData;
    bool _isSignedIn = false;
    bool _isAuthenticating = false;
    bool _isOSAuthenticating = false;
};

}  // namespace Kelvane
