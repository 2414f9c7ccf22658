#pragma once

#include <chrono>
#include <string>

#include "support/LoopbackHttpServer.h"

// The real transport's test server on 127.0.0.1, stopping by itself after a minute at the latest. Routes:
//   /file      200 with c_fileSize bytes of a known pattern
//   /fail      500 with the body "server broke"
//   /stall     accepts and never answers
//   /echo      200 echoing the body, the content type as X-Echo-Type and X-Token as X-Echo-Token
//   /redirect  302 to /file
//   /to-local  302 to a file:// address
//   /flood     200 with 5 MiB of body and no announced length
//   /huge      200 announcing 5 MiB of body
class LoopbackServer
{
public:
    static constexpr size_t c_fileSize = 64 * 1024;

    LoopbackServer() : m_server([](int fd, const LoopbackHttpServer::Request& r) { return Answer(fd, r); }, std::chrono::minutes(1)) {}

    bool running() const { return m_server.running(); }
    std::string Url(const std::string& path) const { return m_server.Url(path); }

    static std::string FileBody()
    {
        std::string body(c_fileSize, '\0');
        for (size_t i = 0; i < body.size(); ++i)
            body[i] = static_cast<char>('a' + i % 26);
        return body;
    }

private:
    // Answers one request; true when the connection is to be kept open unanswered.
    static bool Answer(int fd, const LoopbackHttpServer::Request& request)
    {
        using Server = LoopbackHttpServer;
        const std::string& path = request.path;
        if (path == "/file")
            Server::Reply(fd, "200 OK", "Content-Type: application/octet-stream\r\n", FileBody());
        else if (path == "/fail")
            Server::Reply(fd, "500 Internal Server Error", "", "server broke");
        else if (path == "/stall")
            return true;
        else if (path == "/echo")
            Server::Reply(fd, "200 OK",
                          "X-Echo-Type: " + request.Header("content-type") + "\r\nX-Echo-Token: " + request.Header("x-token") +
                              "\r\n",
                          request.body);
        else if (path == "/redirect")
            Server::Reply(fd, "302 Found", "Location: /file\r\n", "");
        else if (path == "/flood")
        {
            // Without a length the body runs until the connection closes.
            Server::Send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            Server::Send(fd, std::string(5 * 1024 * 1024, 'f'));
        }
        else if (path == "/huge")
            Server::Send(fd, Server::Head("200 OK", 5 * 1024 * 1024) + std::string(64 * 1024, 'h'));
        else if (path == "/to-local")
            Server::Reply(fd, "302 Found", "Location: file:///etc/hostname\r\n", "");
        else
            Server::Reply(fd, "404 Not Found", "", "no such page");
        return false;
    }

    LoopbackHttpServer m_server;
};
