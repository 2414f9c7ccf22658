/*
 * Tests WWWManager's request routine from start to finished record, with a fake transport for the
 * server and a fake UI for the player. A test takes a record from the manager's ring, starts
 * CR_WWWRequest with it, queues a reply and steps the engine, which lets the routine act on the
 * reply. The outcome is read from the record, the captured log and the list of UI calls. Popup
 * buttons are pressed by calling the stored action or a callback on the manager. Connection state,
 * UI hooks and language texts are static, so the fixture sets them up and clears them around each
 * test.
 */
#include "foundation/files/WWWManager.h"

#include "foundation/files/ServerLocation.h"

#include "engine/core/Engine.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/WebRequestPoller.h"
#include "engine/platform/Debug.h"
#include "foundation/text/OmbrelLanguage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace QuorvEngine;

namespace {

// Stands in for the UI root: records what was asked and keeps the last
// popup's action for the test to press.
struct FakeUI {
    // Tests set these flags to choose what the manager believes is on screen; the calls recorded
    // below do not change them.
    bool popupActive = false;
    bool loadingActive = false;
    bool waitingActive = false;
    std::vector<std::string> calls;
    std::function<void()> lastAction;

    // The hooks capture this object by pointer, so it must stay alive and in place while s_ui
    // holds them. The fixture clears s_ui in TearDown, before its FakeUI member goes away.
    void Install()
    {
        WWWManager::UIService ui;
        ui.IsPopupActive = [this] { return popupActive; };
        ui.IsLoadingActive = [this] { return loadingActive; };
        ui.IsWaitingActive = [this] { return waitingActive; };
        ui.EnableLoadingUI = [this] { calls.push_back("EnableLoadingUI"); };
        ui.EnableWaitingUI = [this](bool spinner) { calls.push_back(spinner ? "EnableWaitingUI spinner" : "EnableWaitingUI"); };
        ui.EnablePopup = [this](const std::string& title, const std::string& message, const std::string& button,
                                std::function<void()> action) {
            calls.push_back("Popup " + title + " | " + message + " | " + button);
            // A newer popup replaces the action of the one before, so a test presses the button of
            // the latest popup.
            lastAction = std::move(action);
        };
        ui.CloseWindow = [this](const std::string& name) { calls.push_back("Close " + name); };
        WWWManager::s_ui = ui;
    }
};

class WWWManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Debug::Reset();  // an earlier test may have switched the log off
        // The sink holds a pointer to the fixture, which is why TearDown resets Debug as well.
        Debug::SetSink([this](LogType type, std::string_view text) { log.push_back({type, std::string(text)}); });
        // No language files: every text is missing until a test adds the popup texts.
        OmbrelLanguage::ResetForTests();
        OmbrelLanguage::LoadCriticalLocalization();
        // Drops whatever loading the texts logged, so a test sees its own messages.
        log.clear();
        engine = std::make_unique<Engine>();
        auto transport = std::make_unique<FakeTransport>();
        // The poller takes ownership below; this raw pointer is how tests go on queueing replies,
        // and it is usable until TearDown replaces the transport.
        fake = transport.get();
        WebRequestPoller::SetTransport(std::move(transport));
        ui.Install();
        // Static, so a network error in an earlier test would otherwise carry over.
        WWWManager::isConnected = true;
        manager = Entity::Create("www")->AddComponent<WWWManager>();
    }
    void TearDown() override
    {
        WebRequestPoller::SetTransport(nullptr);
        engine.reset();
        WWWManager::s_ui = {};
        OmbrelLanguage::ResetForTests();
        Debug::Reset();
    }

    // Each text is its own key with "T:" in front, so an expected popup shows which key was looked
    // up. Tests that skip this call get the built-in English wording.
    static void AddPopupTexts()
    {
        for (const char* key : {"wwwman.title", "wwwman.retry", "wwwman.ok", "wwwman.supdate", "wwwman.server.msg", "wwwman.mant",
                                "wwwman.mant.msg", "wwwman.tokenError", "wwwman.token.msg", "wwwman.version", "wwwman.version.msg"}) {
            OmbrelLanguage::AddEntry("global", key, std::string("T:") + key);
        }
        // {0} is where the error goes: a 503 reply gives "Failed: HTTP/1.1 503".
        OmbrelLanguage::AddEntry("global", "wwwman.msg", "Failed: {0}");
    }

    void Step(int32_t frames = 1)
    {
        for (int32_t i = 0; i < frames; ++i) {
            engine->Step(0.1f);
        }
    }

    // Needs the exact type and the whole message, while AnyLogContains accepts a fragment of a
    // message of any type.
    bool Logged(LogType type, const std::string& text) const
    {
        for (const auto& [t, message] : log) {
            if (t == type && message == text) {
                return true;
            }
        }
        return false;
    }
    bool AnyLogContains(const std::string& fragment) const
    {
        for (const auto& entry : log) {
            if (entry.second.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Runs a GET whose reply is the given text.
    WWWManager::WWWRequestInstance* Get(const std::string& reply)
    {
        auto* ri = manager->GetWebRequestInstance();
        // The routine runs up to its web request at once, so the reply can be queued before any
        // frame has passed; the one Step then delivers it.
        manager->StartCoroutine(manager->CR_WWWRequest("http://server.test/get", ri));
        fake->Respond("*", 200, reply);
        Step();
        return ri;
    }

    std::vector<std::pair<LogType, std::string>> log;
    std::unique_ptr<Engine> engine;
    FakeTransport* fake = nullptr;
    FakeUI ui;
    WWWManager* manager = nullptr;
};

} // namespace

TEST_F(WWWManagerTest, RingHandsOutTenRecordsThenTheFirstAgainCleared)
{
    EXPECT_EQ(WWWManager::Singleton(), manager);
    std::set<WWWManager::WWWRequestInstance*> seen;
    WWWManager::WWWRequestInstance* first = manager->GetWebRequestInstance();
    // Fills the first record with leftovers so that the checks at the end can tell a cleared
    // record from an untouched one.
    first->m_json = "old";
    first->m_finished = true;
    first->m_results = std::make_unique<Response>();
    seen.insert(first);
    for (int32_t i = 1; i < WWWManager::c_numRequests; ++i) {
        seen.insert(manager->GetWebRequestInstance());
    }
    // The set drops repeated pointers, so a size of 10 means that the ring did not hand out any
    // record twice.
    EXPECT_EQ(seen.size(), 10u);
    WWWManager::WWWRequestInstance* eleventh = manager->GetWebRequestInstance();
    EXPECT_EQ(eleventh, first);
    EXPECT_EQ(eleventh->m_json, "");
    EXPECT_FALSE(eleventh->m_finished);
    // -1000 is the status a record reports while it holds no usable result.
    EXPECT_EQ(eleventh->m_status(), -1000);
}

TEST_F(WWWManagerTest, RecordOfARunningRequestIsNotHandedOutAgain)
{
    std::vector<WWWManager::WWWRequestInstance*> records;
    // Starts a request on all ten records and leaves them waiting, so the ring has nothing free.
    for (int32_t i = 0; i < WWWManager::c_numRequests; ++i) {
        records.push_back(manager->GetWebRequestInstance());
        manager->StartCoroutine(manager->CR_WWWRequest("http://server.test/r" + std::to_string(i), records.back()));
    }
    // The pattern matches the URL ending in /r3, so one request finishes and the other nine keep
    // running.
    fake->Respond("*/r3", 200, "{\"status\":1}");
    Step();
    ASSERT_TRUE(records[3]->m_finished);

    // Only the finished one may come back; with it taken again, the ring grows instead of reusing one.
    EXPECT_EQ(manager->GetWebRequestInstance(), records[3]);
    manager->StartCoroutine(manager->CR_WWWRequest("http://server.test/again", records[3]));
    // With ten requests running, an eleventh record is added and a message logged; handing out a
    // busy one would let two replies write to the same record.
    WWWManager::WWWRequestInstance* extra = manager->GetWebRequestInstance();
    EXPECT_EQ(std::count(records.begin(), records.end(), extra), 0);
    EXPECT_TRUE(AnyLogContains("request records are in use"));
    EXPECT_EQ(manager->m_list.Count, 11);

    // The grown ring is still one ring: walking it visits every record once.
    std::set<const void*> walked;
    auto* node = manager->m_current;
    for (int32_t i = 0; i < manager->m_list.Count; ++i, node = node->Next) {
        walked.insert(&node->Value);
        // Checks the link back as well as forward, since adding a node has to mend both
        // directions.
        EXPECT_EQ(node->Next->Previous, node);
    }
    // After Count steps the walk must be back at its start; a broken ring would stop elsewhere.
    EXPECT_EQ(node, manager->m_current);
    EXPECT_EQ(walked.size(), 11u);
}

TEST_F(WWWManagerTest, SuccessfulReplyIsDecodedIntoTheRecord)
{
    // Starts as disconnected to show that a good reply sets the flag again.
    WWWManager::isConnected = false;
    auto* ri = Get(R"({"status":1,"requiredVersion":3,"body":{"location":"https://a.test","globalVersion":2,"dev":true}})");
    EXPECT_TRUE(ri->m_finished);
    EXPECT_TRUE(ri->m_success);
    EXPECT_EQ(ri->m_status(), 1);
    EXPECT_TRUE(WWWManager::isConnected);
    ASSERT_NE(ri->m_results, nullptr);
    EXPECT_EQ(ri->m_results->requiredVersion, 3);
    // The body is held through a base pointer. The cast gives null if the decoder made no body or
    // one of another type.
    auto* location = dynamic_cast<ServerLocation*>(ri->m_results->body.get());
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->location, "https://a.test");
    EXPECT_EQ(location->globalVersion, 2);
    EXPECT_TRUE(location->dev);
}

TEST_F(WWWManagerTest, RepliesThatAreNotAnObjectEndWithoutSuccess)
{
    // "[1,2]" and "42" are valid JSON but not objects, and they are treated like text that does
    // not parse. The raw reply stays in m_json and the request still finishes, so a caller waiting
    // on m_finished is not stuck.
    for (const std::string reply : {"[1,2]", "42", "not json", ""}) {
        log.clear();
        auto* ri = Get(reply);
        EXPECT_TRUE(ri->m_finished) << reply;
        EXPECT_FALSE(ri->m_success) << reply;
        EXPECT_EQ(ri->m_json, reply);
        EXPECT_TRUE(Logged(LogType::Warning, "Unable to parse Json file: http://server.test/get")) << reply;
        EXPECT_TRUE(Logged(LogType::Warning, reply)) << reply;
    }
    // These parse as objects but carry no known status. An unknown number such as 7 is not kept,
    // and the string "1" is not taken as the number 1, so all three report -1000.
    for (const std::string reply : {R"({"a":1})", R"({"status":7})", R"({"status":"1"})"}) {
        log.clear();
        auto* ri = Get(reply);
        EXPECT_TRUE(ri->m_finished) << reply;
        EXPECT_FALSE(ri->m_success) << reply;
        EXPECT_EQ(ri->m_status(), -1000) << reply;
        EXPECT_TRUE(Logged(LogType::Error, "UNHANDLED RESULTS")) << reply;
    }
}

TEST_F(WWWManagerTest, ErrorStatusesLogAndAskThePlayer)
{
    AddPopupTexts();
    struct Case {
        int32_t status;
        std::string name;
        std::vector<std::string> calls;
        bool finished;
        std::string afterPress;  // what pressing the popup's button logs
    };
    // Where a popup appears, the record stays unfinished, because the button leads to a restart or
    // a logout and not back to the caller. Status -900 shows no popup and finishes without
    // success.
    const std::vector<Case> cases = {
        {-104, "Error_UpdateServer", {"Close ScreenBlocker", "Popup T:wwwman.supdate | T:wwwman.server.msg | T:wwwman.ok"}, false, "Restart undefined"},
        {-10, "Error_playerDBConnect", {"Popup T:wwwman.mant | T:wwwman.mant.msg | T:wwwman.ok"}, false, "Restart undefined"},
        {-11, "Error_staticDBConnect", {"Popup T:wwwman.mant | T:wwwman.mant.msg | T:wwwman.ok"}, false, "Restart undefined"},
        {-5, "Error_Token", {"Close ScreenBlocker", "Popup T:wwwman.tokenError | T:wwwman.token.msg | T:wwwman.ok"}, false, "Logout undefined"},
        {-900, "Error_Security", {}, true, ""},
    };
    for (const Case& c : cases) {
        log.clear();
        ui.calls.clear();
        // Must be cleared for each case; otherwise the last one, which opens no popup, would press
        // the button of the case before.
        ui.lastAction = nullptr;
        const std::string reply = "{\"status\":" + std::to_string(c.status) + "}";
        auto* ri = Get(reply);
        EXPECT_EQ(ri->m_finished, c.finished) << c.status;
        EXPECT_FALSE(ri->m_success);
        EXPECT_EQ(ri->m_status(), c.status);
        EXPECT_EQ(ui.calls, c.calls) << c.status;
        EXPECT_TRUE(Logged(LogType::Error, "Error " + c.name + "\n" + reply)) << c.status;
        if (ui.lastAction) {
            ui.lastAction();
            EXPECT_TRUE(Logged(LogType::Error, c.afterPress)) << c.status;
        }
        EXPECT_EQ(Logged(LogType::Log, "Relog back in"), c.status == -5);
    }
}

TEST_F(WWWManagerTest, IncorrectVersionNoticeComesBackEachTimeItIsDismissed)
{
    AddPopupTexts();
    auto* ri = Get(R"({"status":-102})");
    EXPECT_FALSE(ri->m_finished);
    const std::string notice = "Popup T:wwwman.version | T:wwwman.version.msg | T:wwwman.ok";
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"Close ScreenBlocker", notice}));
    // Two rounds show that the notice which comes back carries a working action of its own. The
    // screen blocker is closed just once, before the first notice.
    for (int32_t round = 0; round < 2; ++round) {
        ui.calls.clear();
        ui.lastAction();
        // The dismissal is followed by two quiet frames; the notice returns in the third.
        Step(2);
        EXPECT_TRUE(ui.calls.empty()) << "three frames pass first";
        Step();
        EXPECT_EQ(ui.calls, (std::vector<std::string>{notice}));
    }
}

TEST_F(WWWManagerTest, NetworkErrorWaitsForOpenPopupThenRetriesOnThePlayersWord)
{
    ui.popupActive = true;  // some other message is up
    // Remembered by the request: the loading screen has to come back when the player retries.
    ui.loadingActive = true;
    QuorvEngine::WebForm form;
    form.AddField("user", "ann");
    form.AddField("token", "s3cr3t-t0ken");
    auto* ri = manager->GetWebRequestInstance();
    manager->StartCoroutine(manager->CR_WWWRequest("http://server.test/login", form, ri));
    fake->Fail("*", "Could not connect");
    Step(3);
    EXPECT_FALSE(WWWManager::isConnected);
    EXPECT_TRUE(Logged(LogType::Error, "URL http://server.test/login had an error.\nCould not connect\n"));
    // The body is "user=ann&token=s3cr3t-t0ken": 8 + 1 + 18 = 27 bytes. The log gives the size in
    // place of the content.
    EXPECT_TRUE(Logged(LogType::Error, "Form Data\n(27 bytes, not shown)"));
    EXPECT_FALSE(AnyLogContains("s3cr3t")) << "posted data can hold tokens";
    EXPECT_TRUE(ui.calls.empty()) << "asks only once the other popup has closed";

    ui.popupActive = false;
    Step();
    ASSERT_EQ(ui.calls.size(), 1u);
    // No popup texts were added in this test, so the built-in wording appears.
    EXPECT_EQ(ui.calls[0],
              "Popup Connection | There was a network error, please ensure that you have network connectivity before retrying | Retry");
    Step(3);
    EXPECT_EQ(fake->started().size(), 1u) << "no retry before the answer";

    ui.lastAction();  // the player presses Retry
    // The button merely records the answer; the routine picks it up in the next frame and sends
    // the request again.
    EXPECT_EQ(manager->m_tryAgain, 1);
    Step();
    EXPECT_EQ(ui.calls.back(), "EnableLoadingUI");
    ASSERT_EQ(fake->started().size(), 2u);
    // The retry must post the same form data as the first attempt.
    EXPECT_EQ(fake->started()[1]->uploadBytes(), fake->started()[0]->uploadBytes());
    fake->Respond("*", 200, "{\"status\":1}");
    Step();
    EXPECT_TRUE(ri->m_finished);
    EXPECT_TRUE(ri->m_success);
    EXPECT_TRUE(WWWManager::isConnected);
}

TEST_F(WWWManagerTest, GivingUpEndsTheRequestWithTheReplyText)
{
    AddPopupTexts();
    // With the waiting screen active, the routine brings back that screen and not the loading one.
    ui.waitingActive = true;
    auto* ri = manager->GetWebRequestInstance();
    manager->StartCoroutine(manager->CR_WWWRequest("http://server.test/raw", {'{', '}'}, ri, WWWManager::Header{{"X-Token", "abc"}}));
    EXPECT_EQ(fake->started().back()->GetRequestHeader("X-Token"), "abc");
    // An HTTP error status takes the same path as a failed connection, with the status line as its
    // error text.
    fake->Respond("*", 503, "try later");
    Step();
    ASSERT_FALSE(ui.calls.empty());
    EXPECT_EQ(ui.calls.back(), "Popup T:wwwman.title | Failed: HTTP/1.1 503 | T:wwwman.retry");
    // Answers the popup with a refusal: the request ends without a second attempt, and the
    // server's text is kept in the record.
    manager->CallbackNo();
    Step();
    EXPECT_EQ(ui.calls.back(), "EnableWaitingUI spinner");
    EXPECT_TRUE(ri->m_finished);
    EXPECT_FALSE(ri->m_success);
    EXPECT_EQ(ri->m_json, "try later");
    EXPECT_EQ(fake->started().size(), 1u);
}

TEST_F(WWWManagerTest, DestroyedManagerIsForgottenAndItsRequestsTouchNothing)
{
    // The last one created is the singleton; a routine may run on another host than its manager.
    WWWManager* host = Entity::Create("host")->AddComponent<WWWManager>();
    EXPECT_EQ(WWWManager::Singleton(), host);
    auto* ri = manager->GetWebRequestInstance();
    // Runs on the other entity on purpose. Destroying the manager therefore does not stop the
    // routine, which has to notice by itself that its manager is gone before it writes to the
    // record.
    host->StartCoroutine(manager->CR_WWWRequest("http://server.test/slow", ri));
    DestroyImmediate(manager->entity());
    fake->Respond("*", 200, "{\"status\":1}");
    Step(2);  // the routine wakes to a gone manager and leaves its (freed) record alone
    // Destroying a manager that is not the singleton leaves the singleton alone; destroying the
    // host below clears it.
    EXPECT_EQ(WWWManager::Singleton(), host);
    DestroyImmediate(host->entity());
    EXPECT_EQ(WWWManager::Singleton(), nullptr);
    EXPECT_FALSE(AnyLogContains("Exception"));
}

TEST_F(WWWManagerTest, RefusedRepliesAreNetworkErrorsAndNothingOfThemIsDecoded)
{
    AddPopupTexts();
    struct Case {
        const char* url;
        int64_t code;
        std::string body;
        WebRequest::Headers headers;
        const char* error;
    };
    // The padding alone is 4 * 1024 * 1024 = 4194304 bytes, so the JSON around it pushes the first
    // reply over the limit. The second case keeps the host but drops to http, and the third keeps
    // https but changes the host.
    const Case cases[] = {
        {"http://server.test/big", 200, "{\"status\":1,\"pad\":\"" + std::string(4 * 1024 * 1024, 'p') + "\"}", {},
         "reply larger than 4194304 bytes"},
        {"https://server.test/moved", 302, "", {{"Location", "http://server.test/moved"}}, "redirect from https to http refused"},
        {"https://server.test/away", 307, "", {{"Location", "https://collector.test/away"}}, "redirect to another host refused"},
    };
    for (const Case& c : cases) {
        ui.calls.clear();
        auto* ri = manager->GetWebRequestInstance();
        manager->StartCoroutine(manager->CR_WWWRequest(c.url, ri));
        // The reply goes to the exact URL of this case.
        fake->Respond(c.url, c.code, c.body, c.headers);
        Step();
        EXPECT_TRUE(AnyLogContains(std::string("had an error.\n") + c.error)) << c.url;
        ASSERT_FALSE(ui.calls.empty()) << c.url;
        EXPECT_EQ(ui.calls.back(), std::string("Popup T:wwwman.title | Failed: ") + c.error + " | T:wwwman.retry");
        // Ends the request, so no waiting routine is left to react during the next case.
        manager->CallbackNo();
        Step();
        EXPECT_TRUE(ri->m_finished);
        EXPECT_FALSE(ri->m_success);
        // A 503 reply keeps its text in the record, but a refused reply leaves nothing there, not
        // even when its JSON was well formed as in the first case.
        EXPECT_TRUE(ri->m_json.empty()) << c.url;
        EXPECT_EQ(ri->m_results, nullptr);
    }
}
