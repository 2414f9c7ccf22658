#include "engine/net/WebRequest.h"
#include "engine/core/InvariantText.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include <curl/curl.h>

#include "engine/net/WebForm.h"
#include "engine/net/WebRequestPoller.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"

namespace QuorvEngine {

namespace {
bool SameName(std::string_view a, std::string_view b) { return EqualsIgnoreCase(a, b); }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

std::string FindHeader(const WebRequest::Headers& headers, std::string_view name)
{
    for (auto it = headers.rbegin(); it != headers.rend(); ++it)
        if (SameName(it->first, name))
            return it->second;
    return {};
}

// The scheme of an absolute address, lower-cased; empty for a relative one ("/path", "//host/path").
std::string SchemeOf(std::string_view url)
{
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || url.find_first_of("/?#") < colon)
        return {};
    return ToLowerInvariant(url.substr(0, colon));
}
// Scheme, host and port of an absolute address, lower-cased, the default port filled in.
struct Origin
{
    std::string scheme;
    std::string host;
    std::string port;
};

struct UrlHandle
{
    CURLU* handle = curl_url();
    ~UrlHandle() { curl_url_cleanup(handle); }
    std::string Get(CURLUPart part, unsigned int flags = 0) const
    {
        char* text = nullptr;
        if (handle == nullptr || curl_url_get(handle, part, &text, flags) != CURLUE_OK || text == nullptr)
            return {};
        std::string copy(text);
        curl_free(text);
        return copy;
    }
};

// The origin as curl reads the address when it is handed it to fetch; false when curl cannot read it.
bool OriginOf(const std::string& url, Origin& origin)
{
    UrlHandle parsed;
    if (parsed.handle == nullptr || curl_url_set(parsed.handle, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return false;
    origin.scheme = ToLowerInvariant(parsed.Get(CURLUPART_SCHEME));
    origin.host = ToLowerInvariant(parsed.Get(CURLUPART_HOST));
    origin.port = parsed.Get(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    return !origin.scheme.empty() && !origin.host.empty();
}

// The address a Location names, read against the address it came from with curl's own parser and
// the flags curl uses when it follows one: one or three slashes after the scheme, a mixed-case
// scheme, a relative path or a numeric host all come out as the address curl would go to. Empty when
// curl cannot read it, or when it holds a control byte (a NUL would cut the text short on the way in).
std::string ResolveLocation(const std::string& base, std::string_view location)
{
    for (char c : location)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return {};
    UrlHandle resolved;
    if (resolved.handle == nullptr || curl_url_set(resolved.handle, CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
        curl_url_set(resolved.handle, CURLUPART_URL, std::string(location).c_str(), CURLU_URLENCODE | CURLU_ALLOW_SPACE) !=
            CURLUE_OK)
        return {};
    return resolved.Get(CURLUPART_URL);
}

// The redirects curl itself would follow; it follows no other 3xx either.
bool IsFollowedStatus(int64_t code) { return code == 301 || code == 302 || code == 303 || code == 307 || code == 308; }
}  // namespace

WebRequest::WebRequest(std::string url, std::string method) : m_url(std::move(url)), m_method(std::move(method))
{
    m_secure = SchemeOf(m_url) == "https";
    m_currentUrl = m_url;
}

bool WebRequest::Refuse(std::string reason)
{
    if (m_refusal.empty())
        m_refusal = std::move(reason);
    return false;
}

bool WebRequest::RefuseRedirect(std::string reason)
{
    m_redirectRefused = m_redirectRefused || m_refusal.empty();
    return Refuse(std::move(reason));
}

bool WebRequest::TakeLocation(std::string_view location)
{
    // Without a Location to go to, the reply is the answer (a redirect not followed).
    if (!IsFollowedStatus(m_responseCode) || location.empty())
        return true;
    // The next address is read, and its origin taken, exactly as curl will read it when it is
    // handed that address: what is compared is what would be fetched.
    std::string next = ResolveLocation(m_currentUrl, location);
    Origin from;
    Origin to;
    if (next.empty() || !OriginOf(next, to))
        return RefuseRedirect("redirect to an address that cannot be read refused");
    if (!OriginOf(m_currentUrl, from) || to.scheme != from.scheme || to.host != from.host || to.port != from.port)
        return RefuseRedirect("redirect to another host refused");
    m_nextUrl = std::move(next);
    return true;
}

bool WebRequest::FollowRedirect(int64_t responseCode)
{
    if (++m_redirectsFollowed > c_maxRedirects)
    {
        RefuseRedirect("more than " + std::to_string(c_maxRedirects) + " redirects");
        return false;
    }
    m_currentUrl = std::move(m_nextUrl);
    m_nextUrl.clear();
    if (responseCode == 303 || ((responseCode == 301 || responseCode == 302) && m_method == "POST"))
    {
        m_method = "GET";
        m_upload.clear();
    }
    m_restart = true;
    return true;
}

WebRequest::~WebRequest()
{
    if (m_fd >= 0)
    {
        CloseDownloadFile();
        FileSystem::DeleteFile(PartPath());
    }
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url)
{
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "GET"));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form)
{
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), "POST"));
    request->m_upload = form.data();
    request->SetRequestHeader("Content-Type", WebForm::c_contentType);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::vector<uint8_t> body, std::string contentType)
{
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), "POST"));
    request->m_upload = std::move(body);
    if (!contentType.empty())
        request->SetRequestHeader("Content-Type", contentType);
    return request;
}

bool WebRequest::SetRequestHeader(std::string_view name, std::string_view value)
{
    if (m_sent)
    {
        Debug::LogError("WebRequest: the headers of " + m_url + " cannot change once it is sent");
        return false;
    }
    // A line break would let a value add headers of its own to the request.
    auto breaksLine = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
    if (name.empty() || name.find(':') != std::string_view::npos || breaksLine(name) || breaksLine(value))
    {
        Debug::LogError("WebRequest: refused the request header \"" + std::string(name) + "\" of " + m_url);
        return false;
    }
    for (auto& header : m_requestHeaders)
        if (SameName(header.first, name))
        {
            header.second = std::string(value);
            return true;
        }
    m_requestHeaders.emplace_back(std::string(name), std::string(value));
    return true;
}

std::string WebRequest::GetRequestHeader(std::string_view name) const { return FindHeader(m_requestHeaders, name); }

std::string WebRequest::GetResponseHeader(std::string_view name) const { return FindHeader(m_responseHeaders, name); }

void WebRequest::SetDownloadHandlerFile(std::string path)
{
    if (m_sent)
    {
        Debug::LogError("WebRequest: the download file of " + m_url + " cannot change once it is sent");
        return;
    }
    m_downloadPath = FileSystem::NormalizePath(path);
    m_partPath = m_downloadPath + ".part";
}

float WebRequest::downloadProgress() const
{
    if (m_done)
        return 1.0f;
    if (m_expectedLength <= 0)
        return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(m_downloaded) / static_cast<double>(m_expectedLength)));
}

std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest()
{
    if (m_sent)
    {
        Debug::LogError("WebRequest: " + m_url + " was already sent");
        return nullptr;
    }
    m_sent = true;
    auto operation = std::make_shared<WebRequestAsyncOperation>(shared_from_this());
    m_operation = operation;
    WebRequestPoller::Send(shared_from_this(), operation);
    return operation;
}

void WebRequest::Abort()
{
    if (!m_sent || m_done)
        return;
    std::shared_ptr<WebRequest> keep = shared_from_this();  // the poller may hold the last reference
    std::shared_ptr<WebRequestAsyncOperation> operation = WebRequestPoller::Cancel(*this);
    FinishTransfer(0, "Request aborted");
    WebRequestPoller::Conclude(*this);
}

// ------------------------------------------------------------------------------------- transport side

bool WebRequest::ReceiveHeaderLine(std::string_view line)
{
    std::string_view trimmed = Trim(line);
    if (trimmed.empty() || line.front() == ' ' || line.front() == '\t')
        return true;  // the blank line closing a header block, or an obsolete folded continuation
    if (trimmed.substr(0, 5) == "HTTP/")
    {
        size_t space = trimmed.find(' ');
        int64_t code = 0;
        if (space != std::string_view::npos)
        {
            std::string_view digits = trimmed.substr(space + 1, 3);
            std::from_chars(digits.data(), digits.data() + digits.size(), code);
        }
        ReceiveResponseStart(code, std::string(trimmed));
        return true;
    }
    size_t colon = trimmed.find(':');
    if (colon == std::string_view::npos)
        return true;
    return ReceiveHeader(Trim(trimmed.substr(0, colon)), Trim(trimmed.substr(colon + 1)));
}

void WebRequest::ReceiveResponseStart(int64_t code, std::string statusLine)
{
    if (m_transferFinished)
        return;
    m_responseCode = code;
    m_statusLine = std::move(statusLine);
    if (m_redirectSecure >= 0)
        m_secure = m_redirectSecure == 1;  // this reply comes from where the last redirect pointed
    m_redirectSecure = -1;
    m_nextUrl.clear();
    m_responseHeaders.clear();
    m_bytes.clear();
    m_downloaded = 0;
    m_expectedLength = -1;
    if (m_fd >= 0)
    {
        // A redirect or an interim reply came first: what it wrote is not the body.
        CloseDownloadFile();
        OpenDownloadFile();
    }
}

bool WebRequest::ReceiveHeader(std::string_view name, std::string_view value)
{
    if (m_transferFinished || !m_refusal.empty())
        return false;
    m_responseHeaders.emplace_back(std::string(name), std::string(value));
    if (SameName(name, "Content-Length"))
    {
        int64_t length = -1;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
        m_expectedLength = error == std::errc() && end == value.data() + value.size() ? length : -1;
        if (m_expectedLength > 0 && maxReplyBytes > 0 && static_cast<uint64_t>(m_expectedLength) > maxReplyBytes)
            return Refuse("reply larger than " + std::to_string(maxReplyBytes) + " bytes");
    }
    else if (SameName(name, "Location") && m_responseCode >= 300 && m_responseCode < 400)
    {
        // Credentials and downloads must not be moved onto plain text by a redirect: only the same or a
        // stronger scheme is followed. A relative address keeps the scheme it came over.
        std::string scheme = SchemeOf(value);
        if (m_secure && !scheme.empty() && scheme != "https")
            return Refuse("redirect from https to " + scheme + " refused");
        if (!scheme.empty())
            m_redirectSecure = scheme == "https" ? 1 : 0;
        if (staysOnItsHost)
            return TakeLocation(value);
    }
    return true;
}

bool WebRequest::ReceiveData(std::span<const uint8_t> data)
{
    if (m_transferFinished || !m_sinkError.empty() || !m_refusal.empty())
        return false;
    if (data.empty())
        return true;
    if (maxReplyBytes > 0 && m_downloaded + data.size() > maxReplyBytes)
        return Refuse("reply larger than " + std::to_string(maxReplyBytes) + " bytes");
    if (m_expectedLength >= 0 && m_downloaded + data.size() > static_cast<uint64_t>(m_expectedLength))
        return Refuse("reply longer than the " + std::to_string(m_expectedLength) + " bytes it declared");
    if (!m_downloadPath.empty())
    {
        if (m_fd < 0 && !OpenDownloadFile())
            return false;
        if (int writeError = 0; !FileSystem::WriteToFile(m_fd, PartPath(), data, writeError))
        {
            FailToStore("Cannot write the download file " + m_downloadPath, writeError);
            return false;
        }
    }
    else
    {
        m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    }
    m_downloaded += data.size();
    return true;
}

void WebRequest::FinishTransfer(int64_t responseCode, std::string transportError)
{
    if (m_transferFinished)
        return;
    if (responseCode > 0)
        m_responseCode = responseCode;
    // A same-origin redirect of a request that stays on its host: the poller sends it on.
    if (!m_nextUrl.empty() && m_refusal.empty() && m_sinkError.empty() && transportError.empty() &&
        IsFollowedStatus(m_responseCode) && FollowRedirect(m_responseCode))
        return;
    m_nextUrl.clear();
    m_restart = false;
    m_transferFinished = true;

    if (!m_refusal.empty())
    {
        // Nothing of a refused reply is handed on.
        m_result = Result::kConnectionError;
        m_error = m_refusal;
        m_bytes.clear();
    }
    else if (!m_sinkError.empty())
    {
        m_result = Result::kDataProcessingError;
        m_error = m_sinkError;
    }
    else if (!transportError.empty())
    {
        m_result = Result::kConnectionError;
        m_error = std::move(transportError);
    }
    else if (m_responseCode < 200 || m_responseCode >= 300 ||
             (!m_downloadPath.empty() && (m_responseCode == 204 || m_responseCode == 205)))
    {
        // Only a 2xx is the thing asked for: a redirect that was not followed (one without a Location)
        // or a 304 brings no body, and a file download answered "no content" has no file to keep.
        m_result = Result::kProtocolError;
        m_error = m_statusLine.empty() ? "HTTP error " + std::to_string(m_responseCode) : m_statusLine;
    }
    else if (m_expectedLength >= 0 && m_downloaded < static_cast<uint64_t>(m_expectedLength))
    {
        m_result = Result::kConnectionError;
        m_error = "reply shorter than the " + std::to_string(m_expectedLength) + " bytes it declared";
        m_bytes.clear();
    }
    else
    {
        m_result = Result::kSuccess;
    }

    if (m_downloadPath.empty())
        return;
    if (m_result == Result::kSuccess)
    {
        // An empty body still makes an (empty) file.
        if (m_fd < 0 && !OpenDownloadFile())
        {
            m_result = Result::kDataProcessingError;
            m_error = m_sinkError;
            return;
        }
        // A disk may tell of a failed write only when the file is closed; either refusal, or the
        // move into place, keeps the file from being taken for the body.
        int storeError = CloseDownloadFile();
        if (storeError != 0 || !FileSystem::Rename(PartPath(), m_downloadPath, true, storeError))
        {
            FailToStore("Cannot store the download file " + m_downloadPath, storeError);
            m_result = Result::kDataProcessingError;
            m_error = m_sinkError;
            FileSystem::DeleteFile(PartPath());
        }
    }
    else if (m_fd >= 0)
    {
        CloseDownloadFile();
        FileSystem::DeleteFile(PartPath());
    }
}

void WebRequest::FailToStore(std::string what, int errorNumber)
{
    // The first refusal is the cause; nothing is stored after it.
    if (!m_sinkError.empty())
        return;
    m_fileError = errorNumber;
    if (errorNumber != 0)
        what += ": " + std::string(std::strerror(errorNumber));
    m_sinkError = std::move(what);
}

bool WebRequest::outOfSpace() const { return m_fileError == ENOSPC || m_fileError == EDQUOT; }

bool WebRequest::OpenDownloadFile()
{
    // The folder's own failure is the one to tell: a full disk, not the missing folder it leaves.
    const std::string folder = FileSystem::GetDirectoryName(m_downloadPath);
    if (int folderError = 0; !folder.empty() && !FileSystem::CreateDirectory(folder, folderError))
    {
        FailToStore("Cannot make the folder of the download file " + m_downloadPath, folderError);
        return false;
    }
    // The body goes to a file made anew, never through a link: one planted under the staging name
    // would have the reply written over the file it names, and then moved into the target's place.
    int openError = 0;
    m_fd = FileSystem::CreateNewFile(PartPath(), 0644, openError);
    if (m_fd < 0)
    {
        FailToStore("Cannot open the download file " + m_downloadPath, openError);
        return false;
    }
    return true;
}

int WebRequest::CloseDownloadFile()
{
    int closeError = 0;
    if (m_fd >= 0)
        FileSystem::CloseFile(m_fd, PartPath(), closeError);
    m_fd = -1;
    return closeError;
}

void WebRequest::Conclude()
{
    if (m_done)
        return;
    m_done = true;
    if (auto operation = m_operation.lock())
        operation->Complete();
}

}  // namespace QuorvEngine
