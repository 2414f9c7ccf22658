#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// A client that writes bytes as they are given to a server on 127.0.0.1: the requests no HTTP library
// would send (a length that is no number, a head sent a byte at a time, a connection that says nothing).
class RawClient
{
public:
    explicit RawClient(uint16_t port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        if (m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RawClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return m_fd >= 0; }

    // False once the server has closed its side (it may answer before it has read everything).
    bool Send(std::string_view bytes)
    {
        while (m_fd >= 0 && !bytes.empty())
        {
            const ssize_t sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            bytes.remove_prefix(static_cast<size_t>(sent));
        }
        return m_fd >= 0;
    }

    // Takes what arrives within the wait; false when nothing came or the server closed the connection.
    bool ReadFor(int milliseconds)
    {
        pollfd ready{m_fd, POLLIN, 0};
        if (m_fd < 0 || ::poll(&ready, 1, milliseconds) <= 0)
            return false;
        char buffer[4096];
        const ssize_t got = ::recv(m_fd, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return false;
        m_received.append(buffer, static_cast<size_t>(got));
        return true;
    }

    // The status of the reply's status line; 0 until a whole one has come.
    int Status() const
    {
        const size_t end = m_received.find("\r\n");
        if (m_received.rfind("HTTP/1.", 0) != 0 || end == std::string::npos || end < 12)
            return 0;
        return std::atoi(m_received.substr(9, 3).c_str());
    }

    const std::string& received() const { return m_received; }

private:
    int m_fd = -1;
    std::string m_received;
};
