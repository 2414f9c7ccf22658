#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small content server on 127.0.0.1 (never any other address) for the install tests: it serves the
// files a test gives it by path, and counts the requests for each path. It runs in its own thread,
// answers one connection at a time and stops when destroyed, or by itself after two minutes at the
// latest. A path nobody added answers 404.
class ContentServer
{
public:
    enum class Kind
    {
        kFile,     // 200 with the body
        kError,    // 500 with a short body
        kStall,    // accepts the request and never answers
        kPartial,  // announces the whole body, sends its first quarter, then says nothing more
    };

    ContentServer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(m_listen, 16) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~ContentServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listen >= 0)
            ::close(m_listen);
    }
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    bool running() const { return m_port != 0; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    void Add(const std::string& path, Kind kind, std::string body = {})
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_routes[path] = Route{kind, std::move(body)};
    }
    // Requests seen for this path (as the client sent it).
    int32_t Hits(const std::string& path) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_hits.find(path);
        return found == m_hits.end() ? 0 : found->second;
    }
    // Every path requested, in order.
    std::vector<std::string> Requested() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requested;
    }

    // An address on 127.0.0.1 where nothing listens: the port of a socket bound and closed at once.
    static std::string UnreachableUrl()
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
        return "http://127.0.0.1:" + std::to_string(port) + "/cdn";
    }

private:
    struct Route
    {
        Kind kind = Kind::kFile;
        std::string body;
    };

    void Run()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        std::vector<int> parked;
        while (!m_stop && std::chrono::steady_clock::now() < giveUp)
        {
            pollfd ready{m_listen, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0)
                continue;
            int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            if (Handle(client))
                parked.push_back(client);
            else
                ::close(client);
        }
        for (int fd : parked)
            ::close(fd);
    }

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

    static std::string Head(const std::string& status, size_t length)
    {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(length) +
               "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
    }

    // Answers one request; true when the connection is to be kept open unanswered.
    bool Handle(int fd)
    {
        std::string data;
        while (data.find("\r\n\r\n") == std::string::npos)
            if (!ReadMore(fd, data))
                return false;
        size_t pathStart = data.find(' ') + 1;
        std::string path = data.substr(pathStart, data.find(' ', pathStart) - pathStart);

        Route route;
        bool known = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_hits[path];
            m_requested.push_back(path);
            auto found = m_routes.find(path);
            if (found != m_routes.end())
            {
                route = found->second;
                known = true;
            }
        }
        if (!known)
        {
            Send(fd, Head("404 Not Found", 12) + "no such file");
            return false;
        }
        switch (route.kind)
        {
            case Kind::kFile: Send(fd, Head("200 OK", route.body.size()) + route.body); return false;
            case Kind::kError: Send(fd, Head("500 Internal Server Error", 12) + "server broke"); return false;
            case Kind::kStall: return true;
            case Kind::kPartial:
                Send(fd, Head("200 OK", route.body.size()) + route.body.substr(0, route.body.size() / 4));
                return true;
        }
        return false;
    }

    int m_listen = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, Route> m_routes;
    std::map<std::string, int32_t> m_hits;
    std::vector<std::string> m_requested;
};
