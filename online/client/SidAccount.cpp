/*
 * Obtains a device identity from the server and signs in with it, driven by repeated calls to
 * Update. RequestSID only records the wish; Update sends the request, and the reply's callback
 * stores the identity and switches the provider to AUTH_PROVIDER_SID. From then on Update takes
 * the sign-in branch instead. An identity kept from an earlier run enters through
 * AuthenticateWithUserInfo and skips the request.
 */
#include "online/client/SidAccount.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/reflect/TypeRegistry.h"
#include "online/client/OSLogger.h"
#include "online/client/OSUtils.h"
#include "online/client/SvcOp.h"
#include "online/client/ZereroRuror.h"

namespace Kelvane {

QUORV_REGISTER_ENUM(SidAccount::SidState, "Kelvane.SidAccount+SidState")
{
    using E = SidAccount::SidState;
    // The names are what EnumName gives for the log lines below, so a new state should be added
    // here too.
    type.Add("SID_STATE_NO_SID", E::SID_STATE_NO_SID)
        .Add("SID_STATE_SID_REQUESTED", E::SID_STATE_SID_REQUESTED)
        .Add("SID_STATE_SID_WAITING", E::SID_STATE_SID_WAITING)
        .Add("SID_STATE_HAS_SID", E::SID_STATE_HAS_SID);
}

namespace {
using Log = OSLogger::LogType;
using Provider = AuthenticationProvider;

// The text of a member, or nothing when it is missing, not a text or longer than any identifier.
std::optional<std::string_view> TextOf(simdjson::dom::element object, std::string_view name)
{
    std::string_view text;
    // An empty text passes and is left to the caller to judge. The view points into the parsed
    // reply, so it must be copied before that goes away.
    if (object[name].get_string().get(text) != simdjson::SUCCESS || text.size() > OSUtils::c_maxServerTextBytes)
        return std::nullopt;
    return text;
}
}  // namespace

void SidAccount::RequestSID(ResponseCallback callback)
{
    if (!ZereroRuror::Instance().IsInitialized())
    {
        OSLogger::Log("ZereroRuror is not initialized", Log::LOG_ERROR);
        return;
    }
    if (_operationInProgress)
    {
        OSLogger::Log("Another Tyrm operation is already in progress.", Log::LOG_ERROR);
        return;
    }
    SetAuthenticationData(Provider::AUTH_PROVIDER_INVALID, {});
    if (_state != SidState::SID_STATE_NO_SID)
    {
        OSLogger::Log(fmt::format("SIDAccount - Cannot request new SID, SID Status is: {0}.",
                                  QuorvTypeOf(static_cast<SidState*>(nullptr)).EnumName(static_cast<int64_t>(_state))),
                      Log::LOG_ERROR);
        return;
    }
    // Reached only from SID_STATE_NO_SID. The callback is stored before the state changes, so it
    // is in place when Update sends the request.
    _clientCallback = std::move(callback);
    _isSignedIn = false;
    // Update returns at once while this flag is off, so without it the request would never go out.
    SetIsAuthenticating(true);
    _state = SidState::SID_STATE_SID_REQUESTED;
}

void SidAccount::Update()
{
    if (!IsAuthenticating())
        return;
    // One ticket is taken for the whole pass, so the provider and the token tested below belong
    // together.
    const AuthenticationTicket ticket = GetAuthTicket();
    const Provider provider = ticket._authProvider;
    if (provider == Provider::AUTH_PROVIDER_SID)
    {
        // The throttle is asked last, so only a real attempt is counted.
        if (!_uid.empty() && !ticket._token.empty() && !_isOSAuthenticating && _authClock.isTime())
            AuthenticationOnServlet();
    }
    else if (provider == Provider::AUTH_PROVIDER_INVALID)
    {
        // Here too the clock is asked last, after the state test, so passes with nothing to
        // request do not reach it.
        if (_state == SidState::SID_STATE_SID_REQUESTED && _authClock.isTime())
        {
            // Moved on before sending, so the next Update does not send a second request. A failed
            // reply sets the state back to SID_STATE_SID_REQUESTED, and Update tries again when
            // the clock allows.
            _state = SidState::SID_STATE_SID_WAITING;
            SendSidRequest();
        }
    }
    else
    {
        OSLogger::Log(fmt::format("SIDAccount - AuthProvider has an invalid value: {0}.",
                                  QuorvTypeOf(static_cast<Provider*>(nullptr)).EnumName(static_cast<int64_t>(provider))),
                      Log::LOG_ERROR);
    }
}

void SidAccount::SendSidRequest()
{
    // Set before the operation starts, so that RequestSID refuses a new request while this one is
    // out; the callback clears it.
    _operationInProgress = true;
    auto operation = std::make_shared<SvcOp>("os_GenerateSID", Bind<SidAccount>(&SidAccount::InternalRequestSidCallback));
    operation->InternalExecute();
}

void SidAccount::InternalRequestSidCallback(const ResponseContextPtr& response)
{
    // Constructed unlocked, so that the wait for the lock below can be given a time limit.
    std::unique_lock lock(_rwlTyrm, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(c_lockTimeoutMs)))
    {
        OSLogger::Log("timed out while trying to acquire write lock", Log::LOG_ERROR);
    }
    else
    {
        // The context itself may be absent, so it is tested before its status.
        if (!response || !response->IsSuccessful())
        {
            OSLogger::Log("Invalid response.", Log::LOG_ERROR);
            _state = SidState::SID_STATE_SID_REQUESTED;
        }
        else
        {
            const simdjson::dom::element* body = response->Body();
            simdjson::dom::element d;
            std::optional<std::string_view> accessKey, mid;
            // The identity is expected one level down, as in {"d":{"accessKey":"k","mid":"m"}}.
            // Without a "d" both texts stay unset and the reply counts as invalid.
            if (body != nullptr && (*body)["d"].get(d) == simdjson::SUCCESS)
            {
                accessKey = TextOf(d, "accessKey");
                mid = TextOf(d, "mid");
            }
            if (!accessKey || !mid)
            {
                OSLogger::Log("Invalid response body", Log::LOG_ERROR);
                _state = SidState::SID_STATE_SID_REQUESTED;
            }
            else if (!accessKey->empty() && !mid->empty())
            {
                // The server's "mid" is what GetUID returns. Both texts are copied because the
                // views reach into the response's parsed body.
                _uid = std::string(*mid);
                _accesskey = std::string(*accessKey);
                // This moves Update from the request branch to the sign-in branch, with the access
                // key as the token.
                SetAuthenticationData(Provider::AUTH_PROVIDER_SID, _accesskey);
                _state = SidState::SID_STATE_HAS_SID;
                _authClock.Reset();
            }
        }
        _operationInProgress = false;
        // Released before the client's callback is queued, so the lock covers only the change of
        // identity and state.
        lock.unlock();
    }
    if (_clientCallback && _state == SidState::SID_STATE_HAS_SID)
    {
        ZereroRuror::Instance().AddClientCallback(std::move(_clientCallback), response);
        // A moved-from std::function may still hold something, so it is cleared explicitly; this
        // is what keeps the callback to a single call.
        _clientCallback = nullptr;
    }
}

void SidAccount::AuthenticateWithUserInfo(std::string uid, std::string accessKey)
{
    _uid = std::move(uid);
    _accesskey = std::move(accessKey);
    // Half an identity is treated as none, since signing in needs both the identifier and the key.
    if (_uid.empty() || _accesskey.empty())
    {
        _state = SidState::SID_STATE_NO_SID;
        SetAuthenticationData(Provider::AUTH_PROVIDER_INVALID, {});
    }
    else
    {
        _state = SidState::SID_STATE_HAS_SID;
    }
    ForceAuthenticationUpdate();
}

void SidAccount::ForceAuthenticationUpdate()
{
    // Guards the test and the setting of _isAuthenticating as one step, so two callers here cannot
    // both start a sign-in.
    std::lock_guard lock(_authLocker);
    // A sign-in already under way is left alone.
    if (_isAuthenticating)
        return;
    _isSignedIn = false;
    _isAuthenticating = true;
    // Without an identity the provider is left invalid and Update has nothing to send until
    // RequestSID moves the state on.
    if (_accesskey.empty() || _uid.empty())
    {
        _state = SidState::SID_STATE_NO_SID;
        SetAuthenticationData(Provider::AUTH_PROVIDER_INVALID, {});
    }
    else
    {
        _state = SidState::SID_STATE_HAS_SID;
        SetAuthenticationData(Provider::AUTH_PROVIDER_SID, _accesskey);
    }
}

}  // namespace Kelvane
