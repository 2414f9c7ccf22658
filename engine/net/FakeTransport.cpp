/*
 * Pairs scripted answers with waiting requests, so that requests can run without a network. Start
 * puts a request on the pending list, Respond and Fail queue outcomes, and the two sides meet only
 * in Poll. Poll takes a matched request off the list and drives it through its receive calls in
 * order: status, headers, body, finish.
 */
#include "engine/net/FakeTransport.h"

#include <algorithm>

#include "engine/core/InvariantText.h"
#include "engine/platform/FileSystem.h"

namespace QuorvEngine {

void FakeTransport::Respond(std::string urlPattern, int64_t code, std::string body, WebRequest::Headers headers)
{
    m_answers.push_back({std::move(urlPattern), code, std::move(body), std::move(headers), {}});
}

void FakeTransport::Fail(std::string urlPattern, std::string error)
{
    // Poll tells a failure from a reply by a non-empty error, so an empty one gets a default text;
    // otherwise it would be delivered as a reply with status 0.
    m_answers.push_back({std::move(urlPattern), 0, {}, {}, error.empty() ? std::string("Connection failed") : std::move(error)});
}

void FakeTransport::Start(const std::shared_ptr<WebRequest>& request)
{
    m_started.push_back(request);
    m_pending.push_back(request);
}

void FakeTransport::Cancel(WebRequest& request)
{
    auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const auto& p) { return p.get() == &request; });
    if (it == m_pending.end())
        return;
    m_pending.erase(it);
    ++m_cancelled;
}

void FakeTransport::Poll()
{
    for (size_t a = 0; a < m_answers.size();)
    {
        const Answer& answer = m_answers[a];
        auto it = std::find_if(m_pending.begin(), m_pending.end(),
                               [&](const auto& p) { return FileSystem::MatchPattern(p->currentUrl(), answer.urlPattern); });
        if (it == m_pending.end())
        {
            ++a;
            continue;
        }
        std::shared_ptr<WebRequest> request = *it;
        m_pending.erase(it);
        if (!answer.error.empty())
        {
            request->FinishTransfer(0, answer.error);
        }
        else
        {
            request->ReceiveResponseStart(answer.code, "HTTP/1.1 " + std::to_string(answer.code));
            // A refused header stops the transfer, as a real transport does; an answer that gives its
            // own length keeps it, so a test can make a reply longer than it declares.
            bool accepted = true;
            bool hasLength = false;
            for (const auto& [name, value] : answer.headers)
            {
                hasLength = hasLength || EqualsIgnoreCase(name, "Content-Length");
                accepted = accepted && request->ReceiveHeader(name, value);
            }
            // A body of "abc" is announced as 3 bytes; had the answer declared 2 itself,
            // ReceiveData would refuse the 3.
            if (accepted && !hasLength)
                accepted = request->ReceiveHeader("Content-Length", std::to_string(answer.body.size()));
            // A body the request cannot store is reported by the request itself.
            if (accepted)
                request->ReceiveData(
                    std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(answer.body.data()), answer.body.size()));
            // Runs after a refusal too: the request ranks its own refusal above the status, so it
            // still ends as an error.
            request->FinishTransfer(answer.code, {});
        }
        // The next answer slides into this index, so the index advances only past answers that
        // matched nothing.
        m_answers.erase(m_answers.begin() + static_cast<std::ptrdiff_t>(a));
    }
}

}  // namespace QuorvEngine
