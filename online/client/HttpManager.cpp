/*
 * Holds the running requests and polls them until they complete or are cancelled. Completion
 * callbacks run inside Update's loop, so Add puts new requests in a second list for that time and
 * the list being walked does not grow under it. Terminate takes over both lists before it cancels
 * anything.
 */
#include "online/client/HttpManager.h"

#include "online/client/EngineHttpRequest.h"

namespace Kelvane {

void HttpManager::Add(std::shared_ptr<HttpRequest> request)
{
    if (!request)
        return;
    (_updating ? _added : _requests).push_back(std::move(request));
}

void HttpManager::Update()
{
    if (_requests.empty())
        return;
    _updating = true;
    for (size_t i = 0; i < _requests.size();)
    {
        // Held here: a completion may drop the last other reference to its request.
        std::shared_ptr<HttpRequest> request = _requests[i];
        const bool completed = request->IsCompleted();
        if (i >= _requests.size() || _requests[i] != request)
            continue;  // a callback terminated the manager; the loop goes on with what is left
        // Erasing moves the next request into slot i, so the index advances just when nothing was
        // removed.
        if (completed)
            _requests.erase(_requests.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    _updating = false;
    for (auto& request : _added)
        _requests.push_back(std::move(request));
    _added.clear();
}

void HttpManager::Terminate()
{
    std::vector<std::shared_ptr<HttpRequest>> requests;
    // Cancel runs callbacks, and one that calls Add must not change the vector walked below.
    requests.swap(_requests);
    for (auto& request : _added)
        requests.push_back(std::move(request));
    _added.clear();
    for (const auto& request : requests)
        request->Cancel();
}

std::shared_ptr<HttpRequest> HttpManager::CreateRequest(std::string uri, HTTPMethod method, std::vector<uint8_t> body,
                                                        HeaderMap headers) const
{
    // Shared ownership is required here: Send calls shared_from_this.
    return std::make_shared<EngineHttpRequest>(std::move(uri), method, std::move(body), std::move(headers));
}

}  // namespace Kelvane
