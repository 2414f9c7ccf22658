#include "app/online-server/BrimorOnlineServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <simdjson.h>

#include "engine/core/Engine.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestPoller.h"
#include "engine/platform/FileSystem.h"
#include "support/PlatformTestFolder.h"
#include "tests/app/online-server/RawClient.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace {

// The server listens on port 0, so the system picks a free port and tests must take the address
// from Url() or Port(). Its log, state file and static folder all lie under m_folder.
class BrimorOnlineServerTest : public PlatformTestFolder
{
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs, so TearDown has to cope
    // with an engine or server that was never created.
    void SetUp() override
    {
        // Comes first because every path below is built from m_folder, which the base class
        // provides.
        PlatformTestFolder::SetUp();
        ::setenv("no_proxy", "127.0.0.1", 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        // Fetch steps this engine to move requests along, so it must exist before any request is
        // sent.
        engine = std::make_unique<Engine>();
        // The transport is set through a static call and so is shared by the process, which is why
        // TearDown takes it away again.
        WebRequestPoller::SetTransport(std::make_unique<CurlTransport>());
        ASSERT_TRUE(FileSystem::CreateDirectory(m_folder + "/static/Bundles"));
        ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/static/Bundles/e1.bytes", "bundle bytes"));
        // Lies one level above the static root, so the paths that climb out with ".." name a file
        // that really exists; a 404 for them is not just a missing file.
        ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/secret.txt", "outside"));
        server = std::make_unique<BrimorOnlineServer>(BrimorOnlineServer::Options{
            std::string(BRIMOR_SOURCE_DIR) + "/tests/fixtures/online", m_folder + "/static", m_folder + "/requests.log", 0,
            std::chrono::seconds(60), m_folder + "/stand-in.state"});
        ASSERT_TRUE(server->Start());
    }
    // Undoes SetUp from the client side inwards: first the transport, then the engine, then the
    // server, and the folder last because the server's log and state file are in it.
    void TearDown() override
    {
        WebRequestPoller::SetTransport(nullptr);
        engine.reset();
        server.reset();
        PlatformTestFolder::TearDown();
    }

    // Sends a GET and blocks until it is done or 400 rounds have passed. A request that does not
    // finish is reported as a failure but still returned, so callers can read it without a null
    // check.
    std::shared_ptr<WebRequest> Fetch(const std::string& path, WebRequest::Headers headers = {})
    {
        // The address is asked of the server at each call, so a test may replace the server and go
        // on using Fetch.
        auto request = WebRequest::Get(server->Url() + path);
        for (const auto& [name, value] : headers)
            request->SetRequestHeader(name, value);
        request->SendWebRequest();
        for (int i = 0; i < 400 && !request->isDone(); ++i)
        {
            // Each round waits for network activity and then steps the engine; the wait keeps the
            // loop from spinning while the answer is under way.
            WebRequestPoller::WaitForActivity(20);
            engine->Step(0.05f);
        }
        EXPECT_TRUE(request->isDone()) << path;
        return request;
    }

    // Reads the reply in rounds of 100 ms, each followed by `betweenRounds`, for at most five seconds (a
    // bound far above what an answer takes, never reached but by a server that does not answer).
    static int ReplyStatus(RawClient& client, const std::function<void()>& betweenRounds = {})
    {
        for (int round = 0; round < 50 && client.Status() == 0; ++round)
        {
            // The result is ignored because false means either a quiet 100 ms or a closed
            // connection. Once the server has closed, the remaining rounds return without waiting,
            // so the loop still ends soon.
            client.ReadFor(100);
            if (betweenRounds)
                betweenRounds();
        }
        // Still 0 if no whole status line came, which no expected status equals.
        return client.Status();
    }

    // Opens a connection of its own for each call, so the result tells whether the server still
    // accepts and answers new clients, whatever state the other connections are in.
    int ProbeStatus(const std::function<void()>& betweenRounds = {})
    {
        RawClient probe(server->Port());
        probe.Send("GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        return ReplyStatus(probe, betweenRounds);
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<BrimorOnlineServer> server;
};

}  // namespace

// Sends every row with the same three headers, two of them credentials, then reads back what the
// server recorded. Rows are checked before any override is set, since an override changes what
// os_Ping answers.
TEST_F(BrimorOnlineServerTest, AnswersOperationsAndFilesAndMasksCredentials)
{
    struct Case
    {
        const char* path;
        int64_t code;
        const char* bodyPart;
    };
    // The first two rows must keep their places: the checks below read requests[0] for its headers
    // and requests[1] for its query.
    const Case cases[] = {
        {"/mobile/os_Ping", 200, "\"Pong\":true"},
        {"/mobile/os_Ping?s_password=hunter2&s_uid=7", 200, "Pong"},
        {"/mobile/NoSuchOperation", 404, "no such page"},
        {"/mobile/..%2Fsecret", 404, "no such page"},
        {"/Bundles/e1.bytes", 200, "bundle bytes"},
        {"/Bundles/", 404, "no such page"},
        {"/../secret.txt", 404, "no such page"},
        {"/Bundles/../../secret.txt", 404, "no such page"},
    };
    for (const Case& c : cases)
    {
        auto reply = Fetch(c.path, {{"OS-AuthTicketData", "tick"}, {"OS-AuthCode", "code"}, {"OS-Zone", "Harbour"}});
        EXPECT_EQ(reply->responseCode(), c.code) << c.path;
        EXPECT_NE(reply->text().find(c.bodyPart), std::string::npos) << c.path << ": " << reply->text();
    }
    // Carries neither a device id nor a ticket, so sign-in is refused.
    auto authenticate = Fetch("/mobile/os_Authenticate");
    EXPECT_EQ(authenticate->responseCode(), 403);

    auto requests = server->Requests();
    // Refused and unknown requests are recorded too: eight rows and the sign-in make nine.
    ASSERT_EQ(requests.size(), std::size(cases) + 1);
    EXPECT_EQ(requests[1].path, "/mobile/os_Ping");
    // Only the value of the password is masked. The parameter names, their order, the leading
    // question mark and s_uid=7 stay readable.
    EXPECT_EQ(requests[1].query, "?s_password=***&s_uid=7");
    EXPECT_EQ(requests[0].Header("OS-AuthTicketData"), "***");
    EXPECT_EQ(requests[0].Header("OS-AuthCode"), "***");
    EXPECT_EQ(requests[0].Header("OS-Zone"), "Harbour");
    std::string log;
    ASSERT_TRUE(FileSystem::ReadAllText(m_folder + "/requests.log", log));
    EXPECT_NE(log.find("GET /mobile/os_Ping?s_password=***&s_uid=7"), std::string::npos);
    // Searches the whole log for the raw password, so it would also catch a leak outside the
    // masked request line.
    EXPECT_EQ(log.find("hunter2"), std::string::npos);

    // From here on os_Ping answers with the given status and body, and the body goes out as it is,
    // without having to be JSON.
    server->Override("os_Ping", 500, "not json at all");
    auto overridden = Fetch("/mobile/os_Ping");
    EXPECT_EQ(overridden->responseCode(), 500);
    EXPECT_EQ(overridden->text(), "not json at all");
    // The later override replaces the earlier one: the next call gets 204 and no longer 500.
    EXPECT_TRUE(server->OverrideFixture("os_Ping", std::string(BRIMOR_SOURCE_DIR) + "/tests/fixtures/online/variants/empty_204.json"));
    EXPECT_EQ(Fetch("/mobile/os_Ping")->responseCode(), 204);
}

// Follows one device from its new identity through sign-in to its session token, then tries the
// key and the token where each should and should not count, and last repeats the sign-in against a
// restarted server.
TEST_F(BrimorOnlineServerTest, DeviceSignInAndTheTicketCheck)
{
    auto identity = Fetch("/mobile/os_GenerateSID");
    simdjson::dom::parser parser;
    std::string_view mid, key;
    // Errors travel along in the simdjson result, so a reply that is not JSON or lacks "d" shows
    // up in the two ASSERTs below.
    auto d = parser.parse(identity->text())["d"];
    ASSERT_EQ(d["mid"].get(mid), simdjson::SUCCESS);
    ASSERT_EQ(d["accessKey"].get(key), simdjson::SUCCESS);
    // Copied into strings because the views point into memory owned by the parser, and the next
    // parse call reuses it.
    const std::string uid(mid), accessKey(key);
    auto other = Fetch("/mobile/os_GenerateSID");
    EXPECT_EQ(other->text().find(accessKey), std::string::npos);  // every identity is new
    std::string_view otherMid;
    ASSERT_EQ(parser.parse(other->text())["d"]["mid"].get(otherMid), simdjson::SUCCESS);
    const std::string otherUid(otherMid);

    // The device id is real and only the key is wrong, so the refusal comes from the key check.
    // The HTTP status is 403, while the 502 is an error code inside the body.
    auto wrongKey = Fetch("/mobile/os_Authenticate?s_uid=" + uid, {{"OS-AuthTicketData", "not-the-key"}});
    EXPECT_EQ(wrongKey->responseCode(), 403);
    EXPECT_NE(wrongKey->text().find("\"s_ErrorsCodes\":\"502\""), std::string::npos);
    auto signedIn = Fetch("/mobile/os_Authenticate?s_uid=" + uid, {{"OS-AuthTicketData", accessKey}});
    EXPECT_EQ(signedIn->responseCode(), 200);
    // The token comes in a response header, not in the body; the table below uses it as the ticket
    // of later requests.
    const std::string token = signedIn->GetResponseHeader("OS-AuthResponse");
    // rfind with position 0 matches only at the start, so this checks the prefix alone and leaves
    // the rest of the token open.
    EXPECT_EQ(token.rfind("session-", 0), 0u);

    struct Case
    {
        const char* name;
        const char* path;
        WebRequest::Headers headers;
        int64_t code;
    };
    const Case cases[] = {
        {"token", "/mobile/CreateUserProfile", {{"OS-AuthTicketData", token}}, 200},
        {"access key is no session", "/mobile/CreateUserProfile", {{"OS-AuthTicketData", accessKey}}, 403},
        // Before its session a device's access key is its ticket, under the device provider, for it alone.
        {"access key as the device's ticket", "/mobile/GetTodaysInfocast",
         {{"OS-AuthTicketData", accessKey}, {"OS-AuthProvider", "16"}, {"OS-UID", uid}}, 200},
        {"access key of another device", "/mobile/GetTodaysInfocast",
         {{"OS-AuthTicketData", accessKey}, {"OS-AuthProvider", "16"}, {"OS-UID", otherUid}}, 403},
        {"device ticket without its device", "/mobile/GetTodaysInfocast", {{"OS-AuthTicketData", accessKey}, {"OS-AuthProvider", "16"}}, 403},
        {"wrong key as the device's ticket", "/mobile/GetTodaysInfocast",
         {{"OS-AuthTicketData", "not-the-key"}, {"OS-AuthProvider", "16"}, {"OS-UID", uid}}, 403},
        {"session token is no access key", "/mobile/GetTodaysInfocast",
         {{"OS-AuthTicketData", token}, {"OS-AuthProvider", "16"}, {"OS-UID", uid}}, 403},
        {"public code", "/mobile/GetTodaysInfocast", {{"OS-AuthCode", "code"}}, 200},
        {"nothing", "/mobile/GetTodaysInfocast", {}, 403},
        {"public operation", "/mobile/os_Ping", {}, 200},
        {"probe page", "/probe", {}, 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fetch(c.path, c.headers)->responseCode(), c.code) << c.name;
    EXPECT_NE(Fetch("/probe")->text().find("schema.org/WebPage"), std::string::npos);
    // Covers the successful sign-in and the rows that sent the real key: none of them may appear
    // unmasked in the record.
    for (const auto& request : server->Requests())
        EXPECT_NE(request.Header("OS-AuthTicketData"), accessKey);

    // A later run of the stand-in over the same state still knows the identity; the state holds no key.
    server = std::make_unique<BrimorOnlineServer>(BrimorOnlineServer::Options{
        std::string(BRIMOR_SOURCE_DIR) + "/tests/fixtures/online", {}, {}, 0, std::chrono::seconds(60), m_folder + "/stand-in.state"});
    // The assignment has destroyed the former server by now, so the two never run side by side on
    // the state file. The new one gets a new port, which Fetch picks up through Url().
    ASSERT_TRUE(server->Start());
    EXPECT_EQ(Fetch("/mobile/os_Authenticate?s_uid=" + uid, {{"OS-AuthTicketData", accessKey}})->responseCode(), 200);
    // The wrong key is still refused after the restart, so the 200 above is not simply given to
    // any known device id.
    EXPECT_EQ(Fetch("/mobile/os_Authenticate?s_uid=" + uid, {{"OS-AuthTicketData", "not-the-key"}})->responseCode(), 403);
    std::string state;
    ASSERT_TRUE(FileSystem::ReadAllText(m_folder + "/stand-in.state", state));
    EXPECT_NE(state.find(uid), std::string::npos);
    EXPECT_EQ(state.find(accessKey), std::string::npos);
}

// The server counts how often each UUID arrives, so a batch sent again is visible as a count above
// one. A batch is taken whole or not at all.
TEST_F(BrimorOnlineServerTest, MetricBatchesAreKeptByUuidAndABadBatchIsRefused)
{
    // Posts one batch and returns the status, driving the engine in the same rounds as Fetch.
    auto post = [&](const std::string& body) {
        auto request = WebRequest::Post(server->Url() + "/mobile/AddMetrics", std::vector<uint8_t>(body.begin(), body.end()),
                                        "application/json");
        request->SetRequestHeader("OS-AuthCode", "code");
        request->SendWebRequest();
        for (int i = 0; i < 400 && !request->isDone(); ++i)
        {
            WebRequestPoller::WaitForActivity(20);
            engine->Step(0.05f);
        }
        return request->responseCode();
    };
    EXPECT_EQ(post(R"([{"s__Name":"A","s__UUID":"u-1"},{"s__Name":"B","s__UUID":"u-2"}])"), 200);
    EXPECT_EQ(post(R"([{"s__Name":"A","s__UUID":"u-1"}])"), 200);
    for (const char* bad : {R"([{"s__Name":"A","s__UUID":"u-3"},{"s__Name":"cut)", R"([{"s__Name":"no uuid"}])", R"({"s__UUID":"u-4"})", ""})
        EXPECT_EQ(post(bad), 400) << bad;
    // Compares the whole map: u-1 came in two accepted batches and u-2 in one. u-3 must be absent
    // although its entry was complete before its batch broke off, and so must u-4, which came in
    // an object instead of an array.
    EXPECT_EQ(server->MetricsReceived(), (std::map<std::string, int32_t>{{"u-1", 2}, {"u-2", 1}}));
}

// The statistics answer per episode and the ticker per locale; a choice upload is kept per device and
// the request log names each batch's metrics and holds the upload's body.
TEST_F(BrimorOnlineServerTest, AnswersPerQueryAndTheUploadIsKept)
{
    // This code stands in for a ticket, so these requests need no sign-in.
    const WebRequest::Headers code = {{"OS-AuthCode", "code"}};
    struct Case
    {
        const char* path;
        // Looked for as exact text, so the order of keys, the spacing and the form of numbers in
        // the answer matter.
        const char* fragment;
    } cases[] = {
        {"/mobile/CommunityFactsGetEpisode?i16_episode=1", R"({"s_factID":"E1_HARBOUR_ASKED_PELL","f_rate":0.375})"},
        {"/mobile/CommunityFactsGetEpisode?i16_episode=2", R"({"d":{"results":[]}})"},
        {"/mobile/GetTodaysInfocast?i16_episode=1&s_locale=en&b_isDigital=true", "The ferry runs on the evening tide today."},
        {"/mobile/GetTodaysInfocast?i16_episode=1&s_locale=de&b_isDigital=true", "Die F\xC3\xA4hre f\xC3\xA4hrt heute mit der Abendflut."},
    };
    for (const Case& c : cases)
        EXPECT_NE(Fetch(c.path, code)->text().find(c.fragment), std::string::npos) << c.path;

    // Like the helper in the metrics test, but takes the path too, since the upload names its
    // device in the query.
    auto post = [&](const std::string& path, const std::string& body) {
        auto request = WebRequest::Post(server->Url() + path, std::vector<uint8_t>(body.begin(), body.end()), "application/json");
        request->SetRequestHeader("OS-AuthCode", "code");
        request->SendWebRequest();
        for (int i = 0; i < 400 && !request->isDone(); ++i)
        {
            WebRequestPoller::WaitForActivity(20);
            engine->Step(0.05f);
        }
        return request->responseCode();
    };
    const std::string upload = R"({"episode":1,"save":1,"statFinal":false,"E1":{"You Attacked":true,"You Ran":false}})";
    EXPECT_EQ(post("/mobile/UpdateUserProfileGameSpecific?s_uid=mid-1", upload), 200);
    EXPECT_EQ(post("/mobile/AddMetrics", R"([{"s__Name":"hardware","s__UUID":"u-1"},{"s__Name":"boundary","s__UUID":"u-2"}])"), 200);
    EXPECT_EQ(server->ProfileBody("mid-1"), upload);
    // A device that uploaded nothing gives an empty string, not an error.
    EXPECT_TRUE(server->ProfileBody("mid-2").empty());
    std::string log;
    ASSERT_TRUE(FileSystem::ReadAllText(m_folder + "/requests.log", log));
    // The log line is method, path with query, a space and the unchanged body; the newline in the
    // search proves that nothing follows it.
    EXPECT_NE(log.find("POST /mobile/UpdateUserProfileGameSpecific?s_uid=mid-1 " + upload + "\n"), std::string::npos) << log;
    // For a metrics batch the log holds the names in the order sent, in place of the body.
    EXPECT_NE(log.find("POST /mobile/AddMetrics metrics: hardware, boundary\n"), std::string::npos) << log;
}

// A body length that is no number, or one past what the server takes, is refused with the head alone;
// the server answers the next client as before.
TEST_F(BrimorOnlineServerTest, ABodyLengthThatIsNoNumberWithinTheCeilingIsRefusedAndTheServerGoesOn)
{
    // Digits that are too large give 413 and text that is no number gives 400.
    // 18446744073709551616 is 2^64, which would wrap to 0 in unchecked 64-bit arithmetic, and
    // 12abc would pass as 12 if parsing stopped at the first letter. The ceiling plus one is the
    // smallest length refused.
    const struct
    {
        std::string length;
        int status;
    } cases[] = {
        {"99999999999999999999999", 413},
        {"18446744073709551616", 413},
        {std::to_string(BrimorOnlineServer::c_maxBodyBytes + 1), 413},
        {"300000000", 413},
        {"-1", 400},
        {"12abc", 400},
        {"", 400},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("Content-Length: " + c.length);
        RawClient client(server->Port());
        ASSERT_TRUE(client.connected());
        // Only one byte of the body follows the head, so an answer can come only if the server
        // decides from the head and does not wait for the rest.
        client.Send("POST /mobile/AddMetrics HTTP/1.1\r\nHost: 127.0.0.1\r\nOS-AuthCode: code\r\nContent-Length: " + c.length +
                    "\r\n\r\n[");
        EXPECT_EQ(ReplyStatus(client), c.status) << client.received();
        // The refused client is still in scope and its socket open, so the probe is answered
        // beside it.
        EXPECT_EQ(ProbeStatus(), 200);
    }
    EXPECT_EQ(server->MetricsReceived(), (std::map<std::string, int32_t>{}));
}

// Clients that send their request slowly, or nothing at all, hold up no other: a probe is answered while
// they go on sending a byte at a time.
TEST_F(BrimorOnlineServerTest, AStalledClientHoldsUpNoOther)
{
    const struct
    {
        const char* name;
        std::string start;  // then a byte every round, unless nothing is sent at all
        bool trickles;
    } cases[] = {
        {"connected and silent", "", false},
        {"a head a byte at a time", "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ", true},
        {"a body a byte at a time", "POST /mobile/AddMetrics HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000\r\n\r\n[", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<RawClient>> stalled;
        // Three at once, so that a server which could spare one or two connections would still be
        // caught.
        for (int i = 0; i < 3; ++i)
        {
            stalled.push_back(std::make_unique<RawClient>(server->Port()));
            ASSERT_TRUE(stalled.back()->connected());
            stalled.back()->Send(c.start);
        }
        // The callback runs after each read of the probe, the first included, so every trickling
        // client sends at least one byte before the probe's status is returned.
        EXPECT_EQ(ProbeStatus([&] {
                      if (c.trickles)
                          for (auto& client : stalled)
                              client->Send("a");
                  }),
                  200);
        for (auto& client : stalled)
            EXPECT_EQ(client->Status(), 0) << client->received();
    }
}

// A body past the ceiling is refused (413) before it is read, announced or not, and so is a head past
// its bound (431); a body within the ceiling is answered whole, and the record keeps only its start.
TEST_F(BrimorOnlineServerTest, ABodyPastTheCeilingIsRefusedAndTheRecordKeepsABoundedPart)
{
    const size_t ceiling = BrimorOnlineServer::c_maxBodyBytes;
    // Ends without the blank line, so that each request below can add its own length header and
    // close the head itself.
    const std::string head = "POST /mobile/UpdateUserProfileGameSpecific?s_uid=mid-1 HTTP/1.1\r\nHost: 127.0.0.1\r\nOS-AuthCode: code\r\n";
    std::string chunked = head + "Transfer-Encoding: chunked\r\n\r\n";
    // Each chunk carries 0x10000 (65536) bytes, its size written in hex. Because the loop also
    // runs when sent equals the ceiling, the total always passes it: a ceiling of 131072 would
    // give chunks at 0, 65536 and 131072, 196608 bytes in all.
    for (size_t sent = 0; sent <= ceiling; sent += 0x10000)
        chunked += "10000\r\n" + std::string(0x10000, 'c') + "\r\n";
    // The chunk of size zero ends the body, so the request is well formed and only its size is at
    // fault.
    chunked += "0\r\n\r\n";
    const struct
    {
        const char* name;
        std::string request;
        int status;
    } refused[] = {
        {"announced", head + "Content-Length: " + std::to_string(ceiling + 1) + "\r\n\r\n" + std::string(0x10000, 'a'), 413},
        {"chunked", chunked, 413},
        {"a head past its bound", head + "X-Long: " + std::string(HttpServer::c_headBytes, 'h') + "\r\nContent-Length: 2\r\n\r\n[]", 431},
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.name);
        RawClient client(server->Port());
        // The result of Send is not checked, because the server may answer and close before it has
        // taken everything; the status of the reply decides.
        client.Send(c.request);
        EXPECT_EQ(ReplyStatus(client), c.status) << client.received().substr(0, 200);
    }
    // None of the refused uploads left anything behind. The accepted one below uses the same
    // device id, so this has to be checked first.
    EXPECT_EQ(server->ProfileBody("mid-1"), "");

    RawClient client(server->Port());
    const std::string body(ceiling, 'w');
    // Exactly the ceiling, the largest length accepted; one byte more was refused above.
    client.Send(head + "Content-Length: " + std::to_string(ceiling) + "\r\n\r\n" + body);
    EXPECT_EQ(ReplyStatus(client), 200) << client.received().substr(0, 200);
    EXPECT_EQ(server->ProfileBody("mid-1").size(), ceiling);
    const std::vector<BrimorOnlineServer::RecordedRequest> requests = server->Requests();
    ASSERT_FALSE(requests.empty());
    // The stored profile keeps the full body, while the request record is cut to its own smaller
    // bound.
    EXPECT_EQ(requests.back().body.size(), BrimorOnlineServer::c_recordedBodyBytes);
    // Compared inside EXPECT_TRUE so that a failure does not print both long strings.
    EXPECT_TRUE(requests.back().body == body.substr(0, BrimorOnlineServer::c_recordedBodyBytes));
    for (const BrimorOnlineServer::RecordedRequest& request : requests)
        EXPECT_LE(request.body.size(), BrimorOnlineServer::c_recordedBodyBytes);
}
