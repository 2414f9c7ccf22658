#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// A raw-socket HTTP/1.1 server on 127.0.0.1 (or, when asked, another loopback address 127.0.0.N; never any
// address outside the loopback range) for tests that need replies no HTTP library would send: a body
// cut off or held back, a length that lies, odd redirect spellings, a connection that never answers.
// Ordinary answers come from HttpServer. It runs in its own thread, answers one connection at a time
// through the handler it is given, and stops when destroyed, or by itself once its lifetime is over.
class LoopbackHttpServer
{
public:
    struct Request
    {
        std::string head;  // request line and headers, each ending "\r\n"
        std::string path;
        std::string body;

        // The value of a header, by lower-case name; empty when absent.
        std::string Header(const std::string& lowerName) const
        {
            std::string lower = head;
            for (char& c : lower)
                c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            size_t at = lower.find("\r\n" + lowerName + ":");
            if (at == std::string::npos)
                return {};
            size_t start = at + 3 + lowerName.size();
            std::string value = head.substr(start, head.find("\r\n", start) - start);
            while (!value.empty() && value.front() == ' ')
                value.erase(0, 1);
            return value;
        }
    };
    // Answers one request on the connection; true keeps the connection open unanswered (a stall).
    using Handler = std::function<bool(int fd, const Request& request)>;

    // Port 0 takes a free one; running() is false when the port cannot be had. loopbackHost N listens
    // on 127.0.0.N.
    LoopbackHttpServer(Handler handler, std::chrono::seconds lifetime, uint16_t port = 0, uint8_t loopbackHost = 1)
        : m_handler(std::move(handler)), m_host("127.0.0." + std::to_string(loopbackHost == 0 ? 1 : loopbackHost))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl((INADDR_LOOPBACK & 0xFFFFFF00u) | (loopbackHost == 0 ? 1u : loopbackHost));
        address.sin_port = htons(port);
        // A fixed port may still hold connections of an earlier run waiting to close.
        int reuse = 1;
        if (m_listen >= 0)
            ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
        socklen_t length = sizeof(address);
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(m_listen, 16) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this, lifetime] { Run(lifetime); });
    }
    ~LoopbackHttpServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listen >= 0)
            ::close(m_listen);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool running() const { return m_port != 0; }
    uint16_t port() const { return m_port; }
    std::string Url(const std::string& path) const { return "http://" + m_host + ":" + std::to_string(m_port) + path; }

    // An address on 127.0.0.1 where nothing listens: the port of a socket bound and closed at once.
    static std::string UnreachableUrl(const std::string& path)
    {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        uint16_t port = 1;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        if (fd >= 0)
            ::close(fd);
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    static void Send(int fd, const std::string& out)
    {
        size_t sent = 0;
        while (sent < out.size())
        {
            ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<size_t>(n);
        }
    }

    // A reply head announcing a body of the given length; headers end with "\r\n" each.
    static std::string Head(const std::string& status, size_t length, const std::string& headers = {})
    {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n" +
               headers + "\r\n";
    }

    static void Reply(int fd, const std::string& status, const std::string& headers, const std::string& body)
    {
        Send(fd, Head(status, body.size(), headers) + body);
    }

private:
    void Run(std::chrono::seconds lifetime)
    {
        const auto giveUp = std::chrono::steady_clock::now() + lifetime;
        std::vector<int> stalled;
        while (!m_stop && std::chrono::steady_clock::now() < giveUp)
        {
            pollfd ready{m_listen, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0)
                continue;
            int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            if (HandleOne(client))
                stalled.push_back(client);
            else
                ::close(client);
        }
        for (int fd : stalled)
            ::close(fd);
    }

    // Reads what is there within a bounded wait; false when the peer went away or nothing came.
    static bool ReadMore(int fd, std::string& into)
    {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 5000) <= 0)
            return false;
        char buffer[4096];
        ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return false;
        into.append(buffer, static_cast<size_t>(got));
        return true;
    }

    bool HandleOne(int fd)
    {
        std::string data;
        size_t headEnd;
        while ((headEnd = data.find("\r\n\r\n")) == std::string::npos)
            if (!ReadMore(fd, data))
                return false;
        Request request;
        request.head = data.substr(0, headEnd + 2);
        // The clients under test send sane lengths; anything else is taken as no body.
        const std::string length = request.Header("content-length");
        size_t bodyLength = 0;
        if (length.size() <= 9 && length.find_first_not_of("0123456789") == std::string::npos)
            bodyLength = std::strtoul(("0" + length).c_str(), nullptr, 10);
        while (data.size() < headEnd + 4 + bodyLength)
            if (!ReadMore(fd, data))
                return false;
        request.body = data.substr(headEnd + 4, bodyLength);
        size_t pathStart = request.head.find(' ') + 1;
        request.path = request.head.substr(pathStart, request.head.find(' ', pathStart) - pathStart);
        return m_handler(fd, request);
    }

    Handler m_handler;
    std::string m_host;
    int m_listen = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
