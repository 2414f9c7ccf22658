#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct MHD_Daemon;

// An HTTP/1.1 server on 127.0.0.1 only, on libmicrohttpd: one thread serves every connection side by
// side, without blocking on any, so a client that sends its request slowly, or not at all, holds up
// nobody else, and whole requests reach the handler one at a time, in the order they came in (a run's
// record of requests reads in the order the game sent them). What the library bounds stays bounded
// here: a request head must fit in c_headBytes (431), a connection that goes quiet for idleTimeout is
// closed, and a body past maxBodyBytes is refused (413), unread when its length is announced. The
// handler must answer at once; it runs on the server's thread. The server stops when destroyed, when
// Stop is called (never from the handler), or by itself once its lifetime is over.
class HttpServer
{
public:
    static constexpr size_t c_headBytes = 64 * 1024;

    struct Limits
    {
        size_t maxBodyBytes = 1024 * 1024;
        std::chrono::seconds idleTimeout{10};
        uint32_t maxConnections = 256;
    };

    struct Request
    {
        std::string method;
        std::string target;  // as the request line has it: the path and its query, not decoded
        std::vector<std::pair<std::string, std::string>> headers;  // in the order sent
        std::string body;

        // The value of the first header of that name (any case), or empty.
        std::string Header(const std::string& name) const;
    };

    struct Reply
    {
        int32_t status = 200;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
    };

    using Handler = std::function<Reply(const Request&)>;

    explicit HttpServer(Handler handler);
    HttpServer(Handler handler, Limits limits);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds 127.0.0.1:port (0 takes a free one) and starts answering; false when the port cannot be had.
    bool Start(uint16_t port, std::chrono::seconds lifetime);
    // Closes every connection and waits for the answering threads; later calls do nothing.
    void Stop();
    bool running() const { return m_port != 0; }
    uint16_t port() const { return m_port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    // What the library's callbacks reach; public only so that they can.
    struct Exchange;
    const Handler& handler() const { return m_handler; }
    const Limits& limits() const { return m_limits; }

private:
    Handler m_handler;
    Limits m_limits;
    uint16_t m_port = 0;
    MHD_Daemon* m_daemon = nullptr;
    // The lifetime's watch: it stops the daemon when the lifetime is over, or when asked to.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_watch;
};
