#pragma once

#include <cstdint>
#include <memory>

namespace QuorvEngine {

class WebRequest;

// Carries web requests for the poller. A transport writes what arrives into the request through the
// request's transport-side calls, only from within Poll, and never runs game code itself: completion
// callbacks are fired by the poller afterwards.
class WebTransport
{
public:
    virtual ~WebTransport() = default;

    // Begins carrying the request. A request that cannot even be started is finished at once with an
    // error (WebRequest::FinishTransfer); it still completes on a later frame.
    virtual void Start(const std::shared_ptr<WebRequest>& request) = 0;
    // Drops the request: nothing more is written to it.
    virtual void Cancel(WebRequest& request) = 0;
    // Moves every running transfer on without blocking.
    virtual void Poll() = 0;
    // Blocks for at most this long until a running transfer has something to do; returns at once when
    // nothing runs. For headless tools and tests that drive frames as fast as they can.
    virtual void WaitForActivity(int32_t /*milliseconds*/) {}
};

}  // namespace QuorvEngine
