#pragma once

#include <memory>
#include <vector>

#include "engine/net/WebTransport.h"

namespace QuorvEngine {

// The real transport: HTTP and HTTPS over libcurl's multi interface, moved on without blocking once a
// frame. Redirects are followed, to http and https addresses only (a server can never send a request to
// a local file), and from https only to https.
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

private:
    struct Transfer;
    void Release(Transfer& transfer);

    void* m_multi = nullptr;  // CURLM*, kept out of the header
    std::vector<std::unique_ptr<Transfer>> m_transfers;
};

}  // namespace QuorvEngine
