#include "online/client/TyrmAccount.h"

#include <chrono>
#include <optional>

#include "engine/core/InvariantText.h"
#include "online/client/OSLogger.h"
#include "online/client/OSUtils.h"
#include "online/client/SvcOp.h"
#include "online/client/ZereroRuror.h"

namespace Kelvane {

namespace {
using Log = OSLogger::LogType;
using State = TyrmAccount::TyrmState;
constexpr std::string_view c_login = "Tyrm_Login";
constexpr std::string_view c_submitEmail = "Tyrm_SubmitEmail";
constexpr std::chrono::milliseconds c_lockWait{IPlayerAccount::c_lockTimeoutMs};
constexpr const char* c_invalidParameters = "Invalid parameters values.";
constexpr const char* c_notInitialized = "ZereroRuror is not initialized";

// A member by name: the exact spelling first, then any letter case.
std::optional<simdjson::dom::element> Member(simdjson::dom::object object, std::string_view name)
{
    simdjson::dom::element value;
    if (object.at_key(name).get(value) == simdjson::SUCCESS)
        return value;
    for (auto field : object)
        if (QuorvEngine::EqualsIgnoreCase(field.key, name))
            return field.value;
    return std::nullopt;
}

void ReadText(simdjson::dom::object object, std::string_view name, std::string& out)
{
    std::string_view text;
    // A text longer than any identifier or token is not kept.
    if (auto value = Member(object, name);
        value && value->get_string().get(text) == simdjson::SUCCESS && text.size() <= OSUtils::c_maxServerTextBytes)
        out = std::string(text);
}

// "d" with the operation's member as an object: read into the record; false when it is not there.
bool ReadRecord(std::string_view operation, const ResponseContextPtr& response, TyrmAccount::TyrmData& data)
{
    const simdjson::dom::element* body = response->Body();
    simdjson::dom::object record;
    if (body == nullptr || (*body)["d"][operation].get_object().get(record) != simdjson::SUCCESS)
        return false;
    data = TyrmAccount::TyrmData();
    ReadText(record, "tyrmID", data.tyrmID);
    ReadText(record, "email", data.email);
    ReadText(record, "longTermToken", data.longTermToken);
    ReadText(record, "facebookID", data.facebookID);
    bool confirmed = false;
    if (auto value = Member(record, "confirmed"); value && value->get_bool().get(confirmed) == simdjson::SUCCESS)
        data.confirmed = confirmed;
    return true;
}

// The first server error of a 503 reply decides the state.
bool TakeServerError(const ResponseContextPtr& response, TyrmAccount::TyrmResult& result)
{
    if (response->StatusCode != StatusCode::ERR_TYRM || response->OSErrors.empty())
        return false;
    const OSError& error = response->OSErrors.front();
    result.state = static_cast<State>(error._errorId);
    result.message = error._errorMessage;
    result.details = error._errorDetails;
    return true;
}

// Every check passed: the operation goes out as an internal call with "s_type" then "s_value".
void Send(std::string_view operation, std::string_view type, std::string value, ResponseCallback callback)
{
    auto svcOp = std::make_shared<SvcOp>(std::string(operation), std::move(callback));
    svcOp->AddParameter("s_type", type);
    svcOp->AddParameter("s_value", value);
    svcOp->InternalExecute();
}

bool Check(bool valuesGiven, const char* emptyMessage = c_invalidParameters)
{
    if (!valuesGiven)
    {
        OSLogger::Log(emptyMessage, Log::LOG_ERROR);
        return false;
    }
    if (!ZereroRuror::Instance().IsInitialized())
    {
        OSLogger::Log(c_notInitialized, Log::LOG_ERROR);
        return false;
    }
    return true;
}

std::string Joined(std::string_view first, std::string_view second)
{
    std::string text(first);
    text += '/';
    text += second;
    return text;
}
}  // namespace

TyrmAccount::TyrmAccount() { _tyrmData.tyrmID = "0"; }

bool TyrmAccount::StartInstanceOperation(ResponseCallback& callback)
{
    if (_operationInProgress)
    {
        OSLogger::Log("Another Tyrm operation is already in progress.", Log::LOG_ERROR);
        return false;
    }
    _clientCallback = std::move(callback);
    _operationInProgress = true;
    return true;
}

void TyrmAccount::LoginUser(std::string_view email, std::string_view password, ResponseCallback callback)
{
    if (!Check(!email.empty() && !password.empty()) || !StartInstanceOperation(callback))
        return;
    Send(c_login, "Email/Password", Joined(email, password), Bind<TyrmAccount>(&TyrmAccount::InternalLoginCallback));
}

void TyrmAccount::LoginUserWithLongTermToken(std::string_view token, ResponseCallback callback)
{
    if (!Check(!token.empty(), "Long term token is empty or null.") || !StartInstanceOperation(callback))
        return;
    Send(c_login, "LongTermToken", std::string(token), Bind<TyrmAccount>(&TyrmAccount::InternalLoginCallback));
}

void TyrmAccount::CreateAccount(std::string_view email, ResponseCallback callback)
{
    if (!Check(!email.empty(), "email is empty or null.") || !StartInstanceOperation(callback))
        return;
    Send(c_submitEmail, "Email", std::string(email), Bind<TyrmAccount>(&TyrmAccount::InternalSubmitEmailCallback));
}

void TyrmAccount::LoginUserWithEmail(std::string_view email, std::string_view password, ResponseCallback callback)
{
    if (Check(!email.empty() && !password.empty()))
        Send(c_login, "Email/Password", Joined(email, password), std::move(callback));
}

void TyrmAccount::LoginFacebook(std::string_view token, ResponseCallback callback)
{
    if (Check(!token.empty()))
        Send(c_login, "FacebookToken", std::string(token), std::move(callback));
}

void TyrmAccount::LinkUser(std::string_view uid, ResponseCallback callback)
{
    if (Check(!uid.empty()))
        Send(c_login, "UID", std::string(uid), std::move(callback));
}

void TyrmAccount::SubmitEmail(std::string_view email, ResponseCallback callback)
{
    if (Check(!email.empty()))
        Send(c_submitEmail, "Email", std::string(email), std::move(callback));
}

void TyrmAccount::SubmitEmail(std::string_view uid, std::string_view email, ResponseCallback callback)
{
    if (Check(!uid.empty() && !email.empty()))
        Send(c_submitEmail, "Email/UID", Joined(email, uid), std::move(callback));
}

void TyrmAccount::SubmitEmailWithFacebookToken(std::string_view token, std::string_view email, ResponseCallback callback)
{
    if (Check(!token.empty() && !email.empty()))
        Send(c_submitEmail, "Email/FacebookToken", Joined(email, token), std::move(callback));
}

TyrmAccount::TyrmResult TyrmAccount::ProcessLinkUserResult(const ResponseContextPtr& response, TyrmData& data)
{
    return ProcessTyrmResult(c_login, response, data);
}

TyrmAccount::TyrmResult TyrmAccount::ProcessSubmitEmailResult(const ResponseContextPtr& response, TyrmData& data)
{
    return ProcessTyrmResult(c_submitEmail, response, data);
}

TyrmAccount::TyrmResult TyrmAccount::ProcessTyrmResult(std::string_view operation, const ResponseContextPtr& response, TyrmData& data)
{
    data = TyrmData();
    TyrmResult result;
    if (!response || !response->IsSuccessful())
    {
        // A 503 without server errors stays not initialised; anything else never reached the service.
        if (response && response->StatusCode == StatusCode::ERR_TYRM)
            TakeServerError(response, result);
        else
        {
            result.state = State::TYRM_ERROR;
            result.message = "Impossible to reach server.";
            result.details = "Response body was null.";
        }
        return result;
    }
    if (ReadRecord(operation, response, data))
        result.state = data.confirmed ? State::TYRM_OK : State::TYRM_UNCONFIRMED_EMAIL;
    else
    {
        OSLogger::Log("Invalid response body", Log::LOG_ERROR);
        result.state = State::TYRM_SERVER_ERROR;
    }
    return result;
}

void TyrmAccount::InternalLoginCallback(const ResponseContextPtr& response) { InternalTyrmCallback(c_login, response); }

void TyrmAccount::InternalSubmitEmailCallback(const ResponseContextPtr& response) { InternalTyrmCallback(c_submitEmail, response); }

void TyrmAccount::InternalTyrmCallback(std::string_view operation, const ResponseContextPtr& response)
{
    std::unique_lock lock(_rwlTyrm, std::defer_lock);
    if (!lock.try_lock_for(c_lockWait))
    {
        OSLogger::Log("timed out while trying to acquire write lock", Log::LOG_ERROR);
    }
    else
    {
        _tyrmLastResult.Reset(State::TYRM_NOT_INITIALIZED);
        if (!response || !response->IsSuccessful())
        {
            if (response)
                TakeServerError(response, _tyrmLastResult);
        }
        else
        {
            TyrmData data;
            if (ReadRecord(operation, response, data))
            {
                _tyrmData = std::move(data);
                _tyrmLastResult.state = _tyrmData.confirmed ? State::TYRM_OK : State::TYRM_UNCONFIRMED_EMAIL;
            }
            else
            {
                OSLogger::Log("Invalid response body", Log::LOG_ERROR);
                _tyrmLastResult.state = State::TYRM_SERVER_ERROR;
            }
        }
        lock.unlock();
    }
    if (_clientCallback)
    {
        ZereroRuror::Instance().AddClientCallback(std::move(_clientCallback), nullptr);
        _clientCallback = nullptr;
    }
    _operationInProgress = false;
}

template <class Value, class Read>
Value TyrmAccount::ReadLocked(Value fallback, Read read) const
{
    std::shared_lock lock(_rwlTyrm, std::defer_lock);
    if (!lock.try_lock_for(c_lockWait))
    {
        OSLogger::Log("timed out while trying to acquire read lock", Log::LOG_ERROR);
        return fallback;
    }
    return read();
}

bool TyrmAccount::IsSignedIn() const { return GetLastResult().state == State::TYRM_OK; }

std::string TyrmAccount::GetUID() const
{
    return ReadLocked<std::string>({}, [this] { return _tyrmData.tyrmID; });
}

TyrmAccount::TyrmResult TyrmAccount::GetLastResult() const
{
    return ReadLocked<TyrmResult>({}, [this] { return _tyrmLastResult; });
}

TyrmAccount::TyrmData TyrmAccount::GetTyrmData() const
{
    return ReadLocked<TyrmData>({}, [this] { return _tyrmData; });
}

void TyrmAccount::ForceAuthenticationUpdate()
{
    // One forced login only: the member service's replies never set authentication data, which is
    // what would clear the flag again.
    if (_bAuthenticating)
        return;
    {
        std::unique_lock lock(_rwlTyrm, std::defer_lock);
        if (lock.try_lock_for(c_lockWait))
            _tyrmLastResult.Reset(State::TYRM_AUTHENTICATION_TIMEOUT);
        else
            OSLogger::Log("timed out while trying to acquire write lock", Log::LOG_ERROR);
    }
    bool ticketReset = false;
    {
        std::unique_lock lock(_rwlAuthData, std::defer_lock);
        if (!lock.try_lock_for(c_lockWait))
            OSLogger::Log("timed out while trying to acquire write lock", Log::LOG_ERROR);
        else if (!_bAuthenticating)
        {
            _AuthTicket.Reset();
            ticketReset = true;
        }
    }
    const std::string token = GetTyrmData().longTermToken;
    if (ticketReset && !token.empty())
    {
        _bAuthenticating = true;
        LoginUserWithLongTermToken(token, {});
    }
}

void TyrmAccount::Authenticate() { OSLogger::Log("TyrmAccount.Authenticate is not supported", Log::LOG_ERROR); }

}  // namespace Kelvane
