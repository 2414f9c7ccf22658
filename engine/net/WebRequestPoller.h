#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/net/WebTransport.h"

namespace QuorvEngine {

class WebRequest;
class WebRequestAsyncOperation;

// Runs every sent web request: once a frame, right after time advances, it moves the transport on,
// serves file:// addresses from the local file system, fails requests past their timeout and completes
// those that ended. Nothing here blocks a frame. The transport is libcurl unless a test installs another.
class WebRequestPoller
{
public:
    // Replaces the transport; requests still running on the old one are aborted first.
    static void SetTransport(std::unique_ptr<WebTransport> transport);
    static WebTransport& transport();

    // The per-frame step; the engine calls it through its network hook.
    static void Poll();
    // See WebTransport::WaitForActivity.
    static void WaitForActivity(int32_t milliseconds);

    static size_t activeCount() { return s_active.size(); }

private:
    friend class WebRequest;

    struct Active
    {
        std::shared_ptr<WebRequest> request;
        // Held here until completion, so a caller may drop the operation and still have its callbacks run.
        std::shared_ptr<WebRequestAsyncOperation> operation;
        int32_t sentOnFrame = 0;
        double deadline = 0;  // real time; 0 is none
        bool local = false;
    };

    static void Send(const std::shared_ptr<WebRequest>& request, const std::shared_ptr<WebRequestAsyncOperation>& operation);
    // Stops carrying the request; gives back its operation, which the caller completes.
    static std::shared_ptr<WebRequestAsyncOperation> Cancel(WebRequest& request);
    static void ServeLocalFile(WebRequest& request);
    static void AbortAll();
    static void Conclude(WebRequest& request);

    static std::unique_ptr<WebTransport> s_transport;
    static std::vector<Active> s_active;
};

}  // namespace QuorvEngine
