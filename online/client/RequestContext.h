#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "online/client/HTTPMethod.h"
#include "online/client/HeaderMap.h"
#include "online/client/ResponseContext.h"

namespace Kelvane {

class SvcOp;

// One operation's request as it is handed from the operation to the transport; copied at every hand-over.
struct RequestContext
{
    HTTPMethod TransportVerb = HTTPMethod::UNKNOWN;
    uint32_t StatusCode = 0;
    std::string StatusMessage;
    std::vector<uint8_t> PostData;
    // The configured base address followed directly by the configured path.
    std::string Url;
    std::string QueryString;
    HeaderMap Headers;
    ResponseCallback ResponseAction;
    std::shared_ptr<SvcOp> RequestingServiceOperation;
    // Callbacks are called at once instead of queued for the end of the client's update.
    bool IsInternalCall = false;

    void SetPostData(std::string_view text) { PostData.assign(text.begin(), text.end()); }
    void SetPostData(std::vector<uint8_t> bytes) { PostData = std::move(bytes); }

    // The operation's result handling, then the callback: at once for an internal call, else queued.
    void HandleResponse(const ResponseContextPtr& response) const;
    void HandleError(const ResponseContextPtr& response) const;
    void HandleCancelled() const;
};

}  // namespace Kelvane
