#pragma once

#include <cstdint>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "online/client/IPlayerAccount.h"

namespace Kelvane {

// An account with the publisher's member service, spoken to through "Tyrm_Login" and
// "Tyrm_SubmitEmail" (a type and a value each). The instance operations keep the outcome in the
// account (GetLastResult, GetTyrmData); the static ones hand the raw reply to their caller, who reads
// it with ProcessLinkUserResult or ProcessSubmitEmailResult. The long-term token lives in memory only.
class TyrmAccount : public IPlayerAccount
{
public:
    enum class TyrmState : int32_t
    {
        TYRM_NOT_INITIALIZED = -1,
        TYRM_OK = 0,
        TYRM_UNCONFIRMED_EMAIL = 1,
        TYRM_AUTHENTICATION_TIMEOUT = 2,
        TYRM_ERROR = 400,
        TYRM_SERVER_ERROR = 401,
        TYRM_INVALID_EMAIL = 410,
        TYRM_NOT_FOUND = 418,
        TYRM_INCORRECT_CREDENTIALS = 419,
        TYRM_INVALID_USER_TOKEN = 420,
        TYRM_EMAIL_ALREADY_REGISTERED = 421,
        TYRM_IP_BLOCKED = 422,
    };

    // The member record, read from the reply by member name (exact case first, then any case).
    struct TyrmData
    {
        std::string tyrmID;
        std::string email;
        std::string longTermToken;
        std::string facebookID;
        bool confirmed = false;
    };

    struct TyrmResult
    {
        TyrmState state = TyrmState::TYRM_NOT_INITIALIZED;
        std::string message;
        std::string details;

        void Reset(TyrmState newState)
        {
            state = newState;
            message.clear();
            details.clear();
        }
    };

    TyrmAccount();

    // ---- instance operations: the outcome lands in the account, the callback gets no reply ----
    void LoginUser(std::string_view email, std::string_view password, ResponseCallback callback);
    void LoginUserWithLongTermToken(std::string_view token, ResponseCallback callback);
    void CreateAccount(std::string_view email, ResponseCallback callback);

    // ---- static operations: the callback gets the reply at once when it is handled ----
    static void LoginUserWithEmail(std::string_view email, std::string_view password, ResponseCallback callback);
    static void LoginFacebook(std::string_view token, ResponseCallback callback);
    static void LinkUser(std::string_view uid, ResponseCallback callback);
    static void SubmitEmail(std::string_view email, ResponseCallback callback);
    static void SubmitEmail(std::string_view uid, std::string_view email, ResponseCallback callback);
    static void SubmitEmailWithFacebookToken(std::string_view token, std::string_view email, ResponseCallback callback);

    static TyrmResult ProcessLinkUserResult(const ResponseContextPtr& response, TyrmData& data);
    static TyrmResult ProcessSubmitEmailResult(const ResponseContextPtr& response, TyrmData& data);
    static TyrmResult ProcessTyrmResult(std::string_view operation, const ResponseContextPtr& response, TyrmData& data);

    // Each under the read lock; a time-out gives false, an empty text, a fresh result, an empty record.
    bool IsSignedIn() const override;
    std::string GetUID() const override;
    std::string GetServiceName() const override { return "tyrm"; }
    TyrmResult GetLastResult() const;
    TyrmData GetTyrmData() const;

    // Drops the ticket and logs in again once with the long-term token; later calls do nothing.
    void ForceAuthenticationUpdate() override;
    // Not supported by the member service: logged, nothing done.
    void Authenticate() override;

private:
    // The reader's value under the read lock, or the fallback (logged) when the lock is not had in time.
    template <class Value, class Read>
    Value ReadLocked(Value fallback, Read read) const;
    bool StartInstanceOperation(ResponseCallback& callback);
    void InternalLoginCallback(const ResponseContextPtr& response);
    void InternalSubmitEmailCallback(const ResponseContextPtr& response);
    void InternalTyrmCallback(std::string_view operation, const ResponseContextPtr& response);

    ResponseCallback _clientCallback;
    mutable std::shared_timed_mutex _rwlTyrm;
    TyrmData _tyrmData;
    TyrmResult _tyrmLastResult;
    bool _operationInProgress = false;
};

}  // namespace Kelvane
