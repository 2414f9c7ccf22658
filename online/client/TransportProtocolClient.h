#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "online/client/HeaderMap.h"
#include "online/client/OSError.h"
#include "online/client/RequestContext.h"
#include "online/client/ResponseContext.h"

namespace Kelvane {

class HttpRequest;
class HttpResponse;

// Carries one operation's request from start to end: the library-wide limit of running requests, the
// address, the HTTP request, and the sorting of the outcome into result, error or cancellation. Every
// admitted request releases its place once and reaches its operation once, whichever way it ends.
class TransportProtocolClient : public std::enable_shared_from_this<TransportProtocolClient>
{
public:
    static constexpr int8_t MAX_SIMULATANEOUS_REQUESTS = 10;

    explicit TransportProtocolClient(RequestContext context);

    void SendRequest();

    // Each pair as name, ": ", value and a line break; credential values are left out.
    static std::string HeadersToString(const HeaderMap& headers);
    // The server errors of an error reply's body; text that is not a JSON object yields none.
    static void ParseErrorBody(std::string_view text, std::vector<OSError>& errors);

    static bool IsMaxRequestLimitHit();
    static int32_t RunningRequests();
    static void IncrementRunningRequests();
    static void DecrementRunningRequests();
    // Puts the library-wide count back to 0, for tests that end with requests still running.
    static void ResetRunningRequests();

private:
    void HandleResponse(HttpRequest& request, const HttpResponse& response);
    // The error path, for failures with or without an HTTP answer.
    void HandleException(std::string_view error, HttpRequest* request, const HttpResponse* response);

    RequestContext _requestContext;
    ResponseContextPtr _responseContext;
    bool _admitted = false;
    bool _released = false;

    static std::mutex _locker;
    static int8_t _runningRequests;
};

}  // namespace Kelvane
