#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "online/client/HTTPMethod.h"
#include "online/client/HeaderMap.h"
#include "online/client/HttpRequest.h"

namespace Kelvane {

// The client's running HTTP requests, polled once a frame from the suite's update.
class HttpManager
{
public:
    static constexpr int32_t MinEnableCompressionSize = 1400;  // not consulted
    // Seconds a request may take before it ends as a network failure (status 0). Above the 20 s the
    // online manager waits for a ping, so the ping's own wait decides first.
    static inline int32_t s_requestTimeoutSeconds = 30;

    void Add(std::shared_ptr<HttpRequest> request);
    // One pass that removes every completed request; completions run their callbacks here, and a
    // request started from inside one joins the list after the pass.
    void Update();
    // Cancels every request, then empties the list.
    void Terminate();
    std::shared_ptr<HttpRequest> CreateRequest(std::string uri, HTTPMethod method, std::vector<uint8_t> body,
                                               HeaderMap headers) const;

private:
    std::vector<std::shared_ptr<HttpRequest>> _requests;
    std::vector<std::shared_ptr<HttpRequest>> _added;
    bool _updating = false;
};

}  // namespace Kelvane
