#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/client/HTTPMethod.h"
#include "online/client/HeaderMap.h"
#include "online/client/HttpResponse.h"

namespace Kelvane {

// One running HTTP request of the client, polled by the HTTP manager; it calls back at most once.
class HttpRequest : public std::enable_shared_from_this<HttpRequest>
{
public:
    using Callback = std::function<void(HttpRequest& request, const HttpResponse& response)>;

    HttpRequest(std::string uri, HTTPMethod method, std::vector<uint8_t> body, HeaderMap headers);
    virtual ~HttpRequest() = default;

    // Joins the suite's HTTP manager and starts; false when there is no manager to poll it.
    bool Send(Callback callback);
    void Cancel();
    bool IsCompleted();

    const std::string& Uri() const { return _uri; }
    HTTPMethod Method() const { return _method; }
    const std::vector<uint8_t>& RawBody() const { return _rawBody; }
    const std::optional<std::vector<uint8_t>>& Body() const { return _body; }
    const HeaderMap& Headers() const { return _headers; }

protected:
    virtual void SendRequest() = 0;
    virtual void CancelRequest() = 0;
    // None while the request runs.
    virtual std::optional<HttpResponse> GetResponse() = 0;

private:
    void HandleResponse(const HttpResponse& response);

    bool _isCompleted = false;
    Callback _callback;
    std::string _uri;
    HTTPMethod _method;
    std::vector<uint8_t> _rawBody;
    std::optional<std::vector<uint8_t>> _body;
    HeaderMap _headers;
};

}  // namespace Kelvane
