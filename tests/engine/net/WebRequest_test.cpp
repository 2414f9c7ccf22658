#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/PlatformTestFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Time.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequestPoller.h"
#include "engine/platform/FileSystem.h"
#include "engine/reflect/TypeRegistry.h"

using namespace QuorvEngine;
using namespace std::string_literals;

namespace {

class NetHost : public Component
{
    QUORV_TYPE(NetHost, Component)

public:
    std::vector<std::string> log;

protected:
    void Update() override { log.push_back("Update"); }
};

Routine FetchOnce(std::shared_ptr<WebRequest> request, std::vector<std::string>* log)
{
    co_await request->SendWebRequest();
    log->push_back("resumed on frame " + std::to_string(Time::frameCount()) + ": " + request->text());
}

class WebRequestTest : public PlatformTestFolder
{
protected:
    void SetUp() override
    {
        PlatformTestFolder::SetUp();
        engine = std::make_unique<Engine>();
        auto transport = std::make_unique<FakeTransport>();
        fake = transport.get();
        WebRequestPoller::SetTransport(std::move(transport));
        host = Entity::Create("host")->AddComponent<NetHost>();
    }
    void TearDown() override
    {
        WebRequestPoller::SetTransport(nullptr);
        engine.reset();
        PlatformTestFolder::TearDown();
    }

    // Steps frames until the request is done, at most cap frames.
    void StepUntilDone(const WebRequest& request, int32_t cap = 20, float dt = 0.1f)
    {
        for (int32_t i = 0; i < cap && !request.isDone(); ++i)
            engine->Step(dt);
    }

    std::unique_ptr<Engine> engine;
    FakeTransport* fake = nullptr;
    NetHost* host = nullptr;
};

}  // namespace

QUORV_REGISTER_TYPE(NetHost, "Tests.NetHost", Component) {}

TEST_F(WebRequestTest, AnsweredRequestCompletesInTheNetworkStepOfALaterFrame)
{
    auto request = WebRequest::Get("http://game.test/hello");
    host->StartCoroutine(FetchOnce(request, &host->log));
    ASSERT_TRUE(request->isSent());
    engine->Step(0.1f);
    EXPECT_FALSE(request->isDone()) << "nothing answers without the test saying so";
    ASSERT_EQ(fake->pending().size(), 1u);

    fake->Respond("http://game.test/*", 200, "hi there", {{"X-Server", "fake"}});
    host->log.clear();
    engine->Step(0.1f);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequest::Result::kSuccess);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->GetResponseHeader("x-server"), "fake");
    EXPECT_EQ(request->bytes().size(), 8u);
    EXPECT_FLOAT_EQ(request->downloadProgress(), 1.0f);
    // Polled before the frame's steps, so the awaiting routine resumes in the same frame.
    EXPECT_EQ(host->log, (std::vector<std::string>{"Update", "resumed on frame " + std::to_string(Time::frameCount()) + ": hi there"}));
}

TEST_F(WebRequestTest, QueuedAnswersGoToTheOldestMatchingRequestOneEach)
{
    fake->Respond("*/b", 200, "for b");  // queued before any request exists
    auto a1 = WebRequest::Get("http://game.test/a");
    auto a2 = WebRequest::Get("http://game.test/a");
    auto b = WebRequest::Get("http://game.test/b");
    for (const auto& r : {a1, a2, b})
        r->SendWebRequest();
    fake->Respond("*/a", 200, "first a");
    engine->Step(0.1f);
    EXPECT_TRUE(a1->isDone());
    EXPECT_EQ(a1->text(), "first a");
    EXPECT_FALSE(a2->isDone());
    EXPECT_EQ(b->text(), "for b");
}

TEST_F(WebRequestTest, OutcomesOfRepliesAndFailures)
{
    struct Case
    {
        int64_t code;
        std::string failure;  // empty: a reply with that code
        WebRequest::Result result;
        std::string error;
    };
    const std::vector<Case> cases = {
        {200, "", WebRequest::Result::kSuccess, ""},
        {204, "", WebRequest::Result::kSuccess, ""},
        {404, "", WebRequest::Result::kProtocolError, "HTTP/1.1 404"},
        {500, "", WebRequest::Result::kProtocolError, "HTTP/1.1 500"},
        {0, "Could not connect", WebRequest::Result::kConnectionError, "Could not connect"},
    };
    for (const Case& c : cases)
    {
        auto request = WebRequest::Get("http://game.test/x");
        auto operation = request->SendWebRequest();
        if (c.failure.empty())
            fake->Respond("*", c.code, "body");
        else
            fake->Fail("*", c.failure);
        StepUntilDone(*request);
        ASSERT_TRUE(operation->isDone());
        EXPECT_EQ(request->result(), c.result) << c.code << c.failure;
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->responseCode(), c.code);
    }
}

TEST_F(WebRequestTest, PostsCarryTheirBodyTypeAndHeaders)
{
    WebForm form;
    form.AddField("name", "J\xc3\xbcrgen X");
    form.AddField("token", "a&b=c");
    auto posted = WebRequest::Post("http://game.test/form", form);
    EXPECT_EQ(std::string(posted->uploadBytes().begin(), posted->uploadBytes().end()), "name=J%C3%BCrgen%20X&token=a%26b%3Dc");
    EXPECT_EQ(posted->GetRequestHeader("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(posted->method(), "POST");

    auto raw = WebRequest::Post("http://game.test/raw", {1, 2, 3}, "application/octet-stream");
    EXPECT_TRUE(raw->SetRequestHeader("X-Token", "abc"));
    EXPECT_TRUE(raw->SetRequestHeader("x-token", "def"));  // same header, replaced
    EXPECT_EQ(raw->requestHeaders().size(), 2u);
    EXPECT_EQ(raw->GetRequestHeader("X-Token"), "def");

    // Anything that would end the header line early is refused.
    for (auto [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"", "v"}, {"A:B", "v"}, {"X-Bad", "v\r\nX-Injected: 1"}, {"X-Bad\n", "v"}})
        EXPECT_FALSE(raw->SetRequestHeader(name, value)) << name;
    EXPECT_EQ(raw->requestHeaders().size(), 2u);

    raw->SendWebRequest();
    EXPECT_FALSE(raw->SetRequestHeader("X-Late", "1"));
    EXPECT_EQ(fake->started().back()->uploadBytes(), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(WebRequestTest, TimeoutFailsAStalledRequestAfterThatMuchRealTime)
{
    auto request = WebRequest::Get("http://game.test/stall");
    request->timeout = 1;
    request->SendWebRequest();
    for (int32_t i = 0; i < 4; ++i)
        engine->Step(0.2f);  // 0.8 s
    EXPECT_FALSE(request->isDone());
    StepUntilDone(*request);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequest::Result::kConnectionError);
    EXPECT_EQ(request->error(), "Request timeout");
    EXPECT_EQ(fake->cancelledCount(), 1);
    EXPECT_TRUE(fake->pending().empty());
}

TEST_F(WebRequestTest, AbortEndsTheRequestAtOnceAndALateAnswerChangesNothing)
{
    auto request = WebRequest::Get("http://game.test/slow");
    host->StartCoroutine(FetchOnce(request, &host->log));
    engine->Step(0.1f);
    host->log.clear();
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(fake->cancelledCount(), 1);
    fake->Respond("*", 200, "too late");
    engine->Step(0.1f);
    EXPECT_EQ(request->text(), "");
    EXPECT_EQ(host->log.size(), 2u);  // the update and the resumed routine
    request->Abort();                 // a second abort does nothing
    EXPECT_EQ(request->error(), "Request aborted");
}

TEST_F(WebRequestTest, ProgressFollowsTheAnnouncedLength)
{
    auto request = WebRequest::Get("http://game.test/big");
    auto operation = request->SendWebRequest();
    engine->Step(0.1f);
    EXPECT_FLOAT_EQ(request->downloadProgress(), 0.0f);
    // What a transport writes while the body arrives.
    request->ReceiveHeaderLine("HTTP/1.1 302 Found\r\n");
    request->ReceiveHeaderLine("Location: /elsewhere\r\n");
    request->ReceiveHeaderLine("HTTP/1.1 200 OK\r\n");  // a new reply drops the headers of the last one
    request->ReceiveHeaderLine("content-length: 200\r\n");
    request->ReceiveHeaderLine("\r\n");
    request->ReceiveData(std::vector<uint8_t>(50, 7));
    EXPECT_EQ(request->GetResponseHeader("Location"), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_FLOAT_EQ(request->downloadProgress(), 0.25f);
    engine->Step(0.1f);
    EXPECT_FLOAT_EQ(operation->progress(), 0.25f);
    EXPECT_FALSE(operation->isDone());
}

TEST_F(WebRequestTest, DownloadToFileKeepsNothingOfAFailedOrAbortedRequest)
{
    const std::string target = m_folder + "/dl/data.bin";
    auto good = WebRequest::Get("http://game.test/ok");
    good->SetDownloadHandlerFile(target);
    good->SendWebRequest();
    fake->Respond("*/ok", 200, "file body");
    StepUntilDone(*good);
    std::string written;
    ASSERT_TRUE(FileSystem::ReadAllText(target, written));
    EXPECT_EQ(written, "file body");
    EXPECT_TRUE(good->bytes().empty());
    EXPECT_EQ(good->downloadedBytes(), 9u);

    auto failed = WebRequest::Get("http://game.test/broken");
    failed->SetDownloadHandlerFile(target);
    failed->SendWebRequest();
    fake->Respond("*/broken", 500, "error page");
    StepUntilDone(*failed);
    EXPECT_EQ(failed->result(), WebRequest::Result::kProtocolError);
    ASSERT_TRUE(FileSystem::ReadAllText(target, written));
    EXPECT_EQ(written, "file body") << "a failed download leaves the earlier file alone";

    const std::string other = m_folder + "/dl/other.bin";
    auto aborted = WebRequest::Get("http://game.test/part");
    aborted->SetDownloadHandlerFile(other);
    aborted->SendWebRequest();
    engine->Step(0.1f);
    aborted->ReceiveResponseStart(200, "HTTP/1.1 200 OK");
    ASSERT_TRUE(aborted->ReceiveData(std::vector<uint8_t>(10, 1)));
    aborted->Abort();
    EXPECT_FALSE(FileSystem::FileExists(other));
    EXPECT_FALSE(FileSystem::FileExists(other + ".part"));

    auto unwritable = WebRequest::Get("http://game.test/ok");
    unwritable->SetDownloadHandlerFile(m_folder + "/dl/data.bin/inside");  // a file stands where the folder should
    unwritable->SendWebRequest();
    fake->Respond("*/ok", 200, "x");
    StepUntilDone(*unwritable);
    EXPECT_EQ(unwritable->result(), WebRequest::Result::kDataProcessingError);
    EXPECT_NE(unwritable->error().find("download file"), std::string::npos);
}

// A disk that takes the bytes and refuses them only later (a failed write, or one told only when the
// file is closed) leaves a file short of the body: it is not taken for the download, the earlier copy
// stays, and the refusal is the device's, with its error number.
TEST_F(WebRequestTest, ADownloadTheDiskRefusesWhenWrittenOrClosedIsNotTakenAsWhole)
{
    struct Case
    {
        const char* what;
        FileSystem::FaultPoint point;
        int errorNumber;
    };
    const Case cases[] = {
        {"a write refused", FileSystem::FaultPoint::kWrite, ENOSPC},
        {"the close refused", FileSystem::FaultPoint::kClose, EIO},
    };
    const std::string target = m_folder + "/dl/kept.bin";
    ASSERT_TRUE(FileSystem::CreateDirectory(m_folder + "/dl"));
    ASSERT_TRUE(FileSystem::WriteAllText(target, "earlier copy"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FileSystem::InjectFault(c.point, target + ".part", c.errorNumber);
        auto request = WebRequest::Get("http://game.test/body");
        request->SetDownloadHandlerFile(target);
        request->SendWebRequest();
        fake->Respond("*/body", 200, "the new body");
        StepUntilDone(*request);
        FileSystem::ClearFaults();
        EXPECT_EQ(request->result(), WebRequest::Result::kDataProcessingError);
        EXPECT_EQ(request->fileError(), c.errorNumber);
        EXPECT_NE(request->error().find(std::strerror(c.errorNumber)), std::string::npos) << request->error();
        std::string text;
        ASSERT_TRUE(FileSystem::ReadAllText(target, text));
        EXPECT_EQ(text, "earlier copy");
        EXPECT_FALSE(FileSystem::FileExists(target + ".part"));
    }
}

TEST_F(WebRequestTest, FileAddressesAreServedFromTheLocalFileSystem)
{
    ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/my data.json", "{\"a\":1}"));
    struct Case
    {
        std::string url;
        bool post;
        WebRequest::Result result;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"file://" + m_folder + "/my%20data.json", false, WebRequest::Result::kSuccess, "{\"a\":1}"},
        {"file://localhost" + m_folder + "/my%20data.json", false, WebRequest::Result::kSuccess, "{\"a\":1}"},
        {"file://" + m_folder + "/missing.json", false, WebRequest::Result::kConnectionError, ""},
        {"file://otherhost/etc/hostname", false, WebRequest::Result::kConnectionError, ""},
        {"file://" + m_folder + "/my%20data.json", true, WebRequest::Result::kConnectionError, ""},
    };
    for (const Case& c : cases)
    {
        auto request = c.post ? WebRequest::Post(c.url, {}, "") : WebRequest::Get(c.url);
        request->SendWebRequest();
        EXPECT_FALSE(request->isDone());
        engine->Step(0.1f);
        ASSERT_TRUE(request->isDone()) << c.url;
        EXPECT_EQ(request->result(), c.result) << c.url;
        EXPECT_EQ(request->text(), c.text) << c.url;
        EXPECT_EQ(request->error().empty(), c.result == WebRequest::Result::kSuccess) << request->error();
    }
    EXPECT_TRUE(fake->started().empty()) << "local files never reach the transport";
}

TEST_F(WebRequestTest, MisuseIsReportedAndNothingHangs)
{
    auto request = WebRequest::Get("http://game.test/once");
    ASSERT_NE(request->SendWebRequest(), nullptr);
    EXPECT_EQ(request->SendWebRequest(), nullptr);
    EXPECT_EQ(CountErrors(), 1);

    // A completion callback that throws is logged and the frame goes on.
    auto throwing = WebRequest::Get("http://game.test/throw");
    throwing->SendWebRequest()->OnCompleted([](AsyncOperation&) { throw std::runtime_error("boom"); });
    fake->Respond("*/throw", 200, "");
    engine->Step(0.1f);
    EXPECT_TRUE(throwing->isDone());
    EXPECT_EQ(CountErrors(), 2);

    // Replacing the transport ends what was still running on it.
    WebRequestPoller::SetTransport(std::make_unique<FakeTransport>());
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(WebRequestPoller::activeCount(), 0u);

    // Without an engine there are no frames to finish a request on.
    engine.reset();
    auto orphan = WebRequest::Get("http://game.test/none");
    auto operation = orphan->SendWebRequest();
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(orphan->result(), WebRequest::Result::kConnectionError);
}

TEST_F(WebRequestTest, RefusedRepliesFailClearlyAndLeaveTheOldFileInPlace)
{
    const std::string target = m_folder + "/dl/content.bin";
    ASSERT_TRUE(FileSystem::CreateDirectory(m_folder + "/dl"));
    struct Case
    {
        const char* url;
        uint64_t maxReplyBytes;
        int64_t code;
        std::string body;
        WebRequest::Headers headers;
        const char* error;
    };
    const Case cases[] = {
        {"https://cdn.test/a", 0, 302, "moved", {{"Location", "http://cdn.test/a"}}, "redirect from https to http refused"},
        {"https://cdn.test/b", 0, 301, "", {{"Location", "HTTP://cdn.test/b"}}, "redirect from https to http refused"},
        {"http://cdn.test/c", 100, 200, std::string(101, 'x'), {}, "reply larger than 100 bytes"},
        {"http://cdn.test/d", 100, 200, "", {{"Content-Length", "1000"}}, "reply larger than 100 bytes"},
        {"http://cdn.test/e", 0, 200, std::string(10, 'x'), {{"Content-Length", "5"}}, "reply longer than the 5 bytes it declared"},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(FileSystem::WriteAllText(target, "old copy"));
        auto request = WebRequest::Get(c.url);
        request->SetDownloadHandlerFile(target);
        request->maxReplyBytes = c.maxReplyBytes;
        request->SendWebRequest();
        fake->Respond(c.url, c.code, c.body, c.headers);
        StepUntilDone(*request);
        EXPECT_EQ(request->result(), WebRequest::Result::kConnectionError) << c.url;
        EXPECT_EQ(request->error(), c.error) << c.url;
        std::string kept;
        ASSERT_TRUE(FileSystem::ReadAllText(target, kept));
        EXPECT_EQ(kept, "old copy") << c.url;
        EXPECT_FALSE(FileSystem::FileExists(target + ".part")) << c.url;
    }

    // Text replies start at the shared limit; nothing of one past it is kept.
    auto text = WebRequest::Get("http://game.test/big");
    EXPECT_EQ(text->maxReplyBytes, 4194304u);
    text->SendWebRequest();
    fake->Respond("*/big", 200, std::string(4194305, '{'));
    StepUntilDone(*text);
    EXPECT_EQ(text->error(), "reply larger than 4194304 bytes");
    EXPECT_TRUE(text->bytes().empty());

    // A redirect may keep or raise the scheme, and a relative one keeps it.
    for (const auto& [url, location] : {std::pair{"http://cdn.test/up", "https://cdn.test/up"},
                                        std::pair{"https://cdn.test/same", "/same2"},
                                        std::pair{"https://cdn.test/host", "//mirror.test/host"}})
    {
        auto request = WebRequest::Get(url);
        request->SendWebRequest();
        engine->Step(0.1f);
        request->ReceiveResponseStart(302, "HTTP/1.1 302 Found");
        EXPECT_TRUE(request->ReceiveHeader("Location", location)) << url;
        request->ReceiveResponseStart(200, "HTTP/1.1 200 OK");
        EXPECT_TRUE(request->ReceiveData(std::vector<uint8_t>(3, 1))) << url;
        request->FinishTransfer(200, {});
        StepUntilDone(*request);
        EXPECT_EQ(request->result(), WebRequest::Result::kSuccess) << url;
    }

    // Once a redirect raised the scheme, a later one may not drop it again.
    auto raised = WebRequest::Get("http://cdn.test/twice");
    raised->SendWebRequest();
    engine->Step(0.1f);
    raised->ReceiveResponseStart(302, "HTTP/1.1 302 Found");
    EXPECT_TRUE(raised->ReceiveHeader("Location", "https://cdn.test/twice"));
    raised->ReceiveResponseStart(302, "HTTP/1.1 302 Found");
    EXPECT_FALSE(raised->ReceiveHeader("Location", "http://cdn.test/twice"));
    raised->FinishTransfer(302, {});
    StepUntilDone(*raised);
    EXPECT_EQ(raised->error(), "redirect from https to http refused");
}

TEST_F(WebRequestTest, OnlyAWholeTwoHundredReplyIsADownload)
{
    const std::string target = m_folder + "/dl/content.bin";
    ASSERT_TRUE(FileSystem::CreateDirectory(m_folder + "/dl"));
    struct Case
    {
        int64_t code;
        std::string body;
        WebRequest::Headers headers;
        WebRequest::Result result;
        const char* error;
    };
    using R = WebRequest::Result;
    const Case cases[] = {
        {302, "", {}, R::kProtocolError, "HTTP/1.1 302"},  // a redirect without a Location is not followed
        {304, "", {}, R::kProtocolError, "HTTP/1.1 304"},
        {204, "", {}, R::kProtocolError, "HTTP/1.1 204"},
        {205, "", {}, R::kProtocolError, "HTTP/1.1 205"},
        {101, "", {}, R::kProtocolError, "HTTP/1.1 101"},
        {200, "abc", {{"Content-Length", "10"}}, R::kConnectionError, "reply shorter than the 10 bytes it declared"},
        {206, "new copy", {}, R::kSuccess, ""},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(FileSystem::WriteAllText(target, "old copy"));
        auto request = WebRequest::Get("http://cdn.test/file");
        request->SetDownloadHandlerFile(target);
        request->SendWebRequest();
        fake->Respond("*", c.code, c.body, c.headers);
        StepUntilDone(*request);
        EXPECT_EQ(request->result(), c.result) << c.code;
        EXPECT_EQ(request->error(), c.error) << c.code;
        std::string kept;
        ASSERT_TRUE(FileSystem::ReadAllText(target, kept));
        EXPECT_EQ(kept, c.result == R::kSuccess ? "new copy" : "old copy") << c.code;
        EXPECT_FALSE(FileSystem::FileExists(target + ".part")) << c.code;
    }

    // In memory a reply cut short hands nothing on, and a 204 stays the answer it is.
    auto cut = WebRequest::Get("http://game.test/cut");
    cut->SendWebRequest();
    fake->Respond("*", 200, "{\"a\":", {{"Content-Length", "100"}});
    StepUntilDone(*cut);
    EXPECT_EQ(cut->result(), R::kConnectionError);
    EXPECT_TRUE(cut->bytes().empty());
    auto empty = WebRequest::Get("http://game.test/empty");
    empty->SendWebRequest();
    fake->Respond("*", 204, "");
    StepUntilDone(*empty);
    EXPECT_EQ(empty->result(), R::kSuccess);
}

TEST_F(WebRequestTest, ARequestThatStaysOnItsHostFollowsOnlyARedirectCurlReadsAsTheSameOrigin)
{
    // Each Location is read as curl reads it: one or three slashes after the scheme, backslashes, a
    // scheme in any case and user info all name the host curl would go to, and only the same scheme,
    // host and port is followed, by the request itself.
    const std::string base = "http://127.0.0.1:5555/mobile/os_Authenticate?s_uid=d1";
    const char* const another = "redirect to another host refused";
    const char* const unreadable = "redirect to an address that cannot be read refused";
    struct Case
    {
        std::string location;
        std::string followedTo;  // empty: refused
        const char* error;
    };
    const Case cases[] = {
        {"http:/127.0.0.1:6666/collect", "", another},
        {"http:///127.0.0.1:6666/collect", "", another},
        {"http:/collector.test/collect", "", another},
        {"https:/127.0.0.1:5555/collect", "", another},
        {"HTTP://127.0.0.1:6666/collect", "", another},
        {"hTtPs://127.0.0.1:5555/collect", "", another},
        {"//127.0.0.1:6666/collect", "", another},
        {"http://127.0.0.1:5555@127.0.0.1:6666/collect", "", another},
        {"http://user:pass@collector.test/collect", "", another},
        {"http://127.0.0.2:5555/collect", "", another},
        {"http:\\\\127.0.0.1:6666\\collect", "", unreadable},
        {"http://127.0.0.1:5555/a\x01" "b", "", unreadable},
        {"http://127.0.0.1:5555/a\0@127.0.0.1:6666/"s, "", unreadable},
        {"\x1b[2J//127.0.0.1:6666/collect", "", unreadable},
        {"http://127.0.0.1:6666\x7f/collect", "", unreadable},
        {"http:/127.0.0.1:5555/moved", "http://127.0.0.1:5555/moved", ""},
        {"http:///127.0.0.1:5555/moved", "http://127.0.0.1:5555/moved", ""},
        {"HtTp://127.0.0.1:5555/moved", "http://127.0.0.1:5555/moved", ""},
        {"http://user@127.0.0.1:5555/moved", "http://user@127.0.0.1:5555/moved", ""},
        {"/moved", "http://127.0.0.1:5555/moved", ""},
        {"moved?x=1", "http://127.0.0.1:5555/mobile/moved?x=1", ""},
        // Backslashes without a scheme are a path to curl, on the same host.
        {"\\\\127.0.0.1:6666\\collect", "http://127.0.0.1:5555/mobile/\\\\127.0.0.1:6666\\collect", ""},
    };
    for (const Case& c : cases)
    {
        const std::string shown = PrintableText(c.location);
        auto request = WebRequest::Get(base);
        request->staysOnItsHost = true;
        request->SetRequestHeader("OS-AuthTicketData", "ticket");
        request->SendWebRequest();
        const size_t startedBefore = fake->started().size();
        fake->Respond("*os_Authenticate*", 307, "", {{"Location", c.location}});
        StepUntilDone(*request, 3);
        if (c.followedTo.empty())
        {
            EXPECT_TRUE(request->isDone()) << shown << " was followed to " << request->currentUrl();
            request->Abort();
            EXPECT_EQ(request->result(), WebRequest::Result::kConnectionError) << shown;
            EXPECT_EQ(request->error(), c.error) << shown;
            EXPECT_TRUE(request->redirectRefused()) << shown;
            EXPECT_EQ(request->currentUrl(), base) << shown;
            EXPECT_EQ(fake->started().size(), startedBefore) << shown;
            continue;
        }
        ASSERT_FALSE(request->isDone()) << shown << ": " << request->error();
        EXPECT_EQ(request->currentUrl(), c.followedTo) << shown;
        ASSERT_EQ(fake->started().size(), startedBefore + 1) << shown;
        EXPECT_EQ(fake->started().back(), request) << shown;
        EXPECT_EQ(request->GetRequestHeader("OS-AuthTicketData"), "ticket");
        fake->Respond("*", 200, "{\"d\":{}}");
        StepUntilDone(*request);
        EXPECT_EQ(request->result(), WebRequest::Result::kSuccess) << shown << ": " << request->error();
        EXPECT_EQ(request->text(), "{\"d\":{}}") << shown;
        EXPECT_FALSE(request->redirectRefused()) << shown;
    }

    // A content download is carried by curl, which follows a mirror itself: nothing is decided here.
    auto download = WebRequest::Get("https://cdn.test/file");
    download->SendWebRequest();
    fake->Respond("*", 307, "", {{"Location", "https://cdn-mirror.test/file"}});
    StepUntilDone(*download);
    EXPECT_EQ(download->result(), WebRequest::Result::kProtocolError);
    EXPECT_FALSE(download->redirectRefused());
}

TEST_F(WebRequestTest, ARedirectFollowedOnTheSameHostKeepsOrDropsThePostAsCurlWouldAndEndsAfterThirtyTwo)
{
    struct Case
    {
        int64_t code;
        const char* method;
        size_t bodySize;
    };
    const Case cases[] = {{307, "POST", 4}, {308, "POST", 4}, {301, "GET", 0}, {302, "GET", 0}, {303, "GET", 0}};
    for (const Case& c : cases)
    {
        auto request = WebRequest::Post("https://svc.test/mobile/os_GenerateSID", std::vector<uint8_t>{'b', 'o', 'd', 'y'},
                                        "application/json");
        request->staysOnItsHost = true;
        request->SendWebRequest();
        fake->Respond("*/os_GenerateSID", c.code, "", {{"Location", "/mobile/os_GenerateSID2"}});
        StepUntilDone(*request, 3);
        ASSERT_FALSE(request->isDone()) << c.code;
        EXPECT_EQ(request->method(), c.method) << c.code;
        EXPECT_EQ(request->uploadBytes().size(), c.bodySize) << c.code;
        fake->Respond("*/os_GenerateSID2", 200, "{}");
        StepUntilDone(*request);
        EXPECT_EQ(request->result(), WebRequest::Result::kSuccess) << c.code;
    }

    // A server that sends the request round in circles ends it after as many redirects as curl follows.
    auto looping = WebRequest::Get("https://svc.test/mobile/os_Ping");
    looping->staysOnItsHost = true;
    looping->SendWebRequest();
    int32_t answered = 0;
    for (; answered < 40 && !looping->isDone(); ++answered)
    {
        fake->Respond("*", 302, "", {{"Location", "/mobile/os_Ping"}});
        engine->Step(0.1f);
    }
    EXPECT_TRUE(looping->isDone());
    EXPECT_EQ(looping->error(), "more than 32 redirects");
    EXPECT_TRUE(looping->redirectRefused());
    EXPECT_EQ(answered, WebRequest::c_maxRedirects + 1);
}
