#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace QuorvEngine {

class WebForm;
class WebRequest;

// What SendWebRequest returns: done when the request is, awaitable from routines.
class WebRequestAsyncOperation : public AsyncOperation
{
public:
    explicit WebRequestAsyncOperation(std::shared_ptr<WebRequest> request) : webRequest(std::move(request)) {}

    std::shared_ptr<WebRequest> webRequest;
};

// One HTTP(S) or file:// request. Build it with Get or Post, set headers, a timeout or a file to download
// into, then SendWebRequest: the engine polls it once a frame and it completes on a later frame, never
// inside the call that sends it. Main thread only.
class WebRequest : public std::enable_shared_from_this<WebRequest>
{
public:
    enum class Result : uint8_t
    {
        kInProgress,
        kSuccess,
        kConnectionError,      // no reply: unreachable, timed out, aborted, a file that cannot be read
        kProtocolError,        // a reply that is not a 2xx (a status of 400 or more, a redirect not followed, 304)
        kDataProcessingError,  // the reply could not be stored (the download file could not be written)
    };
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static std::shared_ptr<WebRequest> Get(std::string url);
    // The form's fields, url-encoded.
    static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);
    // The bytes as they are, with this content type (none when empty).
    static std::shared_ptr<WebRequest> Post(std::string url, std::vector<uint8_t> body, std::string contentType);

    const std::string& url() const { return m_url; }
    // The address being fetched: url(), or the last redirect the request followed itself.
    const std::string& currentUrl() const { return m_currentUrl; }
    const std::string& method() const { return m_method; }
    const std::vector<uint8_t>& uploadBytes() const { return m_upload; }

    // Request headers can only be set before sending; a name or value that would break the header block
    // (line breaks, an empty name, a ':' in the name) is refused with an error.
    bool SetRequestHeader(std::string_view name, std::string_view value);
    std::string GetRequestHeader(std::string_view name) const;
    const Headers& requestHeaders() const { return m_requestHeaders; }

    // Writes the reply body to this file instead of keeping it in memory. It is written beside the target
    // and moved into place on success; an aborted or failed request leaves no file behind (and a file
    // already at the path untouched).
    void SetDownloadHandlerFile(std::string path);
    const std::string& downloadPath() const { return m_downloadPath; }

    // Seconds of real time the request may take before it fails with "Request timeout"; 0 is no limit.
    int32_t timeout = 0;

    // The most body bytes a reply may bring; past it the request fails as a connection error with
    // "reply larger than N bytes" and nothing more is kept or written (a download file's old copy stays).
    // 0 is no limit. Every request starts at s_defaultMaxReplyBytes, the setting for text replies.
    // Independently of it, a reply never brings more than the length it declares.
    uint64_t maxReplyBytes = s_defaultMaxReplyBytes;
    static inline uint64_t s_defaultMaxReplyBytes = 4 * 1024 * 1024;

    // A request that carries credentials follows no redirect to another host: the headers would go
    // along to it. The transport then follows no redirect at all; the request reads each Location with
    // curl's own URL parser, against the address it is fetching, exactly as curl would fetch it, and
    // follows it itself only when it names the same scheme, host and port (301, 302 and 303 turn a
    // POST into a GET without its body, as curl does; 307 and 308 keep both). Any other redirect ends
    // the request as a connection error: "redirect to another host refused", "redirect to an address
    // that cannot be read refused" (control bytes, a text curl does not take as an address) or, past
    // c_maxRedirects, "more than 32 redirects".
    bool staysOnItsHost = false;
    static constexpr int32_t c_maxRedirects = 32;

    // Starts the request; a second call only logs an error and returns null.
    std::shared_ptr<WebRequestAsyncOperation> SendWebRequest();
    // Stops a running request at once: it is done, with the error "Request aborted".
    void Abort();

    bool isSent() const { return m_sent; }
    bool isDone() const { return m_done; }
    Result result() const { return m_result; }
    // Empty on success; otherwise what went wrong ("HTTP/1.1 500 Internal Server Error" for a server error).
    const std::string& error() const { return m_error; }
    // The request ended because a redirect was refused (see staysOnItsHost).
    bool redirectRefused() const { return m_redirectRefused; }
    // The system's error number that kept the download file from being written (made, written, closed
    // or moved into place), or 0: a refusal of the device, not of the connection.
    int fileError() const { return m_fileError; }
    // The download file could not be written because the device is out of space.
    bool outOfSpace() const;
    int64_t responseCode() const { return m_responseCode; }
    // The last header of that name, compared without regard to case; empty when there is none.
    std::string GetResponseHeader(std::string_view name) const;
    const Headers& responseHeaders() const { return m_responseHeaders; }
    std::string text() const { return std::string(m_bytes.begin(), m_bytes.end()); }
    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    uint64_t downloadedBytes() const { return m_downloaded; }
    // Share of the body received, from its announced length; 0 while the length is unknown, 1 when done.
    float downloadProgress() const;

    // ---- transport side: only the transport carrying the request calls these.
    // A status line ("HTTP/1.1 200 OK") or a header line; a new status line starts a new reply (redirects).
    bool ReceiveHeaderLine(std::string_view line);
    void ReceiveResponseStart(int64_t code, std::string statusLine);
    // False when the reply is refused (a redirect from https to http, an announced length past the
    // limit); the transport then stops the transfer.
    bool ReceiveHeader(std::string_view name, std::string_view value);
    // False when the body could not be stored; the transport then stops the transfer.
    bool ReceiveData(std::span<const uint8_t> data);
    // The transfer has ended: with an empty transportError when a reply came (whatever its status).
    // A redirect the request follows itself does not end it: the poller starts it again on the
    // transport, at currentUrl().
    void FinishTransfer(int64_t responseCode, std::string transportError);
    bool isTransferFinished() const { return m_transferFinished; }

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

private:
    friend class WebRequestPoller;

    WebRequest(std::string url, std::string method);
    // Marks the request done and completes its operation; the poller calls this.
    void Conclude();
    // The file the body is written into until it is whole: downloadPath() + ".part".
    const std::string& PartPath() const { return m_partPath; }
    bool OpenDownloadFile();
    bool Refuse(std::string reason);
    bool RefuseRedirect(std::string reason);
    // Checks a Location of a request that stays on its host; keeps the address to follow.
    bool TakeLocation(std::string_view location);
    // Moves the request on to the redirect it accepted; false when it may follow no more.
    bool FollowRedirect(int64_t responseCode);
    // The system's error number when closing tells of a failed write, else 0.
    int CloseDownloadFile();
    void FailToStore(std::string what, int errorNumber);

    std::string m_url;
    std::string m_method;
    std::vector<uint8_t> m_upload;
    Headers m_requestHeaders;
    std::string m_downloadPath;
    std::string m_partPath;  // made once: the body is written into it chunk by chunk
    int m_fd = -1;

    bool m_sent = false;
    bool m_transferFinished = false;
    bool m_done = false;
    Result m_result = Result::kInProgress;
    std::string m_error;
    std::string m_sinkError;
    int m_fileError = 0;
    // Why the reply was refused; the request then ends as a connection error.
    std::string m_refusal;
    // Whether the reply being received came over https; a redirect may keep or raise it, never drop it.
    bool m_secure = false;
    int8_t m_redirectSecure = -1;  // the scheme announced by the last redirect: -1 none, 0 http, 1 https
    std::string m_currentUrl;
    std::string m_nextUrl;          // the same-origin redirect of the reply being received, to follow
    int32_t m_redirectsFollowed = 0;
    bool m_restart = false;         // set when a followed redirect waits for the poller to start it
    bool m_redirectRefused = false;
    int64_t m_responseCode = 0;
    std::string m_statusLine;
    Headers m_responseHeaders;
    std::vector<uint8_t> m_bytes;
    uint64_t m_downloaded = 0;
    int64_t m_expectedLength = -1;
    std::weak_ptr<WebRequestAsyncOperation> m_operation;
};

}  // namespace QuorvEngine
