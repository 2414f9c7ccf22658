/*
 * Runs web requests over libcurl, either side by side on one multi handle or, in GetBlocking, one
 * at a time while the caller waits. Start sets up an easy handle and adds it; Poll then does the
 * network work, during which curl hands header lines and body bytes to the request, and reports
 * finished transfers through FinishTransfer. Transfers stay in m_transfers until Release, which
 * Poll, Cancel and the destructor share. Poll must be called regularly, or nothing advances.
 */
#include "engine/net/CurlTransport.h"

#include <algorithm>
#include <mutex>
#include <span>
#include <string>

#include <curl/curl.h>

#include "engine/net/WebRequest.h"
#include "engine/platform/Debug.h"

namespace QuorvEngine {

// Curl holds raw pointers to this object, its error text and the request. It therefore stays at
// one heap address, and the shared pointer keeps the request alive, until the easy handle is gone.
struct CurlTransport::Transfer
{
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {
CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto* request = static_cast<WebRequest*>(user);
    size_t bytes = size * count;
    // Answering less than was given makes curl stop the transfer with a write error.
    return request->ReceiveData(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data), bytes)) ? bytes : 0;
}

// Curl calls this once per header line, status lines included, and for every reply in a redirect
// chain. The bytes are not null-terminated, so the length goes along.
size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto* request = static_cast<WebRequest*>(user);
    size_t bytes = size * count;
    // A refused reply (a redirect to a weaker scheme, a length past the limit) stops the transfer.
    return request->ReceiveHeaderLine(std::string_view(data, bytes)) ? bytes : 0;
}
struct BlockingTarget
{
    std::string* body;
    size_t maxBytes;
};

size_t OnBlockingBody(char* data, size_t size, size_t count, void* user)
{
    auto* target = static_cast<BlockingTarget*>(user);
    const size_t bytes = size * count;
    // The inner min keeps the unsigned subtraction from wrapping. With a limit of 1000 and 900
    // bytes held, a chunk of 300 adds 100 and returns 0, which ends the transfer.
    const size_t room = target->maxBytes - std::min(target->maxBytes, target->body->size());
    target->body->append(data, std::min(room, bytes));
    // Enough read: the rest of the page is not waited for.
    return target->body->size() >= target->maxBytes ? 0 : bytes;
}

// curl_global_init must run before any handle is made; call_once keeps it to a single run even
// when several threads get here together.
void InitialiseCurl()
{
    static std::once_flag s_globalInit;
    std::call_once(s_globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

CurlTransport::BlockingReply CurlTransport::GetBlocking(std::string_view url, int32_t timeoutMilliseconds, size_t maxBytes)
{
    InitialiseCurl();
    BlockingReply reply;
    CURL* easy = curl_easy_init();
    if (easy == nullptr)
    {
        reply.error = "Cannot create the request";
        return reply;
    }
    // The view need not end in a null, which curl needs.
    const std::string address(url);
    char errorText[CURL_ERROR_SIZE] = {};
    BlockingTarget target{&reply.body, maxBytes};
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, address.rfind("https:", 0) == 0 ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMilliseconds));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBlockingBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &target);
    const CURLcode result = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(easy);
    // A write error with a full buffer is OnBlockingBody's own stop and counts as success. Other
    // failures clear the partial body. An HTTP error such as 404 is no curl failure: it comes back
    // as the status, with its body.
    const bool stoppedWhenFull = result == CURLE_WRITE_ERROR && reply.body.size() >= maxBytes;
    if (result != CURLE_OK && !stoppedWhenFull)
    {
        reply.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
        reply.status = 0;
        reply.body.clear();
        return reply;
    }
    reply.status = status;
    return reply;
}

CurlTransport::CurlTransport()
{
    InitialiseCurl();
    m_multi = curl_multi_init();
    if (m_multi == nullptr)
        Debug::LogError("CurlTransport: libcurl could not be set up; every request will fail");
}

CurlTransport::~CurlTransport()
{
    // Release erases the entry it is given, which ends the loop. The easy handles must leave the
    // multi handle before that is cleaned up; their requests get no FinishTransfer.
    while (!m_transfers.empty())
        Release(*m_transfers.back());
    if (m_multi != nullptr)
        curl_multi_cleanup(Multi(m_multi));
}

void CurlTransport::Start(const std::shared_ptr<WebRequest>& request)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    // Without a multi handle the request fails here too, so FinishTransfer can run before Start
    // returns.
    transfer->easy = m_multi != nullptr ? curl_easy_init() : nullptr;
    if (transfer->easy == nullptr)
    {
        request->FinishTransfer(0, "Cannot create the request");
        return;
    }
    CURL* easy = transfer->easy;
    WebRequest* target = request.get();
    curl_easy_setopt(easy, CURLOPT_URL, request->currentUrl().c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The request refuses a redirect from https to http itself, with a clear message, as the Location
    // header comes in; curl's own protocol list is the second guard behind it.
    const bool secure = request->currentUrl().compare(0, 8, "https://") == 0;
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    // A request that stays on its host follows its redirects itself, after checking where they lead.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request->staysOnItsHost ? 0L : 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, target);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, target);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    if (request->method() == "POST")
    {
        // Curl does not copy the body, so the bytes must stay unchanged until the transfer is
        // released. The size is passed because the body may contain zero bytes.
        const auto& body = request->uploadBytes();
        // An empty body still needs a non-null pointer, or curl would ask for a read callback.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // No "Expect: 100-continue" round trip: it only delays the body.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        // Without a content type of its own the body goes without one, not as curl's default form type.
        if (request->GetRequestHeader("Content-Type").empty())
            transfer->headers = curl_slist_append(transfer->headers, "Content-Type:");
    }
    else
    {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& [name, value] : request->requestHeaders())
    {
        // "Name;" is curl's way of sending a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    if (transfer->headers != nullptr)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (curl_multi_add_handle(Multi(m_multi), easy) != CURLM_OK)
    {
        Release(*transfer);
        request->FinishTransfer(0, "Cannot start the request");
        return;
    }
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl stay
    // valid.
    m_transfers.push_back(std::move(transfer));
}

// Curl uses the header list during the transfer, so it is freed after the easy handle. The erase
// destroys a listed Transfer, leaving the reference dead; one that Start has not listed yet is
// left to its owner.
void CurlTransport::Release(Transfer& transfer)
{
    if (transfer.easy != nullptr)
    {
        if (m_multi != nullptr)
            curl_multi_remove_handle(Multi(m_multi), transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }
    if (transfer.headers != nullptr)
        curl_slist_free_all(transfer.headers);
    transfer.headers = nullptr;
    std::erase_if(m_transfers, [&](const std::unique_ptr<Transfer>& t) { return t.get() == &transfer; });
}

// Drops the transfer without calling FinishTransfer; a request that is not running is ignored.
void CurlTransport::Cancel(WebRequest& request)
{
    auto it = std::find_if(m_transfers.begin(), m_transfers.end(),
                           [&](const std::unique_ptr<Transfer>& t) { return t->request.get() == &request; });
    if (it != m_transfers.end())
        Release(**it);
}

void CurlTransport::Poll()
{
    if (m_multi == nullptr || m_transfers.empty())
        return;
    int running = 0;
    curl_multi_perform(Multi(m_multi), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(m_multi), &queued))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (transfer == nullptr)
            continue;
        long code = 0;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &code);
        std::string error;
        if (message->data.result != CURLE_OK)
            error = transfer->errorText[0] != '\0' ? std::string(transfer->errorText)
                                                  : std::string(curl_easy_strerror(message->data.result));
        // Release destroys the Transfer and invalidates message, so the code, error and request
        // are taken out first. FinishTransfer comes last, when the entry is already gone from
        // m_transfers.
        std::shared_ptr<WebRequest> request = transfer->request;
        Release(*transfer);
        request->FinishTransfer(code, std::move(error));
    }
}

// Sleeps until a socket is ready or the time is up, but leaves the transfer work to Poll. With no
// transfers it returns at once, and a negative time counts as 0.
void CurlTransport::WaitForActivity(int32_t milliseconds)
{
    if (m_multi == nullptr || m_transfers.empty())
        return;
    curl_multi_poll(Multi(m_multi), nullptr, 0, std::max(0, milliseconds), nullptr);
}

}  // namespace QuorvEngine
