/*
 * Checks the account panel's e-mail pattern on its own, then the panel on a game master whose web
 * requests go to a fake transport. Each panel test calls Launch, which boots, answers the start-up
 * requests, signs in if asked, drops what is still pending and builds the panel last. After that,
 * the tests press the panel's buttons, answer requests by URL pattern, and run frames so the
 * answers are handled. They read the output key, the number of requests sent, the stored token,
 * the captured log and the input block.
 */
#include "frontend/HalvardAccountUI.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/WebRequestPoller.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/ProtectedPrefs.h"
#include "foundation/text/OmbrelLanguage.h"
#include "online/client/OSUtils.h"
#include "online/HalvardGameConfig.h"
#include "support/AllocationCounter.h"
#include "online/OLSManager.h"
#include "online/client/AuthenticationManager.h"
#include "online/client/IPlayerAccount.h"
#include "online/client/ZereroRuror.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/online/client/OnlineTestSupport.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/OmbrelUiInput.h"

using namespace QuorvEngine;

namespace {

TEST(HalvardAccountEmailTest, TheAddressPattern)
{
    struct Case
    {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"wren@harbour.org", true},
        {"wren.moss+tide@quay-side.co.uk", true},
        {"wren@10.0.12.1", true},
        {"w!#$%&'*+-/=?^_`{|}~@harbour.info", true},
        {"wren@harbour.abcde", false},
        {"wren..moss@harbour.org", false},
        {".wren@harbour.org", false},
        {"wren.@harbour.org", false},
        {"wren@harbour", false},
        {"wren@.org", false},
        {"wren@harbour..org", false},
        {"wren@1234.0.0.1", false},
        {"wren@1.2.3", false},
        {"wren@harbour.org1", false},
        {"wren@ha@rbour.org", false},
        {"@harbour.org", false},
        {"wren harbour@harbour.org", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HalvardAccountUI::IsValidEmail(c.text), c.valid) << c.text;
    // A long typed text that would make a backtracking matcher stall is answered in one pass.
    const std::string longText = std::string(200000, 'a') + "@" + std::string(200000, 'b') + "-.";
    EXPECT_FALSE(HalvardAccountUI::IsValidEmail(longText));
}

constexpr const char* c_uid = "local-device-0001";

// The game master started against a fake transport, the device account signed in, and the panel with
// its fields.
class HalvardAccountUITest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        // Placed below m_folder, which AllPersistentBytes walks from the top, so the search for
        // leaked text covers the persistent files.
        Application::SetPersistentDataPath(m_folder + "/persistent");
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        m_key = m_folder + "/online.key";
        // The stream closes at the end of the statement, so all 32 bytes are written before the
        // mode is narrowed to the owner and UseKeyFile is called.
        std::ofstream(m_key, std::ios::binary) << std::string(32, 'k');
        ::chmod(m_key.c_str(), 0600);
        ASSERT_TRUE(ProtectedPrefs::UseKeyFile(m_key));
        ASSERT_TRUE(HalvardGameConfig::ApplyCommandLine({"brimor", "--online-server", "http://127.0.0.1:9"}).empty());
        auto transport = std::make_unique<FakeTransport>();
        // The raw pointer is taken before the move hands ownership to the poller. It is valid only
        // until TearDown sets the transport to null.
        m_fake = transport.get();
        WebRequestPoller::SetTransport(std::move(transport));
        // The sink captures this fixture, so TearDown has to remove it before the fixture is gone.
        Debug::SetSink([this](LogType, std::string_view message) { m_log += std::string(message) + "\n"; });
    }
    void TearDown() override
    {
        Debug::SetSink({});
        // The base teardown runs while the fake transport is still installed, so requests ended or
        // started during it still meet the fake. The transport goes afterwards.
        GameMasterFixture::TearDown();
        WebRequestPoller::SetTransport(nullptr);
        HalvardGameConfig::ResetSettings();
    }

    void Launch(bool signIn)
    {
        if (signIn)
        {
            // The user id and the access key are stored before Boot, so they are already there
            // when the game starts up.
            PlayerPrefs::SetString("s_UID", c_uid);
            ASSERT_TRUE(PlayerPrefs::Save());
            ASSERT_TRUE(ProtectedPrefs::SetString("s_accessKey", "local-access-key"));
        }
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        Frames(1);
        // The frame above gives the request time to start, so that there is something to answer
        // here. The loop below waits up to ten frames for the answer to take effect.
        m_fake->Respond("*/mobile/os_GetServiceInfo", 200, OnlineTest::FixtureBody("os_GetServiceInfo.json"));
        for (int i = 0; i < 10 && !Kelvane::ZereroRuror::Instance().IsInitialized(); ++i)
            Frames(1);
        ASSERT_TRUE(Kelvane::ZereroRuror::Instance().IsInitialized());
        if (signIn)
        {
            m_fake->Respond("*/mobile/os_Authenticate*", 200, OnlineTest::FixtureBody("os_Authenticate.json"),
                            {{"OS-AuthResponse", "local-session-token"}});
            for (int i = 0; i < 10 && !SignedIn(); ++i)
                Frames(1);
            ASSERT_TRUE(SignedIn());
        }
        // Stops the game master's own start-up work, so that it does not add requests to the ones
        // the tests count.
        m_master->StopAllCoroutines();
        // The number of pending requests is read once, before the first failure, so the loop makes
        // that many calls even while the list changes.
        for (size_t i = m_fake->pending().size(); i > 0; --i)
            m_fake->Fail("*", "dropped");
        Frames(1);
        // Comes last, so no request of the panel is among those just dropped.
        MakePanel();
    }
    static bool SignedIn()
    {
        const auto& account = Kelvane::AuthenticationManager::Instance().PlayerAccount();
        // The account may still be null while signing in is under way, and that counts as not
        // signed in.
        return account && account->IsSignedIn();
    }
    void MakePanel()
    {
        // The result is not used. The call comes first so that the sheets are loaded before the
        // two entries are added to them.
        OmbrelLanguage::Get("LOADS_THE_SHEETS");
        OmbrelLanguage::AddEntry("global", HalvardAccountUI::c_registerKey, "Register");
        OmbrelLanguage::AddEntry("global", HalvardAccountUI::c_loginKey, "Log in");
        Entity* node = Entity::Create("Account", m_master->entity()->scene());
        // Left inactive, because Setup is what shows the panel.
        node->SetActive(false);
        m_panel = node->AddComponent<HalvardAccountUI>();
        auto field = [&](const char* name) {
            Entity* child = Entity::Create(name, node->scene());
            child->transform()->SetParent(node->transform(), false);
            return child;
        };
        m_panel->m_emailInput = field("Email")->AddComponent<OmbrelUiInput>();
        m_panel->m_passwordInput = field("Password")->AddComponent<OmbrelUiInput>();
        m_panel->m_passwordInput->inputType = OmbrelUiInput::InputType::Password;
        m_panel->m_passwordLabel = field("PasswordCaption")->AddComponent<OmbrelUiLabel>();
        m_panel->m_outputLabel = field("Output")->AddComponent<OmbrelUiLabel>();
        m_panel->m_loginStateButtonLabel = field("Switch")->AddComponent<OmbrelUiLabel>();
    }
    // Counts started requests, answered or not, whose URL has /mobile/ followed by name. from is
    // an earlier size of the list, so only requests started since then count.
    size_t CountSent(std::string_view name, size_t from = 0) const
    {
        size_t count = 0;
        for (size_t i = from; i < m_fake->started().size(); ++i)
            if (m_fake->started()[i]->url().find(std::string("/mobile/") + std::string(name)) != std::string::npos)
                ++count;
        return count;
    }
    void Type(const char* email, const char* password)
    {
        m_panel->m_emailInput->SetValue(email);
        m_panel->m_passwordInput->SetValue(password);
    }
    // Joins the contents of all regular files below the test folder, so one search tells whether a
    // text lies readable anywhere on disk.
    std::string AllPersistentBytes() const
    {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder))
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
    HalvardAccountUI* m_panel = nullptr;
    std::string m_log;
};

TEST_F(HalvardAccountUITest, OpeningSignedOutAsksNothingAndStartsInTheLogInForm)
{
    Launch(false);
    const size_t before = m_fake->started().size();
    m_panel->Setup();
    EXPECT_TRUE(m_panel->entity()->activeSelf());
    EXPECT_TRUE(m_panel->m_logInState);
    // The button names the form it switches to, so the log-in form shows the register text and the
    // other way round.
    EXPECT_EQ(m_panel->m_loginStateButtonLabel->textKey(), HalvardAccountUI::c_registerKey);
    EXPECT_TRUE(m_panel->m_passwordInput->entity()->activeSelf());
    EXPECT_EQ(CountSent("Tyrm_Login", before), 0u) << "not signed in: no link request";
    m_panel->ToggleMenuState();
    EXPECT_FALSE(m_panel->m_logInState);
    EXPECT_EQ(m_panel->m_loginStateButtonLabel->textKey(), HalvardAccountUI::c_loginKey);
    EXPECT_FALSE(m_panel->m_passwordInput->entity()->activeSelf()) << "the register form has no password";
}

TEST_F(HalvardAccountUITest, SubmissionsAreSpacedBy30SecondsAndMalformedAddressesNeverLeave)
{
    Launch(true);
    const size_t launched = m_fake->started().size();
    m_panel->Setup();
    // Two marks are kept: launched, taken before Setup, catches the link request, while opened,
    // taken after it, leaves that request out of later counts.
    const size_t opened = m_fake->started().size();
    EXPECT_EQ(CountSent("Tyrm_Login", launched), 1u) << "signed in: the link state is asked";
    m_fake->Respond("*/mobile/Tyrm_Login*", 200, R"({"d":{"Tyrm_Login":{"tyrmID":"T-1","confirmed":true}}})");
    Frames(2);
    EXPECT_EQ(m_panel->OutputKey(), HalvardAccountUI::c_emailLinkedKey);

    m_panel->ToggleMenuState();  // register form
    Type("wren@harbour.abcde", "");
    m_panel->AcceptPressed();
    EXPECT_EQ(m_panel->OutputKey(), HalvardAccountUI::c_formatErrorKey);
    // Zero is the value before any submission. Because the refused address did not change it, the
    // corrected one below is sent at once.
    EXPECT_EQ(m_panel->m_timeSinceStartup, 0.0f) << "a refused address counts as no submission";
    Type("wren@10.0.12.1", "");
    m_panel->AcceptPressed();
    EXPECT_EQ(CountSent("Tyrm_SubmitEmail", opened), 1u);
    m_fake->Respond("*/mobile/Tyrm_SubmitEmail*", 200, R"({"d":{"Tyrm_SubmitEmail":{"confirmed":false}}})");
    Frames(2);
    EXPECT_EQ(m_panel->OutputKey(), HalvardAccountUI::c_emailSentKey);

    // 29 * 30 - 2 is 868 frames of 1/30 s; the two left out were run above after the answer. The
    // 60 frames further down add 2 s, which takes the time past the 30 s limit.
    Frames(29 * 30 - 2, 1.0f / 30.0f);
    m_panel->AcceptPressed();
    EXPECT_EQ(CountSent("Tyrm_SubmitEmail", opened), 1u) << "29 s later: ignored";
    Frames(2 * 30, 1.0f / 30.0f);
    m_panel->AcceptPressed();
    EXPECT_EQ(CountSent("Tyrm_SubmitEmail", opened), 2u) << "31 s later: sent";
}

TEST_F(HalvardAccountUITest, TheLogInTokenGoesToTheProtectedStoreOnlyAndAFailureKeepsTheOldOne)
{
    Launch(true);
    ASSERT_TRUE(ProtectedPrefs::SetString(OLSManager::c_longTermTokenID, "old-token"));
    m_panel->Setup();
    // Fails what Setup has just asked, so the panel has to show its general error.
    for (size_t i = m_fake->pending().size(); i > 0; --i)
        m_fake->Fail("*", "dropped");
    Frames(2);
    EXPECT_EQ(m_panel->OutputKey(), HalvardAccountUI::c_errorKey) << "no answer";

    Type("wren@harbour.org", "salt-and-tide-9");
    m_panel->AcceptPressed();
    // The link check started after each answer asks with the device uid; the log-ins go by e-mail.
    m_fake->Respond("*/mobile/Tyrm_Login*s_type=Email*", 503, R"({"s_ErrorsCodes":"419","s_ErrorsMessages":"Incorrect credentials","s_ErrorsDetails":"x"})");
    Frames(2);
    // A 503 reply whose body carries code 419 shows the incorrect-credentials text, not the
    // general error that the dropped request gave.
    EXPECT_EQ(m_panel->OutputKey(), HalvardAccountUI::c_incorrectKey);
    EXPECT_EQ(ProtectedPrefs::GetString(OLSManager::c_longTermTokenID), "old-token");
    EXPECT_TRUE(m_panel->m_checkTyrmStateCoroutine) << "the link check runs on the game master";
    // Kept to compare with the check that the next log-in starts.
    const auto firstCheck = m_panel->m_checkTyrmStateCoroutine;

    // Puts the last submission at least 100 s into the past, well beyond the 30 s spacing, so the
    // next press is sent without running the frames.
    m_panel->m_timeSinceStartup = -100.0f;  // the spacing is covered above
    m_panel->AcceptPressed();
    m_fake->Respond("*/mobile/Tyrm_Login*s_type=Email*", 200,
                    R"({"d":{"Tyrm_Login":{"tyrmID":"T-1","s_longTermToken":"lt-token-7f3a","b_confirmed":true,"confirmed":true}}})");
    Frames(2);
    EXPECT_EQ(m_panel->OutputKey(), HalvardAccountUI::c_loggedInKey);
    EXPECT_EQ(ProtectedPrefs::GetString(OLSManager::c_longTermTokenID), "lt-token-7f3a");
    EXPECT_NE(m_panel->m_checkTyrmStateCoroutine, firstCheck) << "the earlier check is replaced";
    // The token must not also be written to the plain preferences under the same key.
    EXPECT_FALSE(PlayerPrefs::HasKey(OLSManager::c_longTermTokenID));
    Frames(2);
    const std::string disk = AllPersistentBytes();
    EXPECT_EQ(disk.find("lt-token-7f3a"), std::string::npos) << "the protected store is encrypted; no plain copy";
    EXPECT_EQ(disk.find("salt-and-tide-9"), std::string::npos);
    // The log holds every debug message since SetUp, so this covers the whole run and not just the
    // log-in.
    EXPECT_EQ(m_log.find("lt-token-7f3a"), std::string::npos);
    EXPECT_EQ(m_log.find("salt-and-tide-9"), std::string::npos);

    // A log-in answer without the record stores nothing and shows the state's message.
    m_panel->m_timeSinceStartup = -100.0f;
    m_panel->AcceptPressed();
    m_fake->Respond("*/mobile/Tyrm_Login*s_type=Email*", 200, R"({"x":1})");
    Frames(2);
    // Status 200 is not enough: without the Tyrm_Login record the log-in counts as failed, and the
    // token from the last good answer stays.
    EXPECT_EQ(m_panel->OutputKey(), HalvardAccountUI::c_loggedInFailKey);
    EXPECT_EQ(ProtectedPrefs::GetString(OLSManager::c_longTermTokenID), "lt-token-7f3a");

    // Nor does one whose token runs past any the service issues.
    m_panel->m_timeSinceStartup = -100.0f;
    m_panel->AcceptPressed();
    // The token is one byte longer than c_maxServerTextBytes, the shortest length over the limit.
    // The rest of the answer looks like a good one, so only the length can be the reason to refuse
    // it.
    m_fake->Respond("*/mobile/Tyrm_Login*s_type=Email*", 200,
                    R"({"d":{"Tyrm_Login":{"tyrmID":"T-1","s_longTermToken":")" +
                        std::string(Kelvane::OSUtils::c_maxServerTextBytes + 1, 't') + R"(","b_confirmed":true}}})");
    Frames(2);
    EXPECT_EQ(ProtectedPrefs::GetString(OLSManager::c_longTermTokenID), "lt-token-7f3a");
}

TEST_F(HalvardAccountUITest, BackspaceBlocksInputWhileHeldAndLiftsOnlyItsOwnBlock)
{
    Launch(false);
    m_panel->Setup();
    InputManager& input = *m_master->m_inputManager;
    // The scripted key stays down until KeyRelease, so the block can be seen after a frame and
    // must be gone in the frame after the release.
    Input::script().KeyPress(KeyCode::Backspace);
    Frames(1);
    EXPECT_TRUE(input.InputBlocked());
    Input::script().KeyRelease(KeyCode::Backspace);
    Frames(1);
    EXPECT_FALSE(input.InputBlocked());

    // The game master's own frames may allocate; the open panel adds nothing to them.
    auto allocations = [&] {
        // Two frames pass before counting, so that the work of switching the panel on or off is
        // not measured. The count then covers three frames.
        Frames(2);
        BrimorTest::AllocationCounter counter;
        Frames(3);
        return counter.count();
    };
    // The same measurement is taken with the panel open and closed. Comparing the two leaves out
    // what the game master allocates by itself.
    const int64_t open = allocations();
    m_panel->entity()->SetActive(false);
    const int64_t closed = allocations();
    // The panel has to be active again, or the check below would pass merely because its per-frame
    // code is not running.
    m_panel->entity()->SetActive(true);
    EXPECT_LE(open, closed) << "an open account panel allocates nothing per frame";
    input.BlockInput(true);  // another screen's block, say a save's
    Frames(2);
    EXPECT_TRUE(input.InputBlocked()) << "the panel lifts only what it set";
    // Lifted by the one that set it, so the test leaves no block behind.
    input.BlockInput(false);
}

}  // namespace
