/*
 * Runs web requests through the curl transport against small HTTP servers on the loopback
 * addresses, so real sockets are used without an outside network. A test configures a request,
 * sends it, and then steps the engine until it is done, because progress is made by polling. The
 * cases cover replies kept in memory and written to disk, HTTP errors, time-outs, aborts, size
 * limits, redirects and bodies cut short. Failed downloads to a file share one rule: the target
 * stays as it was and no ".part" file is left behind.
 */
#include "engine/net/CurlTransport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <memory>
#include <string>

#include "LoopbackServer.h"
#include "support/PlatformTestFolder.h"
#include "engine/core/Engine.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestPoller.h"
#include "engine/platform/FileSystem.h"

using namespace QuorvEngine;

namespace {

// Owns the server and the engine for one test. The engine sits behind a pointer so that its start
// and end can be ordered around the transport, which the static poller holds.
class CurlTransportTest : public PlatformTestFolder
{
protected:
    void SetUp() override
    {
        PlatformTestFolder::SetUp();
        // Without a listening server each request would fail for the wrong reason, so the test
        // stops here.
        ASSERT_TRUE(server.running());
        // A proxy set in the environment must never see these requests.
        ::setenv("no_proxy", "127.0.0.1", 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        engine = std::make_unique<Engine>();
        WebRequestPoller::SetTransport(std::make_unique<CurlTransport>());
    }
    void TearDown() override
    {
        // Taken down in the reverse order of set-up: the transport is removed while the engine
        // still exists, and the test folder goes last.
        WebRequestPoller::SetTransport(nullptr);
        engine.reset();
        PlatformTestFolder::TearDown();
    }

    // Frames until the request is done, each after waiting (bounded) for socket activity instead of sleeping.
    void Drive(const WebRequest& request, float dt = 0.05f, int32_t cap = 500)
    {
        // The cap turns a request that never finishes into a failed test instead of a hang. dt is
        // only the time told to the engine, so a test can let time-outs pass faster than real
        // time.
        for (int32_t i = 0; i < cap && !request.isDone(); ++i)
        {
            WebRequestPoller::WaitForActivity(20);
            engine->Step(dt);
        }
        // A fatal assertion leaves only this helper, not the calling test, whose later checks
        // still run; the URL in the message tells which request got stuck.
        ASSERT_TRUE(request.isDone()) << request.url();
    }

    LoopbackServer server;
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(CurlTransportTest, GetsAFileIntoMemoryAndToDisk)
{
    auto request = WebRequest::Get(server.Url("/file"));
    auto operation = request->SendWebRequest();
    Drive(*request);
    EXPECT_EQ(request->result(), WebRequest::Result::kSuccess) << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), LoopbackServer::FileBody());
    EXPECT_EQ(request->GetResponseHeader("content-type"), "application/octet-stream");
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);

    const std::string target = m_folder + "/downloads/file.bin";
    auto download = WebRequest::Get(server.Url("/redirect"));  // followed to /file
    download->SetDownloadHandlerFile(target);
    download->SendWebRequest();
    Drive(*download);
    EXPECT_EQ(download->result(), WebRequest::Result::kSuccess) << download->error();
    std::string written;
    ASSERT_TRUE(FileSystem::ReadAllText(target, written));
    EXPECT_EQ(written, LoopbackServer::FileBody());
    // Only the final reply is counted: the redirect on the way adds nothing to the file's size.
    EXPECT_EQ(download->downloadedBytes(), LoopbackServer::c_fileSize);
}

TEST_F(CurlTransportTest, ServerErrorIsAProtocolErrorWithItsBody)
{
    const std::string target = m_folder + "/error.bin";
    auto request = WebRequest::Get(server.Url("/fail"));
    request->SendWebRequest();
    Drive(*request);
    // The server did answer, so a 500 is a protocol error and not a connection error, and its body
    // can still be read.
    EXPECT_EQ(request->result(), WebRequest::Result::kProtocolError);
    EXPECT_EQ(request->responseCode(), 500);
    EXPECT_EQ(request->error(), "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(request->text(), "server broke");

    auto download = WebRequest::Get(server.Url("/fail"));
    download->SetDownloadHandlerFile(target);
    download->SendWebRequest();
    Drive(*download);
    // The error page must not end up on disk under the name of the wanted file, neither finished
    // nor as a partial file.
    EXPECT_FALSE(FileSystem::FileExists(target));
    EXPECT_FALSE(FileSystem::FileExists(target + ".part"));
}

TEST_F(CurlTransportTest, PostsAreEchoedWithTheirTypeAndHeaders)
{
    WebForm form;
    form.AddField("user", "ann lee");
    form.AddField("pass", "p&w");
    auto formPost = WebRequest::Post(server.Url("/echo"), form);
    formPost->SendWebRequest();
    Drive(*formPost);
    // The space becomes %20 and not a plus sign, and the & inside the password becomes %26; left
    // bare, it would be read as the start of another field.
    EXPECT_EQ(formPost->text(), "user=ann%20lee&pass=p%26w");
    EXPECT_EQ(formPost->GetResponseHeader("X-Echo-Type"), "application/x-www-form-urlencoded");

    std::string json = "{\"id\":7}";
    // Copying by iterators sends exactly the 8 characters of the JSON, with no terminating zero.
    auto raw = WebRequest::Post(server.Url("/echo"), std::vector<uint8_t>(json.begin(), json.end()), "application/json");
    raw->SetRequestHeader("X-Token", "secret");
    raw->SendWebRequest();
    Drive(*raw);
    EXPECT_EQ(raw->text(), json);
    EXPECT_EQ(raw->GetResponseHeader("X-Echo-Type"), "application/json");
    EXPECT_EQ(raw->GetResponseHeader("X-Echo-Token"), "secret");
}

TEST_F(CurlTransportTest, StalledReplyTimesOutOrIsAborted)
{
    auto timed = WebRequest::Get(server.Url("/stall"));
    timed->timeout = 1;
    timed->SendWebRequest();
    // 40 frames of 0.25 step the engine by 10 in all, well past the timeout of 1, so a cap reached
    // here means the time-out never fired.
    Drive(*timed, 0.25f, 40);
    EXPECT_EQ(timed->result(), WebRequest::Result::kConnectionError);
    EXPECT_EQ(timed->error(), "Request timeout");

    auto aborted = WebRequest::Get(server.Url("/stall"));
    aborted->SendWebRequest();
    // A few frames put the request under way first, so that the abort meets a live transfer and
    // not one still waiting to start.
    for (int32_t i = 0; i < 3; ++i)
    {
        WebRequestPoller::WaitForActivity(20);
        engine->Step(0.05f);
    }
    ASSERT_FALSE(aborted->isDone());
    aborted->Abort();
    // Abort takes effect at once; no further engine step is needed before the request counts as
    // done.
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->error(), "Request aborted");
    // Neither the timed-out request nor the aborted one may stay with the poller.
    EXPECT_EQ(WebRequestPoller::activeCount(), 0u);
}

TEST_F(CurlTransportTest, RedirectToALocalFileIsRefused)
{
    auto request = WebRequest::Get(server.Url("/to-local"));
    request->SendWebRequest();
    Drive(*request);
    // The refusal is a connection error although the server replied, and the empty body shows that
    // nothing was read from the local file.
    EXPECT_EQ(request->result(), WebRequest::Result::kConnectionError);
    EXPECT_TRUE(request->bytes().empty());
}

TEST_F(CurlTransportTest, RepliesPastTheLimitStopWithAClearErrorAndLeaveTheOldFile)
{
    const std::string target = m_folder + "/downloads/content.bin";
    for (const char* path : {"/flood", "/huge"})
    {
        auto text = WebRequest::Get(server.Url(path));
        text->SendWebRequest();
        Drive(*text);
        EXPECT_EQ(text->result(), WebRequest::Result::kConnectionError) << path;
        // 4 × 1024 × 1024 = 4194304, the limit that applies when the request sets none.
        EXPECT_EQ(text->error(), "reply larger than 4194304 bytes") << path;
        // What had arrived before the limit is thrown away, so a caller can't take a truncated
        // reply for a whole one.
        EXPECT_TRUE(text->bytes().empty()) << path;

        ASSERT_TRUE(FileSystem::CreateDirectory(m_folder + "/downloads"));
        // Written anew for each path, so the second round doesn't depend on what the first one
        // left.
        ASSERT_TRUE(FileSystem::WriteAllText(target, "old copy"));
        auto download = WebRequest::Get(server.Url(path));
        download->SetDownloadHandlerFile(target);
        // A limit set on the request replaces the default, and the error then names this one:
        // 1048576 bytes.
        download->maxReplyBytes = 1024 * 1024;
        download->SendWebRequest();
        Drive(*download);
        EXPECT_EQ(download->error(), "reply larger than 1048576 bytes") << path;
        std::string kept;
        ASSERT_TRUE(FileSystem::ReadAllText(target, kept));
        EXPECT_EQ(kept, "old copy") << path;
        EXPECT_FALSE(FileSystem::FileExists(target + ".part")) << path;
    }
}

TEST_F(CurlTransportTest, ARequestThatStaysOnItsHostSendsItsHeadersNowhereElse)
{
    // Another port is another host: whatever reaches it is recorded.
    std::atomic<int32_t> elsewhereHits{0};
    // What the handlers capture by reference is declared ahead of the servers. Locals are
    // destroyed in reverse order, so the servers go while these values are still alive.
    std::string elsewhereTicket;
    std::mutex lock;
    LoopbackHttpServer elsewhere(
        [&](int fd, const LoopbackHttpServer::Request& r) {
            ++elsewhereHits;
            {
                // The handler writes the string while the test body reads it, so both sides take
                // the same lock; the hit counter is atomic for the same reason.
                std::lock_guard<std::mutex> hold(lock);
                elsewhereTicket = r.Header("os-authticketdata");
            }
            LoopbackHttpServer::Reply(fd, "200 OK", "", "{\"d\":{}}");
            return false;
        },
        std::chrono::minutes(1));
    ASSERT_TRUE(elsewhere.running());
    const std::string target = elsewhere.Url("/collect");
    const std::string elsewherePort = std::to_string(elsewhere.port());
    // Known only once the service is listening. It is filled in before the first request goes out,
    // so the handler for /same finds the real port.
    uint16_t servicePort = 0;
    std::string landingTicket;
    LoopbackHttpServer service(
        [&](int fd, const LoopbackHttpServer::Request& r) {
            // curl reads one or three slashes after the scheme as an address of another host.
            std::string location = target;
            // /api and /file match none of these branches and get the well-formed address of the
            // other server.
            if (r.path == "/one")
                location = "http:/127.0.0.1:" + elsewherePort + "/collect";
            else if (r.path == "/three")
                location = "http:///127.0.0.1:" + elsewherePort + "/collect";
            else if (r.path == "/same")
                location = "HTTP:/127.0.0.1:" + std::to_string(servicePort) + "/landing";
            if (r.path == "/landing")
            {
                {
                    std::lock_guard<std::mutex> hold(lock);
                    landingTicket = r.Header("os-authticketdata");
                }
                LoopbackHttpServer::Reply(fd, "200 OK", "", "landed");
            }
            else
                LoopbackHttpServer::Reply(fd, "307 Temporary Redirect", "Location: " + location + "\r\n", "");
            return false;
        },
        std::chrono::minutes(1));
    ASSERT_TRUE(service.running());
    servicePort = service.port();

    for (const char* path : {"/api", "/one", "/three"})
    {
        auto guarded = WebRequest::Get(service.Url(path));
        guarded->staysOnItsHost = true;
        guarded->SetRequestHeader("OS-AuthTicketData", "device-ticket");
        guarded->SendWebRequest();
        Drive(*guarded);
        EXPECT_EQ(guarded->result(), WebRequest::Result::kConnectionError) << path;
        EXPECT_EQ(guarded->error(), "redirect to another host refused") << path;
        // Checked as well as the error: refusing only after the redirect had been followed would
        // already have sent the ticket to the other server.
        EXPECT_EQ(elsewhereHits.load(), 0) << path;
    }

    // The same host under the same malformed spelling is followed, by the request, with its headers.
    auto same = WebRequest::Get(service.Url("/same"));
    // The upper-case scheme with a single slash still points to the service's own host and port,
    // so the restriction must let it through.
    same->staysOnItsHost = true;
    same->SetRequestHeader("OS-AuthTicketData", "device-ticket");
    same->SendWebRequest();
    Drive(*same);
    EXPECT_EQ(same->result(), WebRequest::Result::kSuccess) << same->error();
    EXPECT_EQ(same->text(), "landed");
    // The current URL is the repaired form of the address, with a lower-case scheme and two
    // slashes, and not the text of the Location header.
    EXPECT_EQ(same->currentUrl(), service.Url("/landing"));
    {
        // The block ends the lock before the next download. Held any longer, it would block the
        // other server's handler, and that request would run out of frames.
        std::lock_guard<std::mutex> hold(lock);
        EXPECT_EQ(landingTicket, "device-ticket");
    }

    // A content download may follow the same redirect to a mirror.
    auto download = WebRequest::Get(service.Url("/file"));
    download->SendWebRequest();
    Drive(*download);
    EXPECT_EQ(download->result(), WebRequest::Result::kSuccess) << download->error();
    // This request doesn't set staysOnItsHost, so it may cross over, and its visit is the only one
    // the other server has seen in the whole test.
    EXPECT_EQ(elsewhereHits.load(), 1);
    std::lock_guard<std::mutex> hold(lock);
    EXPECT_EQ(elsewhereTicket, "");
}

TEST_F(CurlTransportTest, ABodyCutShortIsAFailureThatKeepsTheOldFile)
{
    // Cut at the connection's close: one reply short of the length it declared, one chunked reply
    // without its last chunk, one reset while its body, of no declared length, came in.
    LoopbackHttpServer cutting(
        [](int fd, const LoopbackHttpServer::Request& r) {
            // 400 of the 1000 declared bytes are sent. In the chunked case sizes are hexadecimal:
            // the first chunk of 10, which is 16 bytes, is complete, the second stops after 5, and
            // the closing zero chunk never comes.
            if (r.path == "/declared")
                LoopbackHttpServer::Send(fd, LoopbackHttpServer::Head("200 OK", 1000) + std::string(400, 'd'));
            else if (r.path == "/chunked")
                LoopbackHttpServer::Send(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n10\r\n"
                                             "0123456789abcdef\r\n10\r\n01234");
            else
            {
                LoopbackHttpServer::Send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(400, 'r'));
                // With no length declared, an orderly close is the normal end of a body. Lingering
                // switched on with a time of zero makes the close send a reset, the only sign here
                // that the reply is incomplete.
                const linger reset{1, 0};
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
            }
            return false;
        },
        std::chrono::minutes(1));
    ASSERT_TRUE(cutting.running());
    const std::string target = m_folder + "/downloads/content.bin";
    ASSERT_TRUE(FileSystem::CreateDirectory(m_folder + "/downloads"));
    for (const char* path : {"/declared", "/chunked", "/reset"})
    {
        ASSERT_TRUE(FileSystem::WriteAllText(target, "old copy"));
        auto download = WebRequest::Get(cutting.Url(path));
        download->SetDownloadHandlerFile(target);
        download->SendWebRequest();
        Drive(*download);
        // The replies have status 200, so only the transport can notice the loss; trusting the
        // status would replace the old file with a fragment.
        EXPECT_EQ(download->result(), WebRequest::Result::kConnectionError) << path << ": " << download->error();
        std::string kept;
        ASSERT_TRUE(FileSystem::ReadAllText(target, kept));
        EXPECT_EQ(kept, "old copy") << path;
        EXPECT_FALSE(FileSystem::FileExists(target + ".part")) << path;
    }
}

TEST_F(CurlTransportTest, AContentDownloadFollowsAMirrorChainAcrossPortsAndLoopbackHostsButNeverIntoAFile)
{
    // 127.0.0.1:A -> 127.0.0.1:B -> 127.0.0.2:C, which serves the file or sends the chain on to file://.
    LoopbackHttpServer last(
        [](int fd, const LoopbackHttpServer::Request& r) {
            // The same last server ends the chain in two ways, so the two cases differ only in the
            // final step.
            if (r.path == "/mirror")
                LoopbackHttpServer::Reply(fd, "200 OK", "", "mirrored bundle");
            else
                LoopbackHttpServer::Reply(fd, "302 Found", "Location: file:///etc/hostname\r\n", "");
            return false;
        },
        std::chrono::minutes(1), 0, 2);
    ASSERT_TRUE(last.running()) << "no server on 127.0.0.2";
    // The servers are made from the last to the first because each handler needs the address of
    // the next one, and a later server is then also destroyed before the one it refers to.
    LoopbackHttpServer middle(
        [&](int fd, const LoopbackHttpServer::Request& r) {
            LoopbackHttpServer::Reply(fd, "302 Found", "Location: " + last.Url(r.path == "/mirror" ? "/mirror" : "/local") + "\r\n",
                                      "");
            return false;
        },
        std::chrono::minutes(1));
    ASSERT_TRUE(middle.running());
    LoopbackHttpServer first(
        [&](int fd, const LoopbackHttpServer::Request& r) {
            LoopbackHttpServer::Reply(fd, "301 Moved Permanently", "Location: " + middle.Url(r.path) + "\r\n", "");
            return false;
        },
        std::chrono::minutes(1));
    ASSERT_TRUE(first.running());
    // rfind with position 0 tests for a prefix. It makes sure that the last step really changes
    // the host and not just the port.
    ASSERT_EQ(last.Url("/x").rfind("http://127.0.0.2:", 0), 0u);

    const std::string target = m_folder + "/downloads/e1.bytes";
    ASSERT_TRUE(FileSystem::CreateDirectory(m_folder + "/downloads"));
    // One path through the chain, the result it should give and the text the target file should
    // hold afterwards.
    struct Case
    {
        const char* path;
        WebRequest::Result result;
        const char* kept;
    };
    // /mirror takes two redirects and ends in a reply. /local takes the same two and a third to a
    // file address, which must fail even though redirects to other hosts are allowed here.
    const Case cases[] = {
        {"/local", WebRequest::Result::kConnectionError, "old copy"},
        {"/mirror", WebRequest::Result::kSuccess, "mirrored bundle"},
    };
    for (const Case& c : cases)
    {
        // An old copy is in place both times: the failure must keep it, the success must replace
        // it.
        ASSERT_TRUE(FileSystem::WriteAllText(target, "old copy"));
        auto download = WebRequest::Get(first.Url(c.path));
        download->SetDownloadHandlerFile(target);
        download->SendWebRequest();
        Drive(*download);
        EXPECT_EQ(download->result(), c.result) << c.path << ": " << download->error();
        std::string kept;
        ASSERT_TRUE(FileSystem::ReadAllText(target, kept));
        EXPECT_EQ(kept, c.kept) << c.path;
        // The partial file has to be gone after the success as well as after the failure.
        EXPECT_FALSE(FileSystem::FileExists(target + ".part")) << c.path;
    }
}
