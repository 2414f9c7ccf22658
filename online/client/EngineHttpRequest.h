#pragma once

#include <memory>

#include "online/client/HttpRequest.h"

namespace QuorvEngine {
class WebRequest;
}

namespace Kelvane {

// An HTTP request carried by the engine's web requests.
class EngineHttpRequest : public HttpRequest
{
public:
    using HttpRequest::HttpRequest;
    ~EngineHttpRequest() override;

protected:
    void SendRequest() override;
    void CancelRequest() override;
    std::optional<HttpResponse> GetResponse() override;

private:
    std::shared_ptr<QuorvEngine::WebRequest> _request;
};

}  // namespace Kelvane
