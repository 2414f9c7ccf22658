/*
 * Runs the daemon and turns the library's callbacks into one handler call for a whole request.
 * BeginExchange allocates an Exchange when the request line arrives, Answer fills it over repeated
 * calls and queues the reply, and EndExchange frees it when the library is done with the request.
 * The callbacks reach the server through the pointer kept in the Exchange. Once Start has
 * succeeded, a second thread, the watch, stops the daemon, so Stop only raises m_stopping and
 * joins that thread.
 */
#include "app/online-server/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <charconv>
#include <cstring>
#include <exception>

#include <microhttpd.h>

// One request on its way through the library: what the handler will see, gathered call by call.
struct HttpServer::Exchange
{
    HttpServer* server = nullptr;
    HttpServer::Request request;
    // Set by the first Answer call, so that the later ones are taken as body or as the end of the
    // request.
    bool headSeen = false;
    // Once set, the body stays empty and the 413 waits for the last call.
    bool tooLarge = false;
};

namespace {

// Folds ASCII letters only, whatever the locale; other bytes compare as they are.
char LowerChar(char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

bool SameName(const std::string& a, const std::string& b)
{
    // Equal sizes also keep b[i] in range in the loop below.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerChar(a[i]) != LowerChar(b[i]))
            return false;
    return true;
}

MHD_Result Queue(MHD_Connection* connection, const HttpServer::Reply& reply)
{
    // The library copies the body, since the reply may be a temporary that is gone before the
    // bytes are sent.
    MHD_Response* response = MHD_create_response_from_buffer(reply.body.size(), const_cast<char*>(reply.body.data()),
                                                             MHD_RESPMEM_MUST_COPY);
    // MHD_NO makes the library drop the connection without an answer.
    if (response == nullptr)
        return MHD_NO;
    for (const auto& [name, value] : reply.headers)
        MHD_add_response_header(response, name.c_str(), value.c_str());
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned int>(reply.status), response);
    // This gives up only our own reference; a queued response lives on until the library has sent
    // it.
    MHD_destroy_response(response);
    return queued;
}

MHD_Result QueueTooLarge(MHD_Connection* connection, size_t ceiling)
{
    // Closing the connection keeps the unread rest of a refused body from being taken for the next
    // request.
    return Queue(connection, HttpServer::Reply{413, {{"Content-Type", "text/plain"}, {"Connection", "close"}},
                                               "the body is larger than " + std::to_string(ceiling) + " bytes"});
}

MHD_Result KeepHeader(void* cls, MHD_ValueKind, const char* key, const char* value)
{
    // The library may hand over a header without a value as null, which a std::string cannot be
    // built from.
    static_cast<HttpServer::Request*>(cls)->headers.emplace_back(key, value != nullptr ? value : "");
    return MHD_YES;
}

// The request line's target before the library decodes it: the stand-in answers by the target as sent.
void* BeginExchange(void* cls, const char* uri, MHD_Connection*)
{
    // The returned pointer becomes the *context that Answer and EndExchange get; EndExchange owns
    // its deletion.
    auto* exchange = new HttpServer::Exchange;
    exchange->server = static_cast<HttpServer*>(cls);
    exchange->request.target = uri != nullptr ? uri : "";
    return exchange;
}

void EndExchange(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode)
{
    delete static_cast<HttpServer::Exchange*>(*context);
    *context = nullptr;
}

MHD_Result Answer(void*, MHD_Connection* connection, const char*, const char* method, const char*, const char* upload,
                  size_t* uploadSize, void** context)
{
    auto* exchange = static_cast<HttpServer::Exchange*>(*context);
    if (exchange == nullptr)
        return MHD_NO;
    const size_t ceiling = exchange->server->limits().maxBodyBytes;
    if (!exchange->headSeen)
    {
        // The first call comes with the head alone. A body announced past the ceiling is refused before
        // a byte of it is read (the library has already refused a length that is no number).
        exchange->headSeen = true;
        exchange->request.method = method;
        MHD_get_connection_values(connection, MHD_HEADER_KIND, KeepHeader, &exchange->request);
        const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
        uint64_t announced = 0;
        if (length != nullptr)
        {
            const char* end = length + std::strlen(length);
            auto [at, failed] = std::from_chars(length, end, announced);
            // With a ceiling of 1048576, "1048576" passes and "1048577" gets the 413. A number too
            // long for 64 bits is out of range and counts as too large, not as malformed.
            if (failed == std::errc::result_out_of_range || (failed == std::errc() && at == end && announced > ceiling))
                return QueueTooLarge(connection, ceiling);
            // Digits followed by something else, as in "12x", leave at short of end and end up
            // here.
            if (failed != std::errc() || at != end)
                return Queue(connection, HttpServer::Reply{400, {{"Content-Type", "text/plain"}}, "the body's length is no number"});
        }
        // MHD_YES without a queued reply asks the library to go on with the body.
        return MHD_YES;
    }
    // A size of zero after the head means the body is complete. Setting *uploadSize to 0 below
    // tells the library that the whole piece was consumed; otherwise it would offer the rest
    // again.
    if (*uploadSize != 0)
    {
        // A body without an announced length (chunked) is counted as it comes. Past the ceiling the rest
        // is read and dropped (the library takes an answer only once the body is in), and refused.
        if (!exchange->tooLarge && exchange->request.body.size() + *uploadSize <= ceiling)
            exchange->request.body.append(upload, *uploadSize);
        else if (!exchange->tooLarge)
        {
            exchange->tooLarge = true;
            exchange->request.body = std::string();
        }
        *uploadSize = 0;
        return MHD_YES;
    }
    if (exchange->tooLarge)
        return QueueTooLarge(connection, ceiling);
    // Nothing may be thrown into the library's thread: an answer that fails is a 500, and the server goes on.
    try
    {
        return Queue(connection, exchange->server->handler()(exchange->request));
    }
    catch (const std::exception& failure)
    {
        return Queue(connection, HttpServer::Reply{500, {{"Content-Type", "text/plain"}}, failure.what()});
    }
}

}  // namespace

std::string HttpServer::Request::Header(const std::string& name) const
{
    for (const auto& [key, value] : headers)
        if (SameName(key, name))
            return value;
    return {};
}

HttpServer::HttpServer(Handler handler) : HttpServer(std::move(handler), Limits()) {}

HttpServer::HttpServer(Handler handler, Limits limits) : m_handler(std::move(handler)), m_limits(limits) {}

HttpServer::~HttpServer() { Stop(); }

bool HttpServer::Start(uint16_t port, std::chrono::seconds lifetime)
{
    // The watch stays joinable until Stop joins it, so a second call never replaces the daemon or
    // the thread.
    if (m_daemon != nullptr || m_watch.joinable())
        return running();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // The socket address decides what is bound and takes the place of the port argument, which
    // keeps the server on loopback.
    m_daemon = MHD_start_daemon(
        MHD_USE_AUTO_INTERNAL_THREAD, port, nullptr, nullptr, &Answer, this,
        MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&address),
        MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned int>(m_limits.maxConnections),
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned int>(m_limits.idleTimeout.count()),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, c_headBytes,
        MHD_OPTION_URI_LOG_CALLBACK, &BeginExchange, this,
        MHD_OPTION_NOTIFY_COMPLETED, &EndExchange, nullptr,
        MHD_OPTION_END);
    if (m_daemon == nullptr)
        return false;
    // Asked of the daemon because port 0 lets the system choose; Url needs the real number.
    const MHD_DaemonInfo* info = MHD_get_daemon_info(m_daemon, MHD_DAEMON_INFO_BIND_PORT);
    m_port = info != nullptr ? info->port : 0;
    if (m_port == 0)
    {
        MHD_stop_daemon(m_daemon);
        m_daemon = nullptr;
        return false;
    }
    // The deadline is fixed here, on the caller's thread, so the lifetime counts from Start. The
    // predicate makes a Stop that comes before the wait end it at once, and keeps a spurious
    // wake-up from ending it.
    m_watch = std::thread([this, giveUp = std::chrono::steady_clock::now() + lifetime] {
        std::unique_lock lock(m_mutex);
        m_wake.wait_until(lock, giveUp, [this] { return m_stopping; });
        MHD_stop_daemon(m_daemon);
        m_daemon = nullptr;
    });
    return true;
}

void HttpServer::Stop()
{
    {
        // Changed under the mutex, so the watch cannot miss it between testing the flag and
        // falling asleep.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // Not joinable if Start never succeeded or an earlier Stop has joined it.
    if (m_watch.joinable())
        m_watch.join();
}
