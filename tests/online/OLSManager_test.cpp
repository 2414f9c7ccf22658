#include "online/OLSManager.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/net/FakeTransport.h"
#include "engine/net/WebRequestPoller.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/ProtectedPrefs.h"
#include "foundation/util/CallRecorder.h"
#include "online/client/AuthenticationManager.h"
#include "online/client/HttpManager.h"
#include "online/client/IPlayerAccount.h"
#include "online/client/ZereroRuror.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/online/client/OnlineTestSupport.h"
#include "support/AllocationCounter.h"

using namespace QuorvEngine;
using Kelvane::ResponseContextPtr;

namespace {

constexpr const char* c_accessKey = "local-access-key";
constexpr const char* c_uid = "local-device-0001";

// The game master started against a fake transport, with the service at a loopback address, a
// persistent folder and a protected-store key of its own.
class OLSManagerTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        Application::SetPersistentDataPath(m_folder + "/persistent");
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        m_key = m_folder + "/online.key";
        std::ofstream(m_key, std::ios::binary) << std::string(32, 'k');
        ::chmod(m_key.c_str(), 0600);
        ASSERT_TRUE(ProtectedPrefs::UseKeyFile(m_key));
        ASSERT_TRUE(HalvardGameConfig::ApplyCommandLine({"brimor", "--online-server", "http://127.0.0.1:9"}).empty());
        auto transport = std::make_unique<FakeTransport>();
        m_fake = transport.get();
        WebRequestPoller::SetTransport(std::move(transport));
    }
    void TearDown() override
    {
        GameMasterFixture::TearDown();
        WebRequestPoller::SetTransport(nullptr);
        HalvardGameConfig::ResetSettings();
    }

    // Boots the game master; its start step starts the online services, which the fake answers.
    void Launch()
    {
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        Frames(1);
        m_fake->Respond("*/mobile/os_GetServiceInfo", 200, OnlineTest::FixtureBody("os_GetServiceInfo.json"));
        for (int i = 0; i < 10 && !Kelvane::ZereroRuror::Instance().IsInitialized(); ++i)
            Frames(1);
        ASSERT_TRUE(Kelvane::ZereroRuror::Instance().IsInitialized());
    }
    // Launches with a stored identity and lets the device account sign in with it.
    void LaunchSignedIn()
    {
        PlayerPrefs::SetString("s_UID", c_uid);
        ASSERT_TRUE(PlayerPrefs::Save());
        ASSERT_TRUE(ProtectedPrefs::SetString("s_accessKey", c_accessKey));
        Launch();
        AnswerAuthentication();
        // The start-up's own link checks would send on their own schedule; the cases start theirs.
        m_master->StopAllCoroutines();
    }
    void AnswerAuthentication()
    {
        m_fake->Respond("*/mobile/os_Authenticate*", 200, OnlineTest::FixtureBody("os_Authenticate.json"),
                        {{"OS-AuthResponse", "local-session-token"}});
        for (int i = 0; i < 10 && !SignedIn(); ++i)
            Frames(1);
        ASSERT_TRUE(SignedIn());
    }
    // A later launch over the same persistent folder, with the protected store's key, with a key file
    // the store refuses (the right bytes, but open to others),
    // with another key file (one the store was not written under), or with none.
    enum class Key { kGood, kRefused, kOther, kNone };
    // Two of the main menu's pings, each a reconnection; a new identity, if one is asked for, is given.
    void PingTwiceGivingANewIdentityIfAsked()
    {
        OLSManager::ServerOnline([](const ResponseContextPtr&) {});
        Frames(1);
        m_fake->Respond("*/mobile/os_GenerateSID", 200, R"({"d":{"mid":"local-device-0002","accessKey":"another-access-key"}})");
        Frames(2);
        OLSManager::ServerOnline([](const ResponseContextPtr&) {});
        Frames(2);
    }

    void Relaunch(Key key = Key::kGood)
    {
        DestroyImmediate(m_master->entity());
        Frames(1);
        OLSManager::ResetForTests();
        PlayerPrefs::Reset();
        if (key == Key::kNone)
            ProtectedPrefs::Reset();
        else if (key == Key::kRefused)
        {
            const std::string open = m_folder + "/open.key";
            std::ofstream(open, std::ios::binary) << std::string(32, 'k');
            ::chmod(open.c_str(), 0644);
            ASSERT_FALSE(ProtectedPrefs::UseKeyFile(open));
        }
        else if (key == Key::kOther)
        {
            const std::string other = m_folder + "/other.key";
            std::ofstream(other, std::ios::binary) << std::string(32, 'o');
            ::chmod(other.c_str(), 0600);
            ASSERT_TRUE(ProtectedPrefs::UseKeyFile(other));
        }
        else
            ASSERT_TRUE(ProtectedPrefs::UseKeyFile(m_key));
        Launch();
    }

    static bool SignedIn()
    {
        const auto& account = Kelvane::AuthenticationManager::Instance().PlayerAccount();
        return account && account->IsSignedIn();
    }
    // The operations sent from the index on, by name.
    std::vector<std::string> Sent(size_t from = 0) const
    {
        std::vector<std::string> names;
        const auto& started = m_fake->started();
        for (size_t i = from; i < started.size(); ++i)
        {
            const std::string& url = started[i]->url();
            const size_t at = url.find("/mobile/");
            names.push_back(url.substr(at + 8, url.find('?') == std::string::npos ? std::string::npos : url.find('?') - at - 8));
        }
        return names;
    }
    // The address of the last request of that operation (the ticker request may come after it).
    std::string LastUrl(const std::string& name) const
    {
        const auto& started = m_fake->started();
        for (auto it = started.rbegin(); it != started.rend(); ++it)
            if ((*it)->url().find("/mobile/" + name) != std::string::npos)
                return (*it)->url();
        return {};
    }
    size_t CountSent(const std::string& name, size_t from = 0) const
    {
        const auto names = Sent(from);
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }
    std::string AllPersistentBytes() const
    {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder + "/persistent"))
            if (entry.is_regular_file())
            {
                std::string text;
                FileSystem::ReadAllText(entry.path().string(), text);
                all += text;
            }
        return all;
    }

    std::string m_key;
    FakeTransport* m_fake = nullptr;
    GameMaster* m_master = nullptr;
};

}  // namespace

TEST_F(OLSManagerTest, FirstLaunchAsksForTheIdentityAtTheFirstConnectAndTheNextLaunchSignsInWithIt)
{
    Launch();
    EXPECT_TRUE(m_output.HasMsg("OLS INIT: 200")) << m_output.Dump();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"os_GetServiceInfo", "GetTodaysInfocast"}))
        << "the account refused to ask before the start-up; the started client asks for the ticker";
    // One from the user's set-up, with no ticker text cached, and one from the first connect.
    EXPECT_EQ(m_calls.Count("BrimorOmbrelytics.GetScrollText forced"), 2u);

    // The main menu's ping: not signed in, so status 0 at once and a reconnection.
    std::vector<uint32_t> answers;
    OLSManager::ServerOnline([&](const ResponseContextPtr& r) { answers.push_back(r->StatusCode); });
    EXPECT_EQ(answers, (std::vector<uint32_t>{0}));
    Frames(1);
    EXPECT_EQ(CountSent("os_GenerateSID"), 1u);
    m_fake->Respond("*/mobile/os_GenerateSID", 200, OnlineTest::FixtureBody("os_GenerateSID.json"));
    Frames(2);
    // The uid is in the plain store's file at once; the access key only in the protected file.
    std::string prefs;
    ASSERT_TRUE(FileSystem::ReadAllText(PlayerPrefs::FilePath(), prefs));
    EXPECT_NE(prefs.find(c_uid), std::string::npos);
    EXPECT_EQ(prefs.find(c_accessKey), std::string::npos);
    EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey"), c_accessKey);
    EXPECT_EQ(CountSent("os_Authenticate"), 1u);
    AnswerAuthentication();
    Frames(3);
    EXPECT_EQ(m_calls.Count("AnalyticFunctions.InitPlayer"), 1u);
    EXPECT_EQ(AllPersistentBytes().find(c_accessKey), std::string::npos) << "no file holds the key in the clear";
    for (const auto& message : m_output.Messages())
        EXPECT_EQ(message.text.find(c_accessKey), std::string::npos) << message.text;

    const size_t before = m_fake->started().size();
    Relaunch();
    AnswerAuthentication();
    EXPECT_EQ(CountSent("os_GenerateSID", before), 0u);
    EXPECT_EQ(CountSent("os_Authenticate", before), 1u);
    EXPECT_NE(LastUrl("os_Authenticate").find("s_uid=local-device-0001"), std::string::npos) << LastUrl("os_Authenticate");
}

// A launch with a stored identity starts the user's link check before the client has started: the
// check asks the member service once the device is signed in, and the sign-in's outcome is one line.
TEST_F(OLSManagerTest, ALaunchWithAStoredIdentityAsksTheMemberLinkOnceSignedIn)
{
    PlayerPrefs::SetString("s_UID", c_uid);
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(ProtectedPrefs::SetString("s_accessKey", c_accessKey));
    Launch();
    EXPECT_EQ(CountSent("Tyrm_Login"), 0u) << "not before the sign-in";
    AnswerAuthentication();
    Frames(2);
    EXPECT_EQ(CountSent("Tyrm_Login"), 1u) << m_output.Dump();
    EXPECT_NE(LastUrl("Tyrm_Login").find("s_value=local-device-0001"), std::string::npos) << LastUrl("Tyrm_Login");
    size_t said = 0;
    for (const auto& message : m_output.Messages())
        said += message.text == "OLSManager: the device is signed in to the online services" ? 1 : 0;
    EXPECT_EQ(said, 1u);

    // A refused sign-in is said once too.
    OLSManager::ConnectAccount();
    m_fake->Respond("*/mobile/os_Authenticate*", 403, R"({"s_ErrorsCodes":"502","s_ErrorsMessages":"Invalid ticket"})");
    Frames(3);
    const auto errors = m_output.Errors();
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& text) { return text.find("refused the device's sign-in") != std::string::npos; }),
              1) << m_output.Dump();
}

TEST_F(OLSManagerTest, PingsReconnectionAndTheLinkCheck)
{
    LaunchSignedIn();
    struct Case
    {
        const char* what;
        std::function<void()> run;
    };
    auto ping = [](std::vector<uint32_t>& answers) {
        OLSManager::ServerOnline([&answers](const ResponseContextPtr& r) { answers.push_back(r->StatusCode); });
    };
    const Case cases[] = {
        {"a ping unanswered for exactly 20 s is not yet timed out; then status 0, and a late 200 is passed on",
         [&] {
             std::vector<uint32_t> answers;
             ping(answers);
             Frames(20, 1.0f);
             EXPECT_TRUE(answers.empty());
             Frames(1, 1.0f);
             EXPECT_EQ(answers, (std::vector<uint32_t>{0}));
             EXPECT_TRUE(OLSManager::m_runningQueries.empty());
             m_fake->Respond("*/mobile/os_Ping", 200, OnlineTest::FixtureBody("os_Ping.json"));
             Frames(1);
             EXPECT_EQ(answers, (std::vector<uint32_t>{0, 200}));
             EXPECT_TRUE(OLSManager::ProcessServerOnlineResponse(nullptr) == false);
         }},
        {"a late failure after the time-out is dropped",
         [&] {
             std::vector<uint32_t> answers;
             ping(answers);
             Frames(21, 1.0f);
             m_fake->Respond("*/mobile/os_Ping", 503, "{}");
             Frames(2);
             EXPECT_EQ(answers, (std::vector<uint32_t>{0}));
         }},
        {"a ping answered in time is passed on once and its query removed",
         [&] {
             std::vector<uint32_t> answers;
             ping(answers);
             m_fake->Respond("*/mobile/os_Ping", 200, OnlineTest::FixtureBody("os_Ping.json"));
             Frames(2);
             EXPECT_EQ(answers, (std::vector<uint32_t>{200}));
             EXPECT_TRUE(OLSManager::m_runningQueries.empty());
         }},
        {"only Online reconnects, and only an account not fully connected",
         [&] {
             const auto account = Kelvane::AuthenticationManager::Instance().PlayerAccount();
             using State = NetworkManager::NetworkState;
             for (State state : {State::OnlineMobileCarrier, State::Offline, State::Unknown, State::None, State::Online})
                 OLSManager::HandleConnectionStateChanged(state);
             EXPECT_EQ(Kelvane::AuthenticationManager::Instance().PlayerAccount(), account) << "fully connected: nothing";
             OLSManager::m_playerAccountInitialized = false;
             for (State state : {State::OnlineMobileCarrier, State::Offline, State::Unknown, State::None})
                 OLSManager::HandleConnectionStateChanged(state);
             EXPECT_EQ(Kelvane::AuthenticationManager::Instance().PlayerAccount(), account);
             OLSManager::HandleConnectionStateChanged(State::Online);
             EXPECT_NE(Kelvane::AuthenticationManager::Instance().PlayerAccount(), account);
             EXPECT_TRUE(m_output.HasMsg("OLSManager.HandleConnectionStateChanged() - attempting to (re)connect account"));
             AnswerAuthentication();
             Frames(1);
         }},
        {"a link check with count 4 and no answer sends five requests 30 s apart",
         [&] {
             // Requests that never end, so that no failure counts as an answer.
             Kelvane::HttpManager::s_requestTimeoutSeconds = 1000;
             const size_t before = m_fake->started().size();
             m_master->StartCoroutine(OLSManager::CheckTyrmState(4));
             std::vector<size_t> sentAt;
             for (int second = 0; second <= 200; ++second)
             {
                 if (CountSent("Tyrm_Login", before) > sentAt.size())
                     sentAt.push_back(static_cast<size_t>(second));
                 Frames(1, 1.0f);
             }
             ASSERT_EQ(sentAt.size(), 5u);
             for (size_t i = 1; i < sentAt.size(); ++i)
                 EXPECT_EQ(sentAt[i] - sentAt[i - 1], 30u);
             EXPECT_NE(m_fake->started().back()->url().find("s_type=UID&s_value=local-device-0001"), std::string::npos);
             for (size_t i = m_fake->pending().size(); i > 0; --i)
                 m_fake->Fail("*", "dropped");
             Frames(1);
             Kelvane::HttpManager::s_requestTimeoutSeconds = 30;
         }},
        {"two saves while unlinked start two checks; both stop after the first wait an answer came in",
         [&] {
             const size_t before = m_fake->started().size();
             const size_t unlinkedBefore = m_calls.Count("AnalyticFunctions.LogHalvardAccountLinked false");
             OLSManager::CheckLinkStatus();
             OLSManager::CheckLinkStatus();
             Frames(1);
             EXPECT_EQ(CountSent("Tyrm_Login", before), 2u);
             // An unconfirmed member leaves the device unlinked.
             m_fake->Respond("*/mobile/Tyrm_Login*", 200,
                             R"({"d":{"Tyrm_Login":{"tyrmID":"T-2","email":"moss@example.org","longTermToken":"x","confirmed":false}}})");
             Frames(2);
             EXPECT_FALSE(OLSManager::GetTyrmLinkStatus());
             EXPECT_EQ(m_calls.Count("AnalyticFunctions.LogHalvardAccountLinked false"), unlinkedBefore + 1);
             Frames(100, 1.0f);
             EXPECT_EQ(CountSent("Tyrm_Login", before), 2u) << "no second attempt from either check";
         }},
        {"a confirmed member links the device; while linked no check sends anything",
         [&] {
             const size_t before = m_fake->started().size();
             OLSManager::CheckLinkStatus();
             m_fake->Respond("*/mobile/Tyrm_Login*", 200,
                             R"({"d":{"Tyrm_Login":{"tyrmID":"T-1","email":"wren@example.org","longTermToken":"x","confirmed":true}}})");
             Frames(2);
             EXPECT_TRUE(OLSManager::GetTyrmLinkStatus());
             EXPECT_TRUE(OLSManager::m_lastOnlinePing);
             EXPECT_EQ(m_calls.Count("AnalyticFunctions.LogHalvardAccountLinked true"), 1u);
             OLSManager::CheckLinkStatus();
             OLSManager::UpdateTyrmStatusForUserChange(true, false);
             Frames(40, 1.0f);
             EXPECT_EQ(CountSent("Tyrm_Login", before), 1u);
             // A user change unlinks, forgets the last ping and starts a 4-count check, which asks again.
             OLSManager::UpdateTyrmStatusForUserChange(false, true);
             EXPECT_FALSE(OLSManager::GetTyrmLinkStatus());
             EXPECT_FALSE(OLSManager::m_lastOnlinePing);
             Frames(1);
             EXPECT_EQ(CountSent("Tyrm_Login", before), 2u);
             m_master->StopAllCoroutines();
             m_fake->Fail("*/mobile/Tyrm_Login*", "dropped");
             Frames(1);
         }},
        {"after a reachable answer the check pings instead of asking",
         [&] {
             OLSManager::m_lastOnlinePing = true;
             const size_t before = m_fake->started().size();
             m_master->StartCoroutine(OLSManager::CheckTyrmState(1));
             Frames(1);
             EXPECT_EQ(Sent(before), (std::vector<std::string>{"os_Ping"}));
             m_fake->Respond("*/mobile/os_Ping", 503, "{}");
             Frames(2);
             EXPECT_FALSE(OLSManager::m_lastOnlinePing) << "a failed ping means the service was not reachable";
             m_master->StopAllCoroutines();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.run();
    }
}

TEST_F(OLSManagerTest, OneTokenLoginPerStartUpAndTheTickerForcedOnlyAtTheFirst)
{
    // An earlier version left the token in the plain store: it moves to the protected store on first
    // read, and leaves the plain one only once written there.
    PlayerPrefs::SetString("LONG_TERM_TOKEN_MOBILE", "ltt-wren-1001");
    ASSERT_TRUE(PlayerPrefs::Save());
    Launch();
    EXPECT_EQ(CountSent("Tyrm_Login"), 1u);
    EXPECT_NE(LastUrl("Tyrm_Login").find("s_type=LongTermToken"), std::string::npos);
    EXPECT_FALSE(PlayerPrefs::HasKey("LONG_TERM_TOKEN_MOBILE"));
    EXPECT_EQ(ProtectedPrefs::GetString("LONG_TERM_TOKEN_MOBILE"), "ltt-wren-1001");
    std::string prefs;
    ASSERT_TRUE(FileSystem::ReadAllText(PlayerPrefs::FilePath(), prefs));
    EXPECT_EQ(prefs.find("ltt-wren"), std::string::npos);

    // A second start-up of the client in the same run.
    Kelvane::ZereroRuror::Instance().UnInitialize();
    OLSManager::ReInitialize();
    m_fake->Respond("*/mobile/os_GetServiceInfo", 200, OnlineTest::FixtureBody("os_GetServiceInfo.json"));
    Frames(3);
    ASSERT_TRUE(Kelvane::ZereroRuror::Instance().IsInitialized());
    EXPECT_EQ(CountSent("Tyrm_Login"), 2u);
    // The user's set-up asks first, with no ticker text cached; then the first connect.
    EXPECT_EQ(m_calls.Only({"BrimorOmbrelytics.GetScrollText forced", "BrimorOmbrelytics.GetScrollText"}),
              (std::vector<std::string>{"BrimorOmbrelytics.GetScrollText forced", "BrimorOmbrelytics.GetScrollText forced",
                                        "BrimorOmbrelytics.GetScrollText"}));

    // Without a protected store on disk the plain copy stays where it is: nothing is lost.
    ProtectedPrefs::Reset();
    PlayerPrefs::SetString("s_accessKey", "old-key");
    EXPECT_EQ(OLSManager::ReadCredential("s_accessKey"), "old-key");
    EXPECT_TRUE(PlayerPrefs::HasKey("s_accessKey"));
}

TEST_F(OLSManagerTest, AnIdleUpdateAllocatesNothing)
{
    LaunchSignedIn();
    Frames(2);
    CallRecorder::Install(nullptr);  // the call log records by appending
    BrimorTest::AllocationCounter counter;
    for (int i = 0; i < 10; ++i)
        OLSManager::Update();
    EXPECT_EQ(counter.count(), 0);
}

TEST_F(OLSManagerTest, ReAuthenticationTriesEveryOneAndAHalfSecondsUntilSignedIn)
{
    LaunchSignedIn();
    OLSManager::ConnectAccount();  // a new device account, not signed in yet
    auto attempts = [this] {
        const auto infos = m_output.Infos();
        return std::count(infos.begin(), infos.end(), "OLS New auth attempt");
    };
    m_master->StartCoroutine(OLSManager::CR_ReAuthUser(3));
    Frames(1, 1.0f);
    EXPECT_EQ(attempts(), 0);
    Frames(1, 1.0f);
    EXPECT_EQ(attempts(), 1);
    AnswerAuthentication();
    Frames(5, 1.0f);
    EXPECT_TRUE(m_output.HasMsg("OLS User successfully authed on delay"));
    EXPECT_EQ(attempts(), 1) << "no attempt after the account is signed in";
}

TEST_F(OLSManagerTest, AProtectedStoreThatDoesNotOpenIsNamedInTheGameLogWhenANewIdentityIsMade)
{
    // No store yet: a first launch is no loss and says nothing of one.
    Launch();
    OLSManager::ServerOnline([](const ResponseContextPtr&) {});
    Frames(1);
    EXPECT_FALSE(m_output.HasError("the stored device sign-in could not be read")) << m_output.Dump();

    PlayerPrefs::SetString("s_UID", c_uid);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Damaged, not in the store's form (one that is may be another key's, and waits for it).
    ASSERT_TRUE(FileSystem::WriteAllText(ProtectedPrefs::FilePath(), "garbage where the store was"));
    Relaunch();
    OLSManager::ServerOnline([](const ResponseContextPtr&) {});
    Frames(1);
    EXPECT_TRUE(m_output.HasError("the stored device sign-in could not be read")) << m_output.Dump();
    EXPECT_GE(CountSent("os_GenerateSID"), 1u);
}

// One half of the identity missing only because its store was there but not read (a refused read, a
// folder, a FIFO or a link to nothing in its place, a refused key file, a key file changed so the store
// does not open, a store on disk and no key) is still the device's:
// no new identity is asked for, nothing of one is written over the store that was read, the game's log
// names the store once, and the next run that reads both signs in with the first identity.
TEST_F(OLSManagerTest, AStoreThatIsThereButNotReadMakesTheSignInWaitAndWritesNothingOfTheIdentity)
{
    const std::string plain = PlayerPrefs::FilePath();
    const std::string protectedStore = ProtectedPrefs::FilePath();
    // The store moved out of the way for the run, something else in its place, and back again.
    enum class Stand { kFolder, kFifo, kLinkToNothing };
    auto replace = [this](const std::string& path, Stand stand) {
        std::filesystem::rename(path, path + ".away");
        if (stand == Stand::kFifo)
            ::mkfifo(path.c_str(), 0600);
        else if (stand == Stand::kLinkToNothing)
            std::filesystem::create_symlink(m_folder + "/unmounted/" + FileSystem::GetFileName(path), path);
        else
            std::filesystem::create_directory(path);
    };
    auto restore = [](const std::string& path) {
        std::filesystem::remove_all(path);
        std::filesystem::rename(path + ".away", path);
    };
    struct Case
    {
        const char* what;
        std::function<void()> plant;
        std::function<void()> lift;
        Key key;
        std::string named;  // what the game's log says of the store
    };
    const std::string plainUnread = "\"" + plain + "\" cannot be read";
    const std::string protectedUnread = "\"" + protectedStore + "\" cannot be read";
    const Case cases[] = {
        {"playerprefs.json refused", [&] { FileSystem::InjectFault(FileSystem::FaultPoint::kOpenForReading, plain, EACCES); },
         [&] { FileSystem::InjectFault(FileSystem::FaultPoint::kOpenForReading, plain, 0); }, Key::kGood, plainUnread},
        {"a folder in place of playerprefs.json", [&] { replace(plain, Stand::kFolder); }, [&] { restore(plain); }, Key::kGood, plainUnread},
        {"a folder in place of protectedprefs.bin", [&] { replace(protectedStore, Stand::kFolder); }, [&] { restore(protectedStore); },
         Key::kGood, protectedUnread},
        {"a FIFO in place of protectedprefs.bin", [&] { replace(protectedStore, Stand::kFifo); }, [&] { restore(protectedStore); }, Key::kGood,
         protectedUnread},
        {"playerprefs.json a link into a folder not mounted", [&] { replace(plain, Stand::kLinkToNothing); }, [&] { restore(plain); },
         Key::kGood, plainUnread},
        {"protectedprefs.bin a link into a folder not mounted", [&] { replace(protectedStore, Stand::kLinkToNothing); },
         [&] { restore(protectedStore); }, Key::kGood, protectedUnread},
        {"the key file changed", [] {}, [] {}, Key::kOther, "\"" + protectedStore + "\" does not open with the key file given"},
        {"the key file refused", [] {}, [] {}, Key::kRefused, "the key file of \"" + protectedStore + "\" was refused"},
        {"no key file for the store on disk", [] {}, [] {}, Key::kNone,
         "\"" + protectedStore + "\" is there but no key file was given to open it"},
    };
    LaunchSignedIn();
    std::vector<uint8_t> sealed;
    std::vector<uint8_t> prefs;
    ASSERT_TRUE(FileSystem::ReadAllBytes(protectedStore, sealed));
    ASSERT_TRUE(FileSystem::ReadAllBytes(plain, prefs));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every case starts from the first identity, whatever an earlier one did.
        ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(protectedStore, sealed, 0600));
        ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(plain, prefs));
        m_output.Clear();
        c.plant();
        const auto standing = [&] {
            return std::make_pair(std::filesystem::symlink_status(plain).type(), std::filesystem::symlink_status(protectedStore).type());
        };
        const auto planted = standing();
        Relaunch(c.key);
        size_t before = m_fake->started().size();
        PingTwiceGivingANewIdentityIfAsked();
        EXPECT_EQ(CountSent("os_GenerateSID", before), 0u) << m_output.Dump();
        EXPECT_FALSE(SignedIn());
        const auto errors = m_output.Errors();
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [&](const std::string& text) {
                                    return text.find("the online sign-in waits because") != std::string::npos &&
                                           text.find(c.named) != std::string::npos;
                                }),
                  1)
            << m_output.Dump();
        EXPECT_FALSE(m_output.HasError("signs in with a new identity")) << m_output.Dump();
        EXPECT_TRUE(standing() == planted) << "what stands in a store's place is not replaced";
        c.lift();

        // Both halves on disk as they were: the sealed store byte for byte (a rewrite takes a new nonce).
        std::vector<uint8_t> now;
        ASSERT_TRUE(FileSystem::ReadAllBytes(protectedStore, now));
        EXPECT_TRUE(now == sealed) << "the protected store was written";
        before = m_fake->started().size();
        Relaunch();
        EXPECT_EQ(PlayerPrefs::GetString("s_UID"), c_uid);
        AnswerAuthentication();
        EXPECT_EQ(CountSent("os_GenerateSID", before), 0u);
        EXPECT_NE(LastUrl("os_Authenticate").find("s_uid=local-device-0001"), std::string::npos) << LastUrl("os_Authenticate");
        for (size_t i = before; i < m_fake->started().size(); ++i)
        {
            const auto& request = m_fake->started()[i];
            if (request->url().find("/mobile/os_Authenticate") != std::string::npos)
            {
                EXPECT_EQ(request->GetRequestHeader("OS-AuthTicketData"), c_accessKey);
            }
        }
        m_master->StopAllCoroutines();
    }
}

// One half of the identity set aside as damaged (garbage, an empty file, one byte past a store) costs
// nothing of the other: before the new identity is written over the half that was read whole, that half
// is kept beside its store, never over an earlier copy, so the old pair can be brought back; where no
// copy can be made, the sign-in waits and both stores stay as they were.
TEST_F(OLSManagerTest, AHalfSetAsideAsDamagedHasTheOtherHalfKeptBeforeANewIdentityIsWritten)
{
    const std::string plain = PlayerPrefs::FilePath();
    const std::string protectedStore = ProtectedPrefs::FilePath();
    const size_t pastAStore = FileSystem::c_maxStoreBytes + 1;
    struct Case
    {
        const char* what;
        bool protectedDamaged;  // else playerprefs.json
        std::string bytes;
        bool namesTaken;  // every name for a copy of the other half is taken
    };
    const Case cases[] = {
        {"protectedprefs.bin garbage", true, "garbage where the store was", false},
        {"protectedprefs.bin empty", true, "", false},
        {"protectedprefs.bin one byte past a store", true, "QPP1" + std::string(pastAStore - 4, 'Q'), false},
        {"playerprefs.json garbage", false, "{ not json", false},
        {"playerprefs.json empty", false, "", false},
        {"playerprefs.json one byte past a store", false, "{}" + std::string(pastAStore - 2, ' '), false},
        {"protectedprefs.bin garbage, every name for the copy taken", true, "garbage where the store was", true},
    };
    LaunchSignedIn();
    std::vector<uint8_t> sealed;
    std::vector<uint8_t> prefs;
    ASSERT_TRUE(FileSystem::ReadAllBytes(protectedStore, sealed));
    ASSERT_TRUE(FileSystem::ReadAllBytes(plain, prefs));
    auto copyName = [](const std::string& store, int nth) {
        return store + ".old-identity" + (nth == 1 ? std::string() : "." + std::to_string(nth));
    };
    int keptOfPlain = 0;
    int keptOfProtected = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(protectedStore, sealed, 0600));
        ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(plain, prefs));
        const std::string& damaged = c.protectedDamaged ? protectedStore : plain;
        const std::string& intact = c.protectedDamaged ? plain : protectedStore;
        const std::vector<uint8_t>& intactBytes = c.protectedDamaged ? prefs : sealed;
        int& kept = c.protectedDamaged ? keptOfPlain : keptOfProtected;
        ASSERT_TRUE(FileSystem::WriteAllText(damaged, c.bytes));
        if (c.namesTaken)
        {
            for (int nth = kept + 1; nth <= 100; ++nth)
                ASSERT_TRUE(FileSystem::WriteAllText(copyName(intact, nth), "a copy of the user's"));
        }
        m_output.Clear();
        Relaunch();
        const size_t before = m_fake->started().size();
        PingTwiceGivingANewIdentityIfAsked();

        std::vector<uint8_t> now;
        if (c.namesTaken)
        {
            EXPECT_EQ(CountSent("os_GenerateSID", before), 0u) << m_output.Dump();
            EXPECT_TRUE(m_output.HasError("the online sign-in waits because \"" + intact + "\"")) << m_output.Dump();
            ASSERT_TRUE(FileSystem::ReadAllBytes(intact, now));
            EXPECT_TRUE(now == intactBytes) << "the intact half is left as it was";
            std::string copy;
            ASSERT_TRUE(FileSystem::ReadAllText(copyName(intact, 100), copy));
            EXPECT_EQ(copy, "a copy of the user's");
        }
        else
        {
            EXPECT_EQ(CountSent("os_GenerateSID", before), 1u) << m_output.Dump();
            ++kept;
            const std::string copy = copyName(intact, kept);
            EXPECT_TRUE(m_output.HasError("its intact other half is kept as \"" + copy + "\"")) << m_output.Dump();
            for (int nth = 1; nth <= kept; ++nth)
            {
                ASSERT_TRUE(FileSystem::ReadAllBytes(copyName(intact, nth), now)) << nth;
                EXPECT_TRUE(now == intactBytes) << "the old half, byte for byte, and no earlier copy replaced: " << nth;
            }
            EXPECT_FALSE(std::filesystem::exists(copyName(intact, kept + 1))) << "one copy a run";
            // The new identity is in both stores.
            Relaunch();
            EXPECT_EQ(PlayerPrefs::GetString("s_UID"), "local-device-0002");
            EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey"), "another-access-key");
        }
        m_master->StopAllCoroutines();
    }
}

// Without any key the credentials are only held for the run: the device still gets an identity and
// signs in, its uid stored as before, and no protected store is written.
TEST_F(OLSManagerTest, WithoutAKeyTheDeviceSignsInWithAnIdentityHeldForTheRun)
{
    ProtectedPrefs::Reset();
    Launch();
    OLSManager::ServerOnline([](const ResponseContextPtr&) {});
    Frames(1);
    m_fake->Respond("*/mobile/os_GenerateSID", 200, OnlineTest::FixtureBody("os_GenerateSID.json"));
    Frames(2);
    AnswerAuthentication();
    std::string prefs;
    ASSERT_TRUE(FileSystem::ReadAllText(PlayerPrefs::FilePath(), prefs));
    EXPECT_NE(prefs.find(c_uid), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(ProtectedPrefs::FilePath()));
    EXPECT_FALSE(m_output.HasError("the online sign-in waits")) << m_output.Dump();
}
