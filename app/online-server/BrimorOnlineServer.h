#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/online-server/HttpServer.h"

// A local stand-in of the publisher's online services, on 127.0.0.1 only. It answers
// "/mobile/<operation>" from the fixture folder (one "<operation>.json" per operation, holding the
// reply's "status", "headers" and "body"), 404 otherwise, and records every request with the values of
// tickets, codes and passwords masked. With a static folder it also serves that folder's files by path
// for GET (no listings; a path that leaves the folder is answered 404): the sample's content server.
// It stops when destroyed, or by itself when its lifetime is over.
//
// Device sign-in is played for real: "os_GenerateSID" hands out a new random identifier and access key,
// "os_Authenticate" gives a session token to the key it gave that "s_uid", and every operation the
// fixture description does not mark public needs a ticket: that token, or the public code, or, under
// the device provider's number (16), the access key of the device named in "OS-UID"; a refused ticket
// is answered 403 naming server error 502. "AddMetrics" reads its batch, a JSON array of
// metric objects (else 400), and keeps each metric by its "s__UUID", counting any seen before.
// "UpdateUserProfileGameSpecific" keeps its body per "s_uid". The request log names each metric batch's
// metrics and holds each choice upload's body. "/probe" is a page for reachability tests.
//
// A request body past c_maxBodyBytes is refused (413) unread, and the record keeps at most the first
// c_recordedBodyBytes of each body, so that what a client sends never piles up in the server.
class BrimorOnlineServer
{
public:
    static constexpr size_t c_maxBodyBytes = 1024 * 1024;
    static constexpr size_t c_recordedBodyBytes = 64 * 1024;

    struct Options
    {
        std::string fixtures;
        std::string staticFolder;
        // Appends one line per request, masked as the record is.
        std::string logFile;
        uint16_t port = 0;
        std::chrono::seconds lifetime{120};
        // Keeps the device identities handed out between runs: one uid and the SHA-256 of its access
        // key a line (the key itself is never written).
        std::string stateFile;
    };

    struct RecordedRequest
    {
        std::string method;
        std::string path;   // without the query
        std::string query;  // with its "?", masked
        std::vector<std::pair<std::string, std::string>> headers;  // in the order sent, masked
        std::string body;  // its first c_recordedBodyBytes

        // The value of the first header of that name (any case), or empty.
        std::string Header(const std::string& name) const;
    };

    explicit BrimorOnlineServer(Options options);
    ~BrimorOnlineServer();
    BrimorOnlineServer(const BrimorOnlineServer&) = delete;
    BrimorOnlineServer& operator=(const BrimorOnlineServer&) = delete;

    // Binds and starts answering; false when the port cannot be had.
    bool Start();
    uint16_t Port() const;
    // "http://127.0.0.1:<port>", without a trailing slash.
    std::string Url() const;
    std::vector<RecordedRequest> Requests() const;
    // How often each metric UUID arrived in an accepted batch.
    std::map<std::string, int32_t> MetricsReceived() const;
    // The last choice upload ("UpdateUserProfileGameSpecific") of a device uid, as sent; empty when none.
    std::string ProfileBody(const std::string& uid) const;

    // Replaces one operation's answer: another fixture file, or a status with a body text as it stands
    // (JSON or not), or a status with that many bytes of body.
    bool OverrideFixture(const std::string& operation, const std::string& fixturePath);
    void Override(const std::string& operation, int32_t status, std::string body);
    void OverrideBytes(const std::string& operation, int32_t status, size_t bytes);
    // The operation answers from its fixture again.
    void ClearOverride(const std::string& operation);

private:
    using Answer = HttpServer::Reply;

    Answer Handle(const HttpServer::Request& request);
    // The fixture's answer, with device sign-in and the ticket check played on it; overrides win.
    std::optional<Answer> AnswerFor(const std::string& operation, const HttpServer::Request& request, const std::string& rawQuery);
    // Whether the key is the access key handed out with that device identifier. Called with the lock held.
    bool KnowsAccessKey(const std::string& uid, const std::string& key) const;
    // Takes a metric batch; false when it is not an array of metric objects.
    bool KeepMetrics(const std::string& body);
    void ReadPolicies();
    void ReadState();
    std::optional<Answer> ServeStatic(const std::string& method, const std::string& path) const;
    // The fixture's answer, or the one of its "cases" that matches the query.
    static std::optional<Answer> ReadFixture(const std::string& path, const std::string& query = {});

    Options m_options;
    std::unique_ptr<HttpServer> m_server;
    mutable std::mutex m_mutex;
    std::vector<RecordedRequest> m_requests;
    std::map<std::string, Answer> m_overrides;
    // From the fixture description: the operations that need no ticket.
    std::set<std::string> m_publicOperations;
    // The SHA-256 of the access key by device identifier, and the session tokens handed out.
    std::map<std::string, std::string> m_accessKeys;
    std::set<std::string> m_sessionTokens;
    std::map<std::string, int32_t> m_metrics;
    std::map<std::string, std::string> m_profiles;
};
