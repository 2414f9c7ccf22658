#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/net/WebTransport.h"

namespace QuorvEngine {

// A transport for tests: no sockets. Requests wait until the test queues an answer; on the next poll
// (the network step of a frame) each queued answer goes to the oldest waiting request whose current
// address matches its pattern ("*" and "?" wildcards over the whole address). An answer that matches
// nothing yet stays queued for a later request.
class FakeTransport : public WebTransport
{
public:
    // The answer announces the body's length unless its headers give a Content-Length of their own.
    void Respond(std::string urlPattern, int64_t code, std::string body, WebRequest::Headers headers = {});
    // Ends the matching request without a reply, as a dropped connection would.
    void Fail(std::string urlPattern, std::string error);

    // Every request this transport was given, in order.
    const std::vector<std::shared_ptr<WebRequest>>& started() const { return m_started; }
    // Those still waiting for an answer.
    const std::vector<std::shared_ptr<WebRequest>>& pending() const { return m_pending; }
    int32_t cancelledCount() const { return m_cancelled; }

    void Start(const std::shared_ptr<WebRequest>& request) override;
    void Cancel(WebRequest& request) override;
    void Poll() override;

private:
    struct Answer
    {
        std::string urlPattern;
        int64_t code = 0;
        std::string body;
        WebRequest::Headers headers;
        std::string error;
    };

    std::vector<Answer> m_answers;
    std::vector<std::shared_ptr<WebRequest>> m_started;
    std::vector<std::shared_ptr<WebRequest>> m_pending;
    int32_t m_cancelled = 0;
};

}  // namespace QuorvEngine
