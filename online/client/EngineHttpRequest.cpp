#include "online/client/EngineHttpRequest.h"

#include "engine/net/WebRequest.h"
#include "online/client/HttpManager.h"
#include "online/client/OSLogger.h"
#include "online/client/URIUtils.h"

namespace Kelvane {

using QuorvEngine::WebRequest;

EngineHttpRequest::~EngineHttpRequest()
{
    if (_request && !_request->isDone())
        _request->Abort();
}

void EngineHttpRequest::SendRequest()
{
    if (_request)
        return;
    _request = Method() == HTTPMethod::POST ? WebRequest::Post(Uri(), Body().value_or(std::vector<uint8_t>()), {})
                                            : WebRequest::Get(Uri());
    for (const auto& [name, value] : Headers())
        if (!value.empty())
            _request->SetRequestHeader(name, value);
    // A stalled server ends as a network failure instead of holding one of the ten places for good;
    // a reply past the web requests' text limit ends the same way, unread.
    _request->timeout = HttpManager::s_requestTimeoutSeconds;
    // The headers hold the device's access key and the session's tokens: never handed to another host.
    _request->staysOnItsHost = true;
    _request->SendWebRequest();
}

void EngineHttpRequest::CancelRequest()
{
    if (_request)
        _request->Abort();
}

std::optional<HttpResponse> EngineHttpRequest::GetResponse()
{
    if (!_request || !_request->isDone())
        return std::nullopt;
    // The request names the refusal; the game's log says which operation lost its answer to it. The
    // address goes without its query, which may hold values.
    if (_request->redirectRefused())
        OSLogger::Notice("refused the reply to " + std::string(URIUtils::URIValidator::WithoutQuery(Uri())) + ": " +
                         _request->error());
    HeaderMap headers(_request->responseHeaders().begin(), _request->responseHeaders().end());
    // A reply that never arrived whole (no answer, a time-out, a reset, a refused reply) has no status.
    const bool answered = _request->result() == WebRequest::Result::kSuccess ||
                          _request->result() == WebRequest::Result::kProtocolError;
    const uint32_t status = answered ? static_cast<uint32_t>(_request->responseCode()) : 0;
    return HttpResponse(_request->bytes(), std::move(headers), status, _request->error(), std::nullopt, false);
}

}  // namespace Kelvane
