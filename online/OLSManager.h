#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "online/HalvardGameConfig.h"
#include "online/NetworkManager.h"
#include "online/client/ResponseContext.h"

namespace Kelvane {
class IPlayerAccount;
class SvcOp;
class TyrmAccount;
}  // namespace Kelvane

// The game's facade over the online-services client: starts it with the game's configuration, keeps
// an anonymous device account (a device uid and an access key) signed in, gives the client its time
// slice every frame, answers whether the service is reachable within 20 seconds, and tracks whether
// the device account is linked to a confirmed account of the publisher's member service. All state is
// static; everything runs on the main thread. The uid lives in the plain preference store ("s_UID"),
// the access key and the member service's long-term token only in the protected store. When a half of
// the identity is missing because its store was there but not read, the device does not sign in that
// run: a new identity would be written over the half that was read. When a half was set aside as
// damaged, the other half is copied beside its store before a new identity is written over it.
class OLSManager
{
public:
    // One ping query: its operation, when it was sent (the engine's real clock, seconds), the caller's
    // callback and whether that was called.
    struct OnlineQuery
    {
        // The operation keeps its answer's callback, which holds this query; the query only looks.
        std::weak_ptr<Kelvane::SvcOp> op;
        double startTime = 0;
        Kelvane::ResponseCallback callback;
        bool called = false;

        // Passes the answer on unless the caller was already told; a success is always passed on, so a
        // query that timed out still reports a late success, but never a late failure.
        void CallCallback(const Kelvane::ResponseContextPtr& response);
    };

    static constexpr std::string_view c_longTermTokenID = "LONG_TERM_TOKEN_MOBILE";
    static constexpr std::string_view c_accessKeyID = "s_accessKey";
    static constexpr std::string_view c_uidID = "s_UID";

    // The device account is linked to a confirmed member account; also read by the analytics metadata.
    static inline bool m_halvardAccountLinked = false;
    // The member service was last seen reachable: the link check then pings instead of asking.
    static inline bool m_lastOnlinePing = false;
    // The device account has been seen signed in, and the player profile created.
    static inline bool m_playerAccountInitialized = false;
    static inline std::unique_ptr<HalvardGameConfig> m_serviceConfig;
    // The force flag of the ticker request after the first successful start-up of the run.
    static inline bool m_forceInfocast = true;
    static inline std::shared_ptr<Kelvane::TyrmAccount> m_tyrmAccount;
    static inline const QuorvEngine::WaitForSeconds ReAuthWait{1.5};
    static constexpr double c_queryTimeout = 20.0;
    static inline std::vector<std::shared_ptr<OnlineQuery>> m_runningQueries;
    // An answer to a link request or link-check ping arrived since the current link check started.
    static inline bool s_TyrmStateCBReceived = false;

    static void Initialize();
    static void ReInitialize();
    static void ConnectAccount(const Kelvane::ResponseCallback& callback = {});
    static void HandleConnectionStateChanged(NetworkManager::NetworkState state);
    static void HandleSignInStateChanged(NetworkManager::NetworkState state);

    // Per frame, first in the game master's step: answers ping queries older than 20 seconds with
    // status 0 and drops finished ones.
    static void Update();
    // Per frame, last in the game master's step: creates the player profile once signed in, then runs
    // the client's step, which hands finished requests to their callbacks.
    static void UpdateCallbacks();

    static void ServerOnline(const Kelvane::ResponseCallback& callback);
    static bool ProcessServerOnlineResponse(const Kelvane::ResponseContextPtr& response);
    static void SubmitEmail(std::string_view email, const Kelvane::ResponseCallback& callback);
    static void HXLogIn(std::string_view email, std::string_view password, const Kelvane::ResponseCallback& callback);

    // Before every save: reconnects a missing or signed-out account, and starts a link check while
    // unlinked.
    static void CheckLinkStatus();
    static QuorvEngine::Routine CheckTyrmState(int32_t count);
    static void UpdateTyrmStatusForUserChange(bool accountStatusOnly, bool forceLink);
    static bool GetTyrmLinkStatus() { return m_halvardAccountLinked; }
    static void SetTyrmLinkStatus(const Kelvane::ResponseContextPtr& context, bool osPing);

    static void RequestSid_CB(const Kelvane::ResponseContextPtr& response);
    static void OnInitSuccess(const Kelvane::ResponseContextPtr& response);
    static void OnInitError(const Kelvane::ResponseContextPtr& response);
    static void CB_TyrmLoginInit(const Kelvane::ResponseContextPtr&) {}
    static QuorvEngine::Routine CR_ReAuthUser(int32_t times);

    // A credential from the protected store. A copy an earlier version left in the plain store is
    // moved over: deleted from the plain store only once the protected copy is written.
    static std::string ReadCredential(std::string_view key);

    // Every static back to its start value, and the client with it.
    static void ResetForTests();

private:
    static bool IsSignedIn();
    static bool IsFullyConnected();
    // The client has started and the device is signed in: a link request can reach the service.
    static bool ReadyToAsk();
    // Says once per device account whether its sign-in succeeded or was refused.
    static void ReportSignIn();
    static constexpr double c_linkAnswerWait = 30.0;
    static inline std::weak_ptr<Kelvane::IPlayerAccount> s_reportedAccount;
    // The preference stores holding the identity's halves that were there but not read this run, named
    // for the log; empty when both were read (or are simply not there yet).
    static std::string UnreadIdentityStores();
    // The waiting sign-in has been told in the log; once a run is enough.
    static inline bool s_identityWaitSaid = false;
    // Before a new identity is asked for while one half was set aside as damaged this run: keeps a copy
    // of the other half, which was read whole, beside its store, so the old pair can be brought back.
    // False (the log says why) when no copy could be made: the sign-in then waits.
    static bool KeepIntactHalf(bool hasAccessKey, bool hasUid);
    // A copy of the intact half is kept for this run; one is enough, as it is the half as read.
    static inline bool s_intactHalfKept = false;
    static void StartSuite();
    static void StartOnGameMaster(QuorvEngine::Routine routine);
};
