#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP/1.1 server on 127.0.0.1 (never any other address) for the real transport's tests. It runs
// in its own thread, answers one connection at a time and stops when destroyed, or by itself after a
// minute at the latest. Routes:
//   /file      200 with c_fileSize bytes of a known pattern
//   /fail      500 with the body "server broke"
//   /stall     accepts and never answers
//   /echo      200 echoing the body, the content type as X-Echo-Type and X-Token as X-Echo-Token
//   /redirect  302 to /file
//   /to-local  302 to a file:// address
class LoopbackServer
{
public:
    static constexpr size_t c_fileSize = 64 * 1024;

    LoopbackServer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(m_listen, 16) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~LoopbackServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listen >= 0)
            ::close(m_listen);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool running() const { return m_port != 0; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    static std::string FileBody()
    {
        std::string body(c_fileSize, '\0');
        for (size_t i = 0; i < body.size(); ++i)
            body[i] = static_cast<char>('a' + i % 26);
        return body;
    }

private:
    void Run()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        std::vector<int> stalled;
        while (!m_stop && std::chrono::steady_clock::now() < giveUp)
        {
            pollfd ready{m_listen, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0)
                continue;
            int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            if (Handle(client))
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

    static std::string HeaderValue(const std::string& head, const std::string& lowerName)
    {
        std::string lower = head;
        for (char& c : lower)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        size_t at = lower.find("\r\n" + lowerName + ":");
        if (at == std::string::npos)
            return {};
        size_t start = at + 3 + lowerName.size();
        size_t end = head.find("\r\n", start);
        std::string value = head.substr(start, end - start);
        while (!value.empty() && value.front() == ' ')
            value.erase(0, 1);
        return value;
    }

    static void Reply(int fd, const std::string& status, const std::string& headers, const std::string& body)
    {
        std::string out = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                          "\r\nConnection: close\r\n" + headers + "\r\n" + body;
        size_t sent = 0;
        while (sent < out.size())
        {
            ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<size_t>(n);
        }
    }

    // Answers one request; true when the connection is to be kept open unanswered.
    bool Handle(int fd)
    {
        std::string data;
        size_t headEnd;
        while ((headEnd = data.find("\r\n\r\n")) == std::string::npos)
            if (!ReadMore(fd, data))
                return false;
        std::string head = data.substr(0, headEnd + 2);
        size_t bodyLength = std::stoul("0" + HeaderValue(head, "content-length"));
        while (data.size() < headEnd + 4 + bodyLength)
            if (!ReadMore(fd, data))
                return false;
        std::string body = data.substr(headEnd + 4, bodyLength);
        size_t pathStart = head.find(' ') + 1;
        std::string path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);

        if (path == "/file")
            Reply(fd, "200 OK", "Content-Type: application/octet-stream\r\n", FileBody());
        else if (path == "/fail")
            Reply(fd, "500 Internal Server Error", "", "server broke");
        else if (path == "/stall")
            return true;
        else if (path == "/echo")
            Reply(fd, "200 OK",
                  "X-Echo-Type: " + HeaderValue(head, "content-type") + "\r\nX-Echo-Token: " + HeaderValue(head, "x-token") + "\r\n",
                  body);
        else if (path == "/redirect")
            Reply(fd, "302 Found", "Location: /file\r\n", "");
        else if (path == "/to-local")
            Reply(fd, "302 Found", "Location: file:///etc/hostname\r\n", "");
        else
            Reply(fd, "404 Not Found", "", "no such page");
        return false;
    }

    int m_listen = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
