/*
 * Guards the account's ticket with a timed reader/writer lock, spaces out sign-in attempts and
 * runs the sign-in step against the service. AuthenticationOnServlet sends one request at a time;
 * its reply comes back through InternalAuthenticationCallback, which either marks the account
 * signed in and resets the throttle, or wipes the ticket. Both outcomes reopen the way for the
 * next request.
 */
#include "online/client/IPlayerAccount.h"

#include <chrono>

#include "engine/core/Time.h"
#include "online/client/OSLogger.h"
#include "online/client/SvcOp.h"

namespace Kelvane {

namespace {
using Log = OSLogger::LogType;
constexpr std::chrono::milliseconds c_lockWait{IPlayerAccount::c_lockTimeoutMs};
}  // namespace

IPlayerAccount::AuthThrottler::AuthThrottler(int32_t shortWaitingTimeInSeconds, int32_t maxNbTry, int32_t longWaitingTimeInSeconds)
    : _maxNbTry(maxNbTry), _shortWaitingTimeInSeconds(shortWaitingTimeInSeconds), _longWaitingTimeInSeconds(longWaitingTimeInSeconds)
{
}

bool IPlayerAccount::AuthThrottler::isTime()
{
    const double now = QuorvEngine::Time::RealTime();
    if (_nbTry != 0)
    {
        // With the default 5 s, 6 tries and 30 s, the first call passes at once, calls two to six
        // need 5 s since the last yes, and from the seventh on 30 s.
        const int32_t wait = _nbTry < _maxNbTry ? _shortWaitingTimeInSeconds : _longWaitingTimeInSeconds;
        if (now - _lastTryTime < wait)
            return false;
    }
    // A refused call leaves this time alone, so asking each frame does not push the next attempt
    // further away.
    _lastTryTime = now;
    ++_nbTry;
    return true;
}

void IPlayerAccount::SetAuthenticationData(AuthenticationProvider provider, std::string token)
{
    std::unique_lock lock(_rwlAuthData, std::defer_lock);
    if (!lock.try_lock_for(c_lockWait))
    {
        OSLogger::Log("timed out while trying to acquire write lock", Log::LOG_ERROR);
        return;
    }
    _AuthTicket._authProvider = provider;
    // Dropping the token keeps the old size, as the service's own client does.
    if (!token.empty())
        _AuthTicket._tokenSize = static_cast<int32_t>(token.size());
    // Moved last, because the size above has to be read while the string still holds the token.
    _AuthTicket._token = std::move(token);
    _bAuthenticating = false;
}

AuthenticationTicket IPlayerAccount::GetAuthTicket() const
{
    std::shared_lock lock(_rwlAuthData, std::defer_lock);
    if (!lock.try_lock_for(c_lockWait))
    {
        OSLogger::Log("timed out while trying to acquire read lock", Log::LOG_ERROR);
        return AuthenticationTicket();
    }
    return _AuthTicket.Clone();
}

bool IPlayerAccount::IsAuthenticating() const
{
    std::lock_guard lock(_authLocker);
    return _isAuthenticating;
}

void IPlayerAccount::SetIsAuthenticating(bool value)
{
    std::lock_guard lock(_authLocker);
    _isAuthenticating = value;
}

void IPlayerAccount::AuthenticationOnServlet()
{
    if (_isOSAuthenticating)
        return;
    // Set before anything is sent: a request refused at once clears it again through the callback.
    _isOSAuthenticating = true;
    // Bind goes through weak_from_this, so the account must already be owned by a shared pointer;
    // otherwise the callback finds no account and the flag above stays set.
    auto operation = std::make_shared<SvcOp>("os_Authenticate", Bind<IPlayerAccount>(&IPlayerAccount::InternalAuthenticationCallback));
    operation->SetHeaders();
    operation->AddParameter("s_uid", GetUID());
    operation->InternalExecute();
}

void IPlayerAccount::InternalAuthenticationCallback(const ResponseContextPtr& response)
{
    // A null response takes the failure branch.
    if (response && response->IsSuccessful())
    {
        _isSignedIn = true;
        SetIsAuthenticating(false);
        _authClock.Reset();
    }
    else
    {
        SetAuthenticationData(AuthenticationProvider::AUTH_PROVIDER_INVALID, {});
    }
    // Cleared on success and failure alike, or AuthenticationOnServlet would return early from
    // then on.
    _isOSAuthenticating = false;
}

}  // namespace Kelvane
