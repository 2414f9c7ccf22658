#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/WebTransport.h"

namespace QuorvEngine {

// The real transport: HTTP and HTTPS over libcurl's multi interface, moved on without blocking once a
// frame. Redirects are followed, to http and https addresses only (a server can never send a request to
// a local file), and from https only to https; those of a request that stays on its host are left to
// the request, which follows them itself.
class CurlTransport : public WebTransport
{
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Start(const std::shared_ptr<WebRequest>& request) override;
    void Cancel(WebRequest& request) override;
    void Poll() override;
    void WaitForActivity(int32_t milliseconds) override;

    // One GET that blocks the caller until it ends or the time-out has run, for the few places that
    // must have an answer at once. Keeps at most maxBytes of the body; status 0 and an error text
    // when no HTTP answer came.
    struct BlockingReply
    {
        int64_t status = 0;
        std::string body;
        std::string error;
    };
    static BlockingReply GetBlocking(std::string_view url, int32_t timeoutMilliseconds, size_t maxBytes);

private:
    struct Transfer;
    void Release(Transfer& transfer);

    void* m_multi = nullptr;  // CURLM*, kept out of the header
    std::vector<std::unique_ptr<Transfer>> m_transfers;
};

}  // namespace QuorvEngine
