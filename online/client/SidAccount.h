#pragma once

#include <cstdint>
#include <shared_mutex>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "online/client/IPlayerAccount.h"

namespace Kelvane {

// The device account this game uses: it obtains a device identity from the server ("os_GenerateSID":
// an identifier and an access key) and then signs in with it. The game keeps the identity between
// runs and hands it back through AuthenticateWithUserInfo.
class SidAccount : public IPlayerAccount
{
public:
    enum class SidState : int32_t
    {
        SID_STATE_NO_SID = 0,
        SID_STATE_SID_REQUESTED = 1,
        SID_STATE_SID_WAITING = 2,
        SID_STATE_HAS_SID = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(SidState)

    std::string GetUID() const override { return _uid; }
    std::string GetServiceName() const override { return "mobile"; }
    const std::string& GetAccessKey() const { return _accesskey; }
    SidState State() const { return _state; }

    // Asks for a new identity; the request goes out on the next Update. The callback is told once,
    // through the client's queue, when the identity has arrived.
    void RequestSID(ResponseCallback callback);
    void AuthenticateWithUserInfo(std::string uid, std::string accessKey);
    void ForceAuthenticationUpdate() override;
    void Authenticate() override { ForceAuthenticationUpdate(); }
    void Update() override;

private:
    void SendSidRequest();
    void InternalRequestSidCallback(const ResponseContextPtr& response);

    SidState _state = SidState::SID_STATE_NO_SID;
    ResponseCallback _clientCallback;
    std::shared_timed_mutex _rwlTyrm;
    bool _operationInProgress = false;
    std::string _uid;
    std::string _accesskey;
};

}  // namespace Kelvane
