/*
 * Routes a request's outcome to the operation that made it and, for a response, on to the caller's
 * callback. Errors and cancellations go to the operation alone, with this context passed along;
 * ResponseAction is not called for them here.
 */
#include "online/client/RequestContext.h"

#include "online/client/SvcOp.h"
#include "online/client/ZereroRuror.h"

namespace Kelvane {

void RequestContext::HandleResponse(const ResponseContextPtr& response) const
{
    // The operation goes first, so its own handling has run before the callback is called or
    // queued.
    if (RequestingServiceOperation)
        RequestingServiceOperation->HandleResponse(response);
    if (!ResponseAction)
        return;
    if (IsInternalCall)
        ResponseAction(response);
    else
        ZereroRuror::Instance().AddClientCallback(ResponseAction, response);
}

void RequestContext::HandleError(const ResponseContextPtr& response) const
{
    if (RequestingServiceOperation)
        RequestingServiceOperation->HandleError(*this, response);
}

void RequestContext::HandleCancelled() const
{
    if (RequestingServiceOperation)
        RequestingServiceOperation->HandleCancelled(*this);
}

}  // namespace Kelvane
