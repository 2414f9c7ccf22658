#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/LoopbackHttpServer.h"

// A small content server on 127.0.0.1 (never any other address) for the install tests: it serves the
// files a test gives it by path, and counts the requests for each path. It stops by itself after two
// minutes at the latest. A path nobody added answers 404.
class ContentServer
{
public:
    enum class Kind
    {
        kFile,     // 200 with the body
        kError,    // 500 with a short body
        kStall,    // accepts the request and never answers
        kPartial,  // announces the whole body, sends its first quarter, then says nothing more
        kUnsized,  // 200 with the body and no length: the closed connection ends it
        kNoContent,  // 204
    };

    bool running() const { return m_server.running(); }
    std::string Url(const std::string& path) const { return m_server.Url(path); }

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

    static std::string UnreachableUrl() { return LoopbackHttpServer::UnreachableUrl("/cdn"); }

private:
    struct Route
    {
        Kind kind = Kind::kFile;
        std::string body;
    };

    // Answers one request; true when the connection is to be kept open unanswered.
    bool Answer(int fd, const std::string& path)
    {
        using Server = LoopbackHttpServer;
        const std::string type = "Content-Type: application/octet-stream\r\n";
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
            Server::Reply(fd, "404 Not Found", type, "no such file");
            return false;
        }
        switch (route.kind)
        {
            case Kind::kFile: Server::Reply(fd, "200 OK", type, route.body); return false;
            case Kind::kError: Server::Reply(fd, "500 Internal Server Error", type, "server broke"); return false;
            case Kind::kStall: return true;
            case Kind::kPartial:
                Server::Send(fd, Server::Head("200 OK", route.body.size(), type) + route.body.substr(0, route.body.size() / 4));
                return true;
            case Kind::kUnsized: Server::Send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n" + type + "\r\n" + route.body); return false;
            case Kind::kNoContent: Server::Send(fd, "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n"); return false;
        }
        return false;
    }

    mutable std::mutex m_mutex;
    std::map<std::string, Route> m_routes;
    std::map<std::string, int32_t> m_hits;
    std::vector<std::string> m_requested;
    // Last, so that it stops (and its thread is joined) before the tables it reads go away.
    LoopbackHttpServer m_server{[this](int fd, const LoopbackHttpServer::Request& r) { return Answer(fd, r.path); },
                                std::chrono::minutes(2)};
};
