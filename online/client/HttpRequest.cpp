/*
 * Carries a request from Send to its one callback, with the transport left to the derived class.
 * The manager's polling through IsCompleted and a call to Cancel both end in HandleResponse.
 */
#include "online/client/HttpRequest.h"

#include "online/client/HttpManager.h"
#include "online/client/ZereroRuror.h"

namespace Kelvane {

HttpRequest::HttpRequest(std::string uri, HTTPMethod method, std::vector<uint8_t> body, HeaderMap headers)
    : _uri(std::move(uri)), _method(method), _rawBody(std::move(body)), _headers(std::move(headers))
{
    // For other verbs the bytes stay in _rawBody and _body is none.
    if (_method == HTTPMethod::POST)
        _body = _rawBody;
}

bool HttpRequest::Send(Callback callback)
{
    Kelvane::HttpManager* manager = ZereroRuror::Instance().HttpManager();
    if (manager == nullptr)
        return false;
    _callback = std::move(callback);
    manager->Add(shared_from_this());
    SendRequest();
    return true;
}

bool HttpRequest::IsCompleted()
{
    if (!_isCompleted)
        if (std::optional<HttpResponse> response = GetResponse())
            HandleResponse(*response);
    return _isCompleted;
}

void HttpRequest::HandleResponse(const HttpResponse& response)
{
    // Set before the callback runs, so a Cancel from inside it returns at once.
    _isCompleted = true;
    if (!_callback)
        return;
    // Moved to a local so that the member is already empty during the call, and the captures are
    // released on return.
    Callback callback = std::move(_callback);
    _callback = nullptr;
    callback(*this, response);
}

void HttpRequest::Cancel()
{
    if (_isCompleted)
        return;
    CancelRequest();
    HandleResponse(HttpResponse::GetCancelled());
}

}  // namespace Kelvane
