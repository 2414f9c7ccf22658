#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "online/client/HTTPMethod.h"
#include "online/client/HeaderMap.h"
#include "online/client/RequestContext.h"
#include "online/client/ResponseContext.h"

namespace Kelvane {

// One named call to the online service: its query parameters, an optional body and the callback that
// gets the result. Made with std::make_shared, given parameters, then executed; the operation checks
// itself against the service description, builds its address and headers and hands the request to
// the transport.
class SvcOp : public std::enable_shared_from_this<SvcOp>
{
public:
    static constexpr std::string_view OSAUTHRESPONSE = "OS-AuthResponse";

    SvcOp(std::string name, ResponseCallback callback);
    virtual ~SvcOp() = default;

    // Appends "name=value" with the value percent-encoded, after "?" or "&".
    void AddParameter(std::string_view name, std::string_view value);
    std::string_view GetParameterDelimiter() const { return _queryParams.empty() ? "?" : "&"; }
    const std::string& QueryString() const { return _queryParams; }

    void SetPostBody(std::string body) { PostBody = std::move(body); }
    const std::string& SvcOpCmd() const { return _svcOpCmd; }
    const ResponseCallback& ResponseAction() const { return _responseAction; }
    bool IsCompleted() const { return _completed; }
    const HeaderMap& Headers() const { return _headers; }

    // Fills the headers once per object; a later call changes nothing.
    virtual void SetHeaders();
    // Queued callbacks, with the verb from the service description.
    virtual void Execute() { Execute(HTTPMethod::UNKNOWN); }
    void Execute(HTTPMethod verb);
    // The client's own operations: their callbacks run at once, inside the reply handling.
    void InternalExecute(HTTPMethod verb = HTTPMethod::UNKNOWN);
    void Execute(RequestContext context);

    // The result handlers, called by the transport and by Execute.
    void HandleResponse(const ResponseContextPtr& response);
    void HandleError(const RequestContext& request, const ResponseContextPtr& response);
    void HandleCancelled(const RequestContext& request);

    std::string PostBody;

private:
    void Start(HTTPMethod verb, bool internal);
    // Delivers to the request's callback: at once for an internal call, otherwise queued.
    static void Deliver(const RequestContext& request, ResponseCallback callback, const ResponseContextPtr& response);

    std::string _queryParams;
    bool _completed = false;
    HeaderMap _headers;
    ResponseCallback _responseAction;
    std::string _svcOpCmd;
};

}  // namespace Kelvane
