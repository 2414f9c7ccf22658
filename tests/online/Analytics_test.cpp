/*
 * Follows a story choice from the variable that records it to the service that stores it: setting
 * a variable lists it as a major or minor choice, AnalyticFunctions turns the lists into a JSON
 * upload, and ChoiceUploads tracks whether one is still owed. Event logging, its metadata and the
 * menu's ticker text are checked beside it. Much of this state is static, so the fixture opens it
 * in SetUp and resets it in TearDown. The last test joins the parts over real HTTP, against a
 * local server that is stopped and started again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/online-server/BrimorOnlineServer.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebRequestPoller.h"
#include "online/client/MetricAppender.h"
#include "online/client/ZereroRuror.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "frontend/MainMenuUI.h"
#include "game/master/GameModeManager.h"
#include "online/AnalyticFunctions.h"
#include "online/BrimorOmbrelytics.h"
#include "online/ChoiceUploads.h"
#include "online/ChoiceVariables.h"
#include "online/client/AuthenticationManager.h"
#include "online/client/OSClock.h"
#include "online/client/SvcOp.h"
#include "screens/SubtitleWindow.h"
#include "storydata/EpisodeObject.h"
#include "tests/online/client/OnlineTestSupport.h"
#include "tests/story/GameStateFixture.h"

namespace {

// Counts as signed in without any sign-in exchange. The id device-7 comes back as s_uid in the
// upload's query and as the name of the profile that the server stores.
class SignedInAccount : public OnlineTest::TicketAccount
{
public:
    SignedInAccount() : TicketAccount("", "device-7") {}
    bool IsSignedIn() const override { return true; }
};

// A started game master over a small story that also holds choice variables, with the choice tables
// built and the analytics maps open, in an episode of the test's choosing.
class AnalyticsTest : public BrimorTest::GameStateFixture
{
protected:
    void SetUp() override
    {
        GameStateFixture::SetUp();
        // The first name is in mixed case: the recorder test sets it in lower case and finds it
        // listed in upper case, so lookup must ignore case.
        for (const char* name : {"e2_s06_Stats_KissTattooBracelet", "E2_S05A_STATS_ZAMIRAADVICE", "E2_S04B_STATS_GIVEVAKKOMONEY",
                                 "E3_S05A_STATS_SNITCH"})
            AddVariable(name, 0);
        m_story.Init();
        Model().Bind(&m_story);
        ChoiceVariables::Init();
        BrimorOmbrelytics::m_isInitialized = true;
        // Choices are recorded only while a level is loaded, so an otherwise unused LoadLevel
        // stands in for one.
        m_master->m_levelManager->m_currentlyLoadedLevel = &m_level;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // In milliseconds: 3723000 is 3600 + 120 + 3 seconds past midnight. The time zone is fixed
        // just above, so the local timestamp in the metadata does not depend on the machine.
        Kelvane::OSClock::SetTimeSource([] { return int64_t{1767225600000} + 3723000; });  // 2026-01-01 01:02:03 UTC
    }
    // Runs before the base teardown, while m_master can still be written to. The two null pointers
    // end the game's hold on m_level and m_episode, which belong to this fixture.
    void TearDown() override
    {
        Kelvane::OSClock::SetTimeSource(nullptr);
        m_master->m_levelManager->m_currentlyLoadedLevel = nullptr;
        m_master->m_gameDataManager->currentEpisode = nullptr;
        Kelvane::AuthenticationManager::Instance().SetPlayerAccount(nullptr);
        BrimorOmbrelytics::ResetForTests();
        AnalyticFunctions::ResetForTests();
        SubtitleWindow::ShowSubtitles = true;
        GameStateFixture::TearDown();
    }
    // The fixture owns the episode object and the data manager only points at it. Each call
    // replaces the object, so no pointer from an earlier call may be kept. An empty name means no
    // current episode.
    void InEpisode(const char* nodeName)
    {
        m_episode = std::make_unique<BrimorData::EpisodeObject>();
        m_episode->nodeName = nodeName;
        m_master->m_gameDataManager->currentEpisode = nodeName[0] != 0 ? m_episode.get() : nullptr;
    }
    static std::vector<std::pair<std::string, std::string>> Attributes() { return BrimorOmbrelytics::m_attributes; }
    static std::string Attribute(const std::string& name)
    {
        for (const auto& [key, value] : BrimorOmbrelytics::m_attributes)
            if (key == name)
                return value;
        // A marker instead of an empty string, so that a missing attribute can be told from one
        // with an empty value.
        return "(absent)";
    }
    static bool HasMetric(const std::string& name)
    {
        for (const auto& entry : BrimorOmbrelytics::m_metrics)
            if (entry.first == name)
                return true;
        return false;
    }

    LoadLevel m_level;
    std::unique_ptr<BrimorData::EpisodeObject> m_episode;
};

}  // namespace

TEST_F(AnalyticsTest, TheChoiceTablesHoldTheirRows)
{
    size_t rows = 0;
    // Major and minor rows are summed over three episodes: a lost or added row shows, one moved
    // between tables does not.
    for (int32_t episode : {1, 2, 3})
        rows += ChoiceVariables::MajorChoices(episode)->size() + ChoiceVariables::MinorChoices(episode)->size();
    EXPECT_EQ(rows, 39u);
    EXPECT_EQ(ChoiceVariables::m_e1MajorChoices.at("E1_S01B_STATS_ATTACKGUY"), (std::vector<std::string>{"You Ran", "You Attacked"}));
    // Texts are compared byte for byte, and the apostrophe is spelled in two ways: a three-byte
    // escape here, plain ASCII in the next row. As they become keys in the uploaded JSON, changing
    // the spelling would change the key.
    EXPECT_EQ(ChoiceVariables::m_e1MinorChoices.at("E1_S04A_STATS_FENNICKPLAY")[0], "You told Fennick you wouldn\xE2\x80\x99t go to the play with him");
    EXPECT_EQ(ChoiceVariables::m_e1MinorChoices.at("E1_S04A_STATS_JORRUNDEMO")[0], "You didn't listen to Jorrun's demo.");
    EXPECT_EQ(ChoiceVariables::m_e3MinorChoices.at("E3_S03_STATS_BRANNOCMONEY").size(), 5u);
    EXPECT_TRUE(ChoiceVariables::m_e4MajorChoices.empty());
    // Episodes 1 and 2 have their own tables; 3, 4 and none use episode 3's.
    const std::pair<const char*, const ChoiceVariables::Table*> cases[] = {
        {"E1", &ChoiceVariables::m_e1MajorChoices}, {"E2", &ChoiceVariables::m_e2MajorChoices}, {"E3", &ChoiceVariables::m_e3MajorChoices},
        {"E4", &ChoiceVariables::m_e3MajorChoices}, {"", &ChoiceVariables::m_e3MajorChoices}};
    for (const auto& [episode, table] : cases)
    {
        InEpisode(episode);
        // Compares addresses, so it proves which table was chosen, not merely that the contents
        // agree. E4 must give episode 3's table although m_e4MajorChoices exists and is empty.
        EXPECT_EQ(&ChoiceVariables::GetCurrentMajorChoicesDict(), table) << episode;
    }
}

TEST_F(AnalyticsTest, TheRecorderKeepsChoicesOfTheCurrentEpisode)
{
    InEpisode("E2");
    // Three different values for one variable leave one entry: the list holds names, without
    // duplicates, and the value is read from the model later.
    for (int32_t value : {1, 3, 2})
        Model().SetValue("e2_s06_stats_kisstattoobracelet", value, false);
    // Foo has no row in the choice tables, so its change leaves both lists alone.
    Model().SetValue("Foo", 5, false);
    EXPECT_EQ(Model().majorChoiceVariables, (std::vector<std::string>{"E2_S06_STATS_KISSTATTOOBRACELET"}));
    EXPECT_TRUE(Model().minorChoiceVariables.empty());

    // Episode 4 reads episode 3's tables; nothing while collecting or without a loaded level.
    InEpisode("E4");
    Model().SetValue("E3_S05A_STATS_SNITCH", 1, false);
    EXPECT_EQ(Model().minorChoiceVariables, (std::vector<std::string>{"E3_S05A_STATS_SNITCH"}));
    // Emptied so that the two calls below have something to prove; with the name still listed, a
    // further recording would not show.
    Model().minorChoiceVariables.clear();
    m_master->m_gameModeManager->collectableMode = true;
    Model().SetValue("E3_S05A_STATS_SNITCH", 2, false);
    // Switched off again before the level is taken away, so that each call is stopped by one cause
    // alone.
    m_master->m_gameModeManager->collectableMode = false;
    m_master->m_levelManager->m_currentlyLoadedLevel = nullptr;
    Model().SetValue("E3_S05A_STATS_SNITCH", 0, false);
    EXPECT_TRUE(Model().minorChoiceVariables.empty());
}

TEST_F(AnalyticsTest, TheUploadSendsTheEpisodesChoicesInOrder)
{
    Kelvane::AuthenticationManager::Instance().SetPlayerAccount(std::make_shared<SignedInAccount>());
    InEpisode("E2");
    Model().SetValue("E2_S05A_STATS_ZAMIRAADVICE", 3, false);
    Model().SetValue("E2_S04B_STATS_GIVEVAKKOMONEY", 3, false);
    // Major names come first, minor names second. NOT_A_CHOICE has no row and leaves no trace in
    // the body.
    AnalyticFunctions::SendChoicesToServer({"E2_S04B_STATS_GIVEVAKKOMONEY", "NOT_A_CHOICE"}, {"E2_S05A_STATS_ZAMIRAADVICE"});
    ASSERT_NE(AnalyticFunctions::serverOp, nullptr);
    EXPECT_EQ(AnalyticFunctions::serverOp->QueryString(), "?s_uid=device-7");
    // Every text of a row is sent, with true for the chosen one. Value 3 picks the text about
    // giving Thorvin space among Zamira's four; Vakko's row has only two texts, so the same value
    // matches neither and both go out as false. The raw pieces join without spaces, and the order
    // of keys counts too.
    EXPECT_EQ(AnalyticFunctions::serverOp->PostBody,
              R"({"episode":2,"save":1,"statFinal":false,"E2":{"You gave Vakko the money":false,"You stayed with Pello":false,)"
              R"("You told Zamira to give Thorvin space":true,"You didn't give Zamira advice":false,"You told Zamira to avoid Thorvin":false,)"
              R"("You told Zamira to help Thorvin":false}})");
    EXPECT_FALSE(AnalyticFunctions::choices.E2.has_value()) << "the maps are dropped after sending";

    // Signed out: nothing is built.
    Kelvane::AuthenticationManager::Instance().SetPlayerAccount(nullptr);
    AnalyticFunctions::SendChoicesToServer({"E2_S04B_STATS_GIVEVAKKOMONEY"}, {});
    // The operation object is still there; the empty body is what shows that nothing was built.
    EXPECT_TRUE(AnalyticFunctions::serverOp->PostBody.empty());
}

TEST_F(AnalyticsTest, MetadataTable)
{
    struct Case
    {
        const char* episode;
        bool subtitles;
        LanguageCode language;
        const char* expectEpisode;
        // What SubtitlesName gives for the row's own language. The s_subtitles attribute follows
        // the language the game runs in instead, so it reads EN in every row with subtitles on.
        const char* expectSubtitles;
        // Whether i32_playthrough is attached, which needs a current episode.
        bool playthrough;
    } cases[] = {
        {"", false, LanguageCode::EN, "null", "none", false},
        {"E1", true, LanguageCode::PT, "Episode 1", "pt", true},
        {"E2", true, LanguageCode::EN, "Episode 2", "EN", true},
        {"E3", true, LanguageCode::ES_MX, "Episode 3", "es", true},
        {"E4", true, LanguageCode::ZH_HANS, "Episode 4", "zh", true},
    };
    for (const Case& c : cases)
    {
        InEpisode(c.episode);
        SubtitleWindow::ShowSubtitles = c.subtitles;
        AnalyticFunctions::AttachMetaData("E1_S01_A_MID");
        EXPECT_EQ(AnalyticFunctions::SubtitlesName(c.subtitles, c.language), c.expectSubtitles);
        EXPECT_EQ(Attribute("d_LocalTimestamp"), "2026-01-01 01:02:03");
        EXPECT_EQ(Attribute("s_episode"), c.expectEpisode) << c.episode;
        EXPECT_EQ(Attribute("s_subtitles"), c.subtitles ? "EN" : "none") << "the game runs in English here";
        EXPECT_EQ(Attribute("s_lastboundaryid"), "No checkpoint defined yet") << "no checkpoint taken yet";
        EXPECT_EQ(HasMetric("i32_playthrough"), c.playthrough) << c.episode;
        EXPECT_TRUE(HasMetric("b_collector_mode") && HasMetric("i32_saveslot"));
        // Cleared by hand because an attribute keeps the first value added under its name: without
        // this, the E1 row would still read "null" from the row before.
        BrimorOmbrelytics::m_attributes.clear();
        BrimorOmbrelytics::m_metrics.clear();
    }
}

TEST_F(AnalyticsTest, EventsNeedASignedInAccountAndKeepTheFirstValue)
{
    // Before the front is initialised: a warning, and the values wait.
    BrimorOmbrelytics fresh;
    // Attributes are static, so this one is shared with the fresh instance, while the initialised
    // flag checked next belongs to the instance.
    BrimorOmbrelytics::AddAttributeToEventLog("s_x", "first");
    fresh.LogEvent("metaData");
    EXPECT_TRUE(m_output.HasWarning("trying to log an event before analytics platforms have been initialized."));
    EXPECT_EQ(Attributes().size(), 1u);

    BrimorOmbrelytics::AddAttributeToEventLog("s_x", "second");
    EXPECT_EQ(Attributes(), (std::vector<std::pair<std::string, std::string>>{{"s_x", "first"}}));
    fresh.m_initialized = true;
    fresh.LogEvent("");
    EXPECT_EQ(Attributes().size(), 1u) << "an empty type sends nothing";
    // Signed out: the event is dropped and the next one starts empty.
    fresh.LogEvent("metaData");
    // No account was set in this test, so an initialised front throws the waiting values away
    // instead of keeping them for a later sign-in.
    EXPECT_TRUE(Attributes().empty());
    EXPECT_TRUE(BrimorOmbrelytics::m_metrics.empty());

    // A boundary in episode 4 names the bonus outfit; none in collector mode.
    InEpisode("E4");
    m_master->m_gameModeManager->collectableMode = true;
    // The suppressed call has to come first: the next one logs the same message, after which its
    // absence could no longer be checked.
    AnalyticFunctions::LogBoundary(2, 30, 1, 2, 0, 0, "outfit_raincoat", "E4_S01_MID", 0);
    EXPECT_FALSE(m_output.HasMsg("Analytics boundary E4_S01_MID"));
    m_master->m_gameModeManager->collectableMode = false;
    // In episode 4 the outfit passed in gives way: outfit_raincoat goes in, outfit_tolvi is
    // logged. The numbers 2, 30, 1, 2, 0 pass through unchanged.
    AnalyticFunctions::LogBoundary(2, 30, 1, 2, 0, 0, "outfit_raincoat", "E4_S01_MID", 0);
    EXPECT_TRUE(m_output.HasMsg("Analytics boundary E4_S01_MID: i32_snumber 2, i32_tboundary 30, i32_hints 1, i32_npcs 2, i32_look 0, s_outfit outfit_tolvi"));
}

// An upload stays owed until the service takes or refuses one; an accepted metric batch, the sign that
// the service is back, brings it once more, and only one is on its way at a time.
TEST_F(AnalyticsTest, AnOwedUploadFollowsTheNextAcceptedMetrics)
{
    Kelvane::AuthenticationManager::Instance().SetPlayerAccount(std::make_shared<SignedInAccount>());
    InEpisode("E2");
    // Setting the value is enough to owe an upload; nothing is sent until metrics are accepted.
    Model().SetValue("E2_S05A_STATS_ZAMIRAADVICE", 2, false);
    ASSERT_TRUE(ChoiceUploads::Owed()) << "a recorded choice is owed to the service";
    ChoiceUploads::MetricsAccepted();
    // Holding a shared pointer keeps this operation alive, so a later one cannot reuse its address
    // and pass for the same in the comparisons below.
    const auto first = AnalyticFunctions::serverOp;
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->PostBody.find(R"("You told Zamira to avoid Thorvin":true)"), std::string::npos) << first->PostBody;
    ChoiceUploads::MetricsAccepted();
    EXPECT_EQ(AnalyticFunctions::serverOp, first) << "one upload at a time";

    // The order matters: 0 and 503 leave the upload owed for the next pass, and 200 must come last
    // because nothing in the loop records a new choice.
    const struct
    {
        uint32_t status;
        bool owed;
    } answers[] = {{0, true}, {503, true}, {200, false}};
    for (const auto& answer : answers)
    {
        // Sending and answer are reported by hand, which walks through the states without waiting
        // for a request.
        ChoiceUploads::UploadSent();
        ChoiceUploads::UploadAnswered(answer.status);
        EXPECT_EQ(ChoiceUploads::Owed(), answer.owed) << answer.status;
    }
    ChoiceUploads::MetricsAccepted();
    EXPECT_EQ(AnalyticFunctions::serverOp, first) << "nothing owed, nothing sent";
    // Owes an upload again, since otherwise the check after the 404 would hold without the refusal
    // having done anything.
    ChoiceUploads::ChoiceRecorded();
    ChoiceUploads::UploadSent();
    ChoiceUploads::UploadAnswered(404);
    EXPECT_FALSE(ChoiceUploads::Owed()) << "a refusal settles it too";
}

// The ticker's locales, and its reply read: line breaks go; a Brazilian reply is cached under "pt-BR";
// without the main menu the reply is logged as an error and shows nothing.
TEST_F(AnalyticsTest, TickerLocalesAndReplies)
{
    const struct
    {
        LanguageCode code;
        const char* locale;
        // The key under which the cached text is looked up. It differs from the locale for plain
        // languages (en is read as EN) and equals it for the regional ones.
        const char* readKey;
    } languages[] = {{LanguageCode::EN, "en", "EN"}, {LanguageCode::DE, "de", "DE"}, {LanguageCode::ES_MX, "es-MX", "es-MX"},
                     {LanguageCode::PT, "pt-BR", "pt-BR"}, {LanguageCode::ZH_HANS, "zh-Hans", "zh-Hans"}};
    for (const auto& language : languages)
    {
        EXPECT_EQ(BrimorOmbrelytics::InfocastLocale(language.code), language.locale);
        EXPECT_EQ(BrimorOmbrelytics::InfocastReadKey(language.code), language.readKey);
    }
    // Builds a new reply for each call. Inside the raw string \r\n stays a JSON escape, which
    // becomes a real line break only when the body is parsed. The locale is spliced in unescaped,
    // so it must be plain text.
    auto reply = [](const std::string& locale) {
        auto response = std::make_shared<Kelvane::ResponseContext>();
        response->StatusCode = 200;
        response->SetBodyRaw(R"([{"data":{"message":{"data":{"text":"Low tide\r\nat noon"},"locale":")" + locale + R"("}}}])");
        return response;
    };
    // The reply spells the locale with an underscore, while the cache key has a hyphen.
    BrimorOmbrelytics::CacheScrollText(reply("pt_BR"));
    BrimorOmbrelytics::CacheScrollText(reply("xx"));
    // Nothing takes the place of the removed break, hence "tideat".
    EXPECT_EQ(Model().GetInfoCastValue("pt-BR", ""), "Low tideat noon");
    // An unknown locale is not cached, so the caller's default comes back.
    EXPECT_EQ(Model().GetInfoCastValue("xx", "none"), "none");

    // Taken beforehand, so the checks hold whatever text the menu has at this point.
    const std::string shown = MainMenuUI::ScrollingText();
    BrimorOmbrelytics::ScrollTextResponse(reply("en"));
    EXPECT_EQ(MainMenuUI::ScrollingText(), shown) << "no main menu: nothing shown";
    // Well-formed JSON without the message object: reading it must stop there and leave the shown
    // text alone.
    auto bad = std::make_shared<Kelvane::ResponseContext>();
    bad->SetBodyRaw(R"([{"data":{}}])");
    BrimorOmbrelytics::ScrollTextResponse(bad);
    EXPECT_EQ(MainMenuUI::ScrollingText(), shown);
}

// Offline and back against the stand-in: stopped after sign-in, the boundary metric and the level's
// choice upload wait; once it answers again (on the same address) the next timed flush brings the
// boundary once, and its acceptance the upload once, which is then no longer owed.
TEST_F(AnalyticsTest, OfflineAndBackTheBoundaryAndTheUploadEachArriveOnce)
{
    // The reset sits in a destructor because a failed ASSERT returns from the test body at once;
    // this way the suite and the transport are put back on every way out.
    struct Cleanup
    {
        ~Cleanup()
        {
            Kelvane::ZereroRuror::ResetForTests();
            QuorvEngine::WebRequestPoller::SetTransport(nullptr);
        }
    } cleanup;
    int64_t now = int64_t{1767225600000};
    // Replaces the fixture's fixed clock with one the test can move, so the timed flush comes due
    // only when now is advanced.
    Kelvane::OSClock::SetTimeSource([&now] { return now; });
    auto server = std::make_unique<BrimorOnlineServer>(
        BrimorOnlineServer::Options{OnlineTest::FixturePath(""), {}, {}, 0, std::chrono::seconds(120), {}});
    ASSERT_TRUE(server->Start());
    // The server was started with port 0, so the port it got is read back here. The client keeps
    // the URL it is given below, and the second server must listen on the same port.
    const uint16_t port = server->Port();
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    // Requests now go over real sockets. The no_proxy variables set just above keep loopback
    // traffic away from any proxy named in the environment.
    QuorvEngine::WebRequestPoller::SetTransport(std::make_unique<QuorvEngine::CurlTransport>());
    OnlineTest::TestConfig config;
    config.serverUrl = server->Url();
    Kelvane::ZereroRuror& suite = Kelvane::ZereroRuror::Instance();
    // One step of the whole client: let network activity arrive, run a game frame, then let the
    // suite act on the results.
    const auto frame = [&] {
        QuorvEngine::WebRequestPoller::WaitForActivity(20);
        Frames(1);
        suite.Update();
    };
    const auto framesUntil = [&](auto done) {
        for (int i = 0; i < 400 && !done(); ++i)
            frame();
        // Asked once more after the loop, so that success on the 400th frame still counts.
        return done();
    };
    bool started = false;
    // Both callbacks set the flag, so a failed start ends the wait as well; IsInitialized then
    // tells the two apart.
    suite.Initialize(&config, [&](const Kelvane::ResponseContextPtr&) { started = true; }, [&](const Kelvane::ResponseContextPtr&) { started = true; });
    ASSERT_TRUE(framesUntil([&] { return started; }));
    ASSERT_TRUE(suite.IsInitialized());
    Kelvane::AuthenticationManager::Instance().SetPlayerAccount(std::make_shared<SignedInAccount>());
    Kelvane::MetricAppender* appender = suite.MetricAppender();
    ASSERT_NE(appender, nullptr);
    ASSERT_NE(m_master->m_analytics, nullptr);
    // Set by hand, since LogEvent only warns and keeps the values until this flag is set.
    m_master->m_analytics->m_initialized = true;

    // Signed in and heard: the first boundary's batch is accepted.
    InEpisode("E2");
    AnalyticFunctions::LogBoundary(1, 20, 0, 1, 0, 0, "outfit_raincoat", "E2_S05_START", 0);
    // Waits for both ends: the server has the batch and the appender has handled the answer.
    // Stopping the server in between could leave the batch unconfirmed and have it sent again
    // later.
    ASSERT_TRUE(framesUntil([&] { return server->MetricsReceived().size() == 1 && !appender->IsSendingMetrics(); }));

    server.reset();  // the stand-in stops
    Model().SetValue("E2_S05A_STATS_ZAMIRAADVICE", 2, false);
    AnalyticFunctions::LogBoundary(2, 30, 1, 2, 0, 0, "outfit_raincoat", "E2_S05_MID", 0);
    ChoiceUploads::LevelFinished();
    // Kept so that the operation sent after the restart can be told from this one.
    const auto upload = AnalyticFunctions::serverOp;
    ASSERT_NE(upload, nullptr);
    // Both attempts must be over before the restart, or one still under way could reach the new
    // server and upset the counts.
    ASSERT_TRUE(framesUntil([&] { return !appender->IsSendingMetrics() && upload->IsCompleted(); }));
    EXPECT_TRUE(ChoiceUploads::Owed()) << "the upload waits";

    // Back on the same address: nothing is asked for until the timed flush.
    server = std::make_unique<BrimorOnlineServer>(
        BrimorOnlineServer::Options{OnlineTest::FixturePath(""), {}, {}, port, std::chrono::seconds(120), {}});
    ASSERT_TRUE(server->Start());
    // The server answers again but the clock has not moved, so this frame must send nothing.
    frame();
    EXPECT_TRUE(server->Requests().empty());
    // One millisecond past the flush interval makes the kept batch due.
    now += appender->GetTimeoutMSBeforeFlush() + 1;
    // Waiting for the second upload covers the boundary too, since accepting the metric batch is
    // what triggers that upload.
    ASSERT_TRUE(framesUntil([&] {
        return AnalyticFunctions::serverOp != upload && AnalyticFunctions::serverOp != nullptr && AnalyticFunctions::serverOp->IsCompleted();
    }));
    // A few more frames give a repeated boundary or upload the time to show up in the counts.
    for (int i = 0; i < 5; ++i)
        frame();
    // Counted by the new server object, which starts from nothing; the boundary accepted before
    // the stop would appear here only if it were sent again.
    const std::map<std::string, int32_t> received = server->MetricsReceived();
    ASSERT_EQ(received.size(), 1u) << "the boundary kept offline alone; the one accepted before is not sent again";
    EXPECT_EQ(received.begin()->second, 1);
    std::vector<std::string> paths;
    for (const BrimorOnlineServer::RecordedRequest& request : server->Requests())
        paths.push_back(request.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/mobile/AddMetrics", "/mobile/UpdateUserProfileGameSpecific"}))
        << "the boundary, then, once it is accepted, the upload";
    // Value 2, set while the server was down, has to reach the stored profile as the text about
    // avoiding Thorvin.
    EXPECT_NE(server->ProfileBody("device-7").find(R"("You told Zamira to avoid Thorvin":true)"), std::string::npos)
        << server->ProfileBody("device-7");
    EXPECT_FALSE(ChoiceUploads::Owed());
}
