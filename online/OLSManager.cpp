/*
 * Initialize starts the client and calls ConnectAccount, which authenticates with the stored uid
 * and access key or requests a new pair that RequestSid_CB stores and uses. An Online report from
 * either network event repeats this until client, sign-in and player profile are all in place.
 * Each frame Update ages the ping queries and UpdateCallbacks lets the client deliver answers;
 * those answers change static flags that the CheckTyrmState coroutine looks at between its waits.
 * Initialize has to come first, as it creates the configuration StartSuite passes on.
 */
#include "online/OLSManager.h"

#include <cerrno>
#include <exception>

#include "engine/core/Time.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/ProtectedPrefs.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "online/AnalyticFunctions.h"
#include "online/BrimorOmbrelytics.h"
#include "online/client/AuthenticationManager.h"
#include "online/client/SidAccount.h"
#include "online/client/SvcOp.h"
#include "online/client/TyrmAccount.h"
#include "online/client/ZereroRuror.h"
#include "save/OmbrelUserManager.h"

using QuorvEngine::PlayerPrefs;
using QuorvEngine::ProtectedPrefs;

namespace {

// What the network watcher knows this manager's handlers by.
const int s_delegateKey = 0;

bool IsSuccess(const Kelvane::ResponseContextPtr& response) { return response && response->IsSuccessful(); }

Kelvane::ResponseContextPtr NoAnswer()
{
    // An object rather than a null pointer, so a callback can read the status; 0 marks that no
    // answer came.
    auto response = std::make_shared<Kelvane::ResponseContext>();
    response->StatusCode = 0;
    return response;
}

void LogFailure(std::string_view prefix, const std::exception& failure)
{
    QuorvEngine::Debug::LogError(std::string(prefix) + failure.what());
}

std::string PlayerUid()
{
    const auto& account = Kelvane::AuthenticationManager::Instance().PlayerAccount();
    return account ? account->GetUID() : std::string();
}

}  // namespace

void OLSManager::OnlineQuery::CallCallback(const Kelvane::ResponseContextPtr& response)
{
    // A query timed out at 21 seconds has called set: a failure at 25 seconds stops here, while a
    // success goes through and calls the caller a second time.
    if (called && !IsSuccess(response))
        return;
    called = true;
    if (callback)
        callback(response);
}

bool OLSManager::IsSignedIn()
{
    const auto& account = Kelvane::AuthenticationManager::Instance().PlayerAccount();
    return account && account->IsSignedIn();
}

bool OLSManager::ReadyToAsk() { return Kelvane::ZereroRuror::Instance().IsInitialized() && IsSignedIn(); }

// The last flag is set by UpdateCallbacks in a frame step after the sign-in, so an Online report
// arriving between the two still reconnects.
bool OLSManager::IsFullyConnected() { return Kelvane::ZereroRuror::Instance().IsInitialized() && IsSignedIn() && m_playerAccountInitialized; }

void OLSManager::StartOnGameMaster(QuorvEngine::Routine routine)
{
    // Without a game master the routine is dropped unstarted, and no link check runs.
    if (GameMaster* master = GameMaster::Instance())
        master->StartCoroutine(std::move(routine));
}

void OLSManager::StartSuite()
{
    Kelvane::ZereroRuror& suite = Kelvane::ZereroRuror::Instance();
    // ReInitialize gets here twice, directly and through ConnectAccount; once the client counts as
    // initialised, further calls do nothing.
    if (!suite.IsInitialized())
        suite.Initialize(m_serviceConfig.get(), &OLSManager::OnInitSuccess, &OLSManager::OnInitError);
}

void OLSManager::Initialize()
{
    try
    {
        // The client keeps a pointer to the configuration, so one object serves the whole run.
        if (!m_serviceConfig)
            m_serviceConfig = std::make_unique<HalvardGameConfig>();
        Kelvane::ZereroRuror::Instance().Initialize(m_serviceConfig.get(), &OLSManager::OnInitSuccess, &OLSManager::OnInitError);
        ConnectAccount();
        GameMaster* master = GameMaster::Instance();
        if (master != nullptr && master->m_networkManager)
        {
            // Registering calls the handler at once, so a state that is already Online leads into
            // ReInitialize from inside this call. The configuration must exist by then.
            master->m_networkManager->AddConnectionStateChangedDelegate(&s_delegateKey, &OLSManager::HandleConnectionStateChanged);
            master->m_networkManager->AddSignInStateChangedDelegate(&s_delegateKey, &OLSManager::HandleSignInStateChanged);
        }
    }
    catch (const std::exception& failure)
    {
        LogFailure("OLSManager.Initialize error: ", failure);
    }
}

void OLSManager::ReInitialize()
{
    StartSuite();
    ConnectAccount();
}

void OLSManager::ConnectAccount(const Kelvane::ResponseCallback&)
{
    StartSuite();
    auto account = std::make_shared<Kelvane::SidAccount>();
    // Installed before any request goes out, because RequestSid_CB and PlayerUid find the account
    // through the manager. The earlier account is replaced even if it was signed in, which is why
    // the network handlers check IsFullyConnected first.
    Kelvane::AuthenticationManager::Instance().SetPlayerAccount(account);
    try
    {
        const std::string accessKey = ReadCredential(c_accessKeyID);
        const std::string uid = PlayerPrefs::GetString(c_uidID);
        // Until the suite has started the account refuses, logging only; a later connect asks again.
        if (accessKey.empty() || uid.empty())
        {
            // A half that is missing only because its store was not read is still the device's: a new
            // identity would be written over the half that was read, and the pair would be lost for good.
            if (const std::string unread = UnreadIdentityStores(); !unread.empty())
            {
                if (!s_identityWaitSaid)
                    CommonTools::Output::ErrorMsg("OLSManager: the online sign-in waits because " + unread +
                                                  "; the device's identity is left as it is for a run that reads both stores");
                // KeepIntactHalf shares this flag, so whichever wait comes first is the one
                // logged, and later waits in the run are silent.
                s_identityWaitSaid = true;
                // The new account stays installed, but no sign-in is started for it; a later
                // connect repeats the checks.
                return;
            }
            if (!KeepIntactHalf(!accessKey.empty(), !uid.empty()))
                return;
            // The engine's own message about the store is hidden while its log is off.
            if (accessKey.empty() && ProtectedPrefs::WasUnreadable())
                CommonTools::Output::ErrorMsg("OLSManager: the stored device sign-in could not be read (a damaged "
                                              "protected store, now set aside); this device signs in with a new identity");
            // Nothing is written to the stores here. RequestSid_CB does that when it is called, so
            // a request that never gets that far leaves them as they are.
            account->RequestSID(&OLSManager::RequestSid_CB);
        }
        else if (!account->IsSignedIn())
            account->AuthenticateWithUserInfo(uid, accessKey);
    }
    catch (const std::exception& failure)
    {
        LogFailure("OLSManager.ConnectAccount.Authenticate error: ", failure);
    }
}

std::string OLSManager::UnreadIdentityStores()
{
    // With both stores unread the text joins the plain store's path and the protected store's own
    // cause with " and ". The caller tests it for emptiness and puts it into its log line.
    std::string unread = PlayerPrefs::WasLeftUnread() ? "\"" + PlayerPrefs::FilePath() + "\" cannot be read" : std::string();
    if (const std::string cause = ProtectedPrefs::LeftUnreadCause(); !cause.empty())
        unread += (unread.empty() ? "" : " and ") + cause;
    return unread;
}

bool OLSManager::KeepIntactHalf(bool hasAccessKey, bool hasUid)
{
    // Equal flags mean that both halves are missing, as ConnectAccount comes here only when at
    // least one is; there is then nothing to keep.
    if (s_intactHalfKept || hasAccessKey == hasUid)
        return true;
    // The half that is missing was lost to damage this run; the one that is there was read whole.
    const std::string damaged = hasUid ? ProtectedPrefs::DamagedCopy() : PlayerPrefs::DamagedCopy();
    // A half that is missing without a set-aside copy does not hold up the new identity.
    if (damaged.empty())
        return true;
    const std::string intact = hasUid ? PlayerPrefs::FilePath() : ProtectedPrefs::FilePath();
    int error = 0;
    const std::string kept = QuorvEngine::FileSystem::KeepCopy(intact, "old-identity", error);
    // No file to copy: the half lives in memory only, and no write of a new identity costs anything on disk.
    if (kept.empty() && error != ENOENT)
    {
        if (!s_identityWaitSaid)
            CommonTools::Output::ErrorMsg("OLSManager: the online sign-in waits because \"" + intact + "\", the intact half of the "
                                          "device's identity (the other is set aside as \"" + damaged + "\"), could not be kept "
                                          "beside its store (" + QuorvEngine::FileSystem::ErrorText(error) +
                                          "); the device's identity is left as it is");
        s_identityWaitSaid = true;
        return false;
    }
    // Also set when there was no file to copy, so later connects in this run skip the check.
    s_intactHalfKept = true;
    if (!kept.empty())
        CommonTools::Output::ErrorMsg("OLSManager: half of the device's identity was damaged and is set aside as \"" + damaged +
                                      "\"; its intact other half is kept as \"" + kept + "\" before a new identity is written");
    return true;
}

std::string OLSManager::ReadCredential(std::string_view key)
{
    // A plain copy wins over a protected one and overwrites it below; the protected store is read
    // only when the plain one lacks the key.
    if (!PlayerPrefs::HasKey(key))
        return ProtectedPrefs::GetString(key);
    const std::string value = PlayerPrefs::GetString(key);
    // A failed protected write keeps the plain copy: the credential is never lost on the way over.
    if (ProtectedPrefs::SetString(key, value))
    {
        PlayerPrefs::DeleteKey(key);
        PlayerPrefs::Save();
    }
    return value;
}

void OLSManager::RequestSid_CB(const Kelvane::ResponseContextPtr&)
{
    // The response is not read: both halves are taken from the installed account. Having no
    // account, or one of another kind, ends the step before anything is stored.
    const auto account = std::dynamic_pointer_cast<Kelvane::SidAccount>(Kelvane::AuthenticationManager::Instance().PlayerAccount());
    if (!account)
        return;
    const std::string accessKey = account->GetAccessKey();
    const std::string uid = account->GetUID();
    // A failed write is reported by the store, which still holds the key for this run.
    ProtectedPrefs::SetString(c_accessKeyID, accessKey);
    // Both halves are handed to their stores before the sign-in starts, so the pair does not
    // depend on how that sign-in ends.
    PlayerPrefs::SetString(c_uidID, uid);
    PlayerPrefs::Save();
    account->AuthenticateWithUserInfo(uid, accessKey);
}

void OLSManager::HandleConnectionStateChanged(NetworkManager::NetworkState state)
{
    // Only Online leads to a reconnect; OnlineMobileCarrier returns here just as Offline does. The
    // second test protects a working account, since ConnectAccount would replace it.
    if (state != NetworkManager::NetworkState::Online || IsFullyConnected())
        return;
    CommonTools::Output::Msg("OLSManager.HandleConnectionStateChanged() - attempting to (re)connect account");
    ReInitialize();
}

void OLSManager::HandleSignInStateChanged(NetworkManager::NetworkState state)
{
    // When the network event has already led to a full connection, a sign-in report of Online
    // changes nothing.
    if (state != NetworkManager::NetworkState::Online || IsFullyConnected())
        return;
    CommonTools::Output::Msg("OLSManager.HandleSignInStateChanged() - attempting to (re)connect account");
    ReInitialize();
}

void OLSManager::Update()
{
    CallRecorder::Record("OLSManager.Update");
    if (m_runningQueries.empty())
        return;
    // Ages on the engine's real clock: a change of the wall clock neither ends a query nor keeps one.
    const double now = QuorvEngine::Time::RealTime();
    // Runs backwards because erasing entry i shifts only entries already visited. A callback may
    // call ServerOnline, which appends at the end: i stays valid, and the copied pointer keeps the
    // query alive if the vector moves its storage.
    for (size_t i = m_runningQueries.size(); i-- > 0;)
    {
        const std::shared_ptr<OnlineQuery> query = m_runningQueries[i];
        const std::shared_ptr<Kelvane::SvcOp> op = query->op.lock();
        // A completed or vanished operation skips the timeout and is just removed; an answer
        // reaches the caller through the operation's own callback.
        if (op && !op->IsCompleted())
        {
            // A query started at 100.0 is kept at 120.0, as exactly 20 seconds still passes, and
            // is answered with status 0 at 120.1.
            if (now - query->startTime <= c_queryTimeout)
                continue;
            // The operation is not cancelled. Its callback holds the query, so a late success can
            // still be passed on after the entry is erased.
            query->CallCallback(NoAnswer());
        }
        m_runningQueries.erase(m_runningQueries.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void OLSManager::UpdateCallbacks()
{
    CallRecorder::Record("OLSManager.UpdateCallbacks");
    // A reconnection leaves the flag set, so a replacement account does not create the profile
    // again.
    if (IsSignedIn() && !m_playerAccountInitialized)
    {
        m_playerAccountInitialized = true;
        AnalyticFunctions::InitPlayer();
    }
    try
    {
        // Callbacks run inside this step, so an exception that escapes it is logged and the frame
        // goes on. A sign-in completed here is reported below in the same frame, but its player
        // profile is created in the next.
        Kelvane::ZereroRuror::Instance().Update();
    }
    catch (const std::exception& failure)
    {
        LogFailure("OLSManager.UpdateCallbacks error: ", failure);
    }
    ReportSignIn();
}

void OLSManager::ReportSignIn()
{
    const auto& current = Kelvane::AuthenticationManager::Instance().PlayerAccount();
    // Compares objects, not uids: each account that ConnectAccount installs gets its own report.
    // The weak pointer does not keep a replaced account alive, and once expired it gives null,
    // which never equals the current account.
    if (!current || s_reportedAccount.lock() == current)
        return;
    if (current->IsSignedIn())
    {
        s_reportedAccount = current;
        CommonTools::Output::Msg("OLSManager: the device is signed in to the online services");
        return;
    }
    // A refused sign-in leaves the account waiting with its ticket dropped; only a reconnection retries.
    const auto* device = dynamic_cast<const Kelvane::SidAccount*>(current.get());
    // While one of these conditions fails nothing is recorded, and the next frame looks again.
    if (device != nullptr && device->State() == Kelvane::SidAccount::SidState::SID_STATE_HAS_SID && current->IsAuthenticating() &&
        !current->IsOSAuthenticating() && !Kelvane::AuthenticationManager::Instance().HasAuthData())
    {
        // Marks the account as reported, so a later success of this same object is not logged.
        s_reportedAccount = current;
        CommonTools::Output::ErrorMsg("OLSManager: the online services refused the device's sign-in; it is tried again at the next "
                                      "reconnection");
    }
}

void OLSManager::ServerOnline(const Kelvane::ResponseCallback& callback)
{
    if (Kelvane::ZereroRuror::Instance().IsInitialized() && IsSignedIn())
    {
        auto query = std::make_shared<OnlineQuery>();
        auto op = std::make_shared<Kelvane::SvcOp>(std::string(Kelvane::ZereroRuror::PING_PATH),
                                                   [query](const Kelvane::ResponseContextPtr& response) { query->CallCallback(response); });
        query->op = op;
        query->callback = callback;
        query->startTime = QuorvEngine::Time::RealTime();
        m_runningQueries.push_back(query);
        // The query is filled in and listed before this call, as an answer given from inside it
        // would already need the callback.
        op->Execute();
        return;
    }
    // The reconnection installs a new account, which is not signed in yet.
    ReInitialize();
    // The caller hears status 0 within this same call; the ping is not held back until the
    // reconnection succeeds.
    if (callback)
        callback(NoAnswer());
}

bool OLSManager::ProcessServerOnlineResponse(const Kelvane::ResponseContextPtr& response) { return IsSuccess(response); }

void OLSManager::SubmitEmail(std::string_view email, const Kelvane::ResponseCallback& callback)
{
    try
    {
        // The callback is handed on as it is. If this call throws, the failure is logged and this
        // method does not call the callback itself.
        Kelvane::TyrmAccount::SubmitEmail(email, callback);
    }
    catch (const std::exception& failure)
    {
        LogFailure("OLSManager.SubmitEmail error: ", failure);
    }
}

void OLSManager::HXLogIn(std::string_view email, std::string_view password, const Kelvane::ResponseCallback& callback)
{
    try
    {
        Kelvane::TyrmAccount::LoginUserWithEmail(email, password, callback);
    }
    catch (const std::exception& failure)
    {
        LogFailure("OLSManager.HXLogIn error: ", failure);
    }
}

void OLSManager::CheckLinkStatus()
{
    CallRecorder::Record("OLSManager.CheckLinkStatus");
    if (!OmbrelUserManager::HasValidUser())
        return;
    // This only starts a sign-in, so the check below may begin before the device is signed in;
    // CheckTyrmState does that waiting itself.
    if (!IsSignedIn())
        ConnectAccount();
    // Every save while unlinked starts one more check; several may run at once.
    if (!m_halvardAccountLinked)
        StartOnGameMaster(CheckTyrmState(1));
}

QuorvEngine::Routine OLSManager::CheckTyrmState(int32_t count)
{
    // All running checks share this flag: a new one clears it for the others too, and one answer
    // can end several.
    s_TyrmStateCBReceived = false;
    int32_t attempt = 0;
    for (;;)
    {
        // The count is of repeats: 1 allows attempts 0 and 1, so two requests, and 4 allows five.
        // With up to 30 seconds of waiting before and 30 after each request, a count of 1 can take
        // about two minutes.
        if (m_halvardAccountLinked || attempt > count)
        {
            co_await QuorvEngine::NextFrame{};
            co_return;
        }
        // Asked before the client has started, the request is cancelled at once and that answer ends the
        // check, so a run that signs in with a stored identity never asked: within the attempt's wait, the
        // request waits for the client and the device's sign-in.
        if (!ReadyToAsk())
        {
            const float since = QuorvEngine::Time::time();
            co_await QuorvEngine::WaitUntil{[since] { return ReadyToAsk() || QuorvEngine::Time::time() - since >= c_linkAnswerWait; }};
            // The link may have been made during the wait, and the top of the loop then ends the
            // routine. A wait that merely ran out does not skip the attempt: the request goes out
            // and counts.
            if (m_halvardAccountLinked)
                continue;
        }
        // A ping cannot set the link; only a link answer does. A failed ping clears the flag, so
        // the next check asks for the link again.
        if (m_lastOnlinePing)
        {
            auto op = std::make_shared<Kelvane::SvcOp>(std::string(Kelvane::ZereroRuror::PING_PATH),
                                                       [](const Kelvane::ResponseContextPtr& answer) { SetTyrmLinkStatus(answer, true); });
            op->Execute();
        }
        else
        {
            Kelvane::TyrmAccount::LinkUser(PlayerUid(), [](const Kelvane::ResponseContextPtr& answer) { SetTyrmLinkStatus(answer, false); });
        }
        // Runs its full length even when the answer comes at once; the flag is looked at only
        // afterwards.
        co_await QuorvEngine::WaitForSeconds{c_linkAnswerWait};
        // Any answer counts, to this routine's request or to another's.
        if (s_TyrmStateCBReceived)
            co_return;
        ++attempt;
    }
}

void OLSManager::SetTyrmLinkStatus(const Kelvane::ResponseContextPtr& context, bool osPing)
{
    if (osPing)
    {
        const bool ok = IsSuccess(context);
        // Only a change from unreachable to reachable starts a check, so the old value has to be
        // compared before it is replaced below.
        if (ok && !m_lastOnlinePing)
            CheckLinkStatus();
        m_lastOnlinePing = ok;
    }
    else
    {
        Kelvane::TyrmAccount::TyrmData data;
        const bool linked = Kelvane::TyrmAccount::ProcessLinkUserResult(context, data).state == Kelvane::TyrmAccount::TyrmState::TYRM_OK;
        // A refused link says nothing about reachability and leaves the flag alone; in this method
        // only a failed ping clears it.
        if (linked)
            m_lastOnlinePing = true;
        // The newest link answer decides, so a failed one also withdraws a link made earlier.
        m_halvardAccountLinked = linked;
        AnalyticFunctions::LogHalvardAccountLinked(linked);
    }
    s_TyrmStateCBReceived = true;
}

void OLSManager::UpdateTyrmStatusForUserChange(bool accountStatusOnly, bool forceLink)
{
    if (accountStatusOnly)
    {
        // This mode sends a single request without retries and keeps an existing link.
        if (!m_halvardAccountLinked)
            Kelvane::TyrmAccount::LinkUser(PlayerUid(), [](const Kelvane::ResponseContextPtr& answer) { SetTyrmLinkStatus(answer, false); });
        return;
    }
    // Cleared before the check starts, because CheckTyrmState ends without asking while this is
    // true.
    m_halvardAccountLinked = false;
    // Makes the first attempt a link request; with the flag left on it would be a ping, which
    // cannot link the new user.
    if (forceLink)
        m_lastOnlinePing = false;
    if (OmbrelUserManager::HasValidUser())
        StartOnGameMaster(CheckTyrmState(4));
}

void OLSManager::OnInitSuccess(const Kelvane::ResponseContextPtr& response)
{
    if (response)
        CommonTools::Output::Msg("OLS INIT: " + std::to_string(response->StatusCode));
    // Initialize calls the client before it installs the account, so a success reported from
    // inside that first call ends here if no account is there yet.
    if (!Kelvane::ZereroRuror::Instance().IsInitialized() || !Kelvane::AuthenticationManager::Instance().PlayerAccount())
        return;
    const std::string token = ReadCredential(c_longTermTokenID);
    if (!token.empty())
    {
        // Held in a static, so the object outlives this callback while its login is under way.
        m_tyrmAccount = std::make_shared<Kelvane::TyrmAccount>();
        m_tyrmAccount->LoginUserWithLongTermToken(token, &OLSManager::CB_TyrmLoginInit);
    }
    BrimorOmbrelytics::GetScrollText(m_forceInfocast);
    m_forceInfocast = false;
}

void OLSManager::OnInitError(const Kelvane::ResponseContextPtr& response)
{
    // Only logs. No retry is scheduled here; a later connect goes through StartSuite, which tries
    // again if the client is still not initialised.
    if (response)
        CommonTools::Output::Msg(std::to_string(response->StatusCode));
}

QuorvEngine::Routine OLSManager::CR_ReAuthUser(int32_t times)
{
    // Zero or a negative count does nothing. With 3, the attempts come at least 1.5 seconds apart
    // and the routine lasts 4.5 seconds or more unless a sign-in ends it.
    while (times > 0)
    {
        co_await ReAuthWait;
        --times;
        CommonTools::Output::Msg("OLS New auth attempt");
        if (const auto account = Kelvane::AuthenticationManager::Instance().PlayerAccount())
            account->Authenticate();
        co_await QuorvEngine::NextFrame{};
        // Looked at one frame after the request. A sign-in that takes longer is noticed only after
        // the next attempt has been sent.
        if (IsSignedIn())
        {
            CommonTools::Output::Msg("OLS User successfully authed on delay");
            co_return;
        }
    }
}

void OLSManager::ResetForTests()
{
    // The client is reset first because it keeps a pointer to the configuration freed below.
    Kelvane::ZereroRuror::ResetForTests();
    m_halvardAccountLinked = false;
    m_lastOnlinePing = false;
    m_playerAccountInitialized = false;
    m_serviceConfig.reset();
    m_forceInfocast = true;
    m_tyrmAccount.reset();
    m_runningQueries.clear();
    s_TyrmStateCBReceived = false;
    s_reportedAccount.reset();
    s_identityWaitSaid = false;
    s_intactHalfKept = false;
}
