#include "engine/net/WebRequestPoller.h"

#include <algorithm>
#include <exception>
#include <string>

#include <curl/curl.h>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"

namespace QuorvEngine {

std::unique_ptr<WebTransport> WebRequestPoller::s_transport;
std::vector<WebRequestPoller::Active> WebRequestPoller::s_active;

namespace {
// The key of the engine's network hook.
const int s_hookKey = 0;

bool IsFileAddress(const std::string& url) { return url.size() >= 7 && url.compare(0, 7, "file://") == 0; }

// "file:///folder/name" or "file://localhost/folder/name", percent-decoded; empty when it names another host.
std::string LocalPathOf(const std::string& url)
{
    // Relies on IsFileAddress having matched: substr throws on an address shorter than seven
    // characters.
    std::string rest = url.substr(7);
    if (rest.compare(0, 9, "localhost") == 0)
        rest.erase(0, 9);
    if (rest.empty() || rest.front() != '/')
        return {};
    int length = 0;
    char* decoded = curl_easy_unescape(nullptr, rest.data(), static_cast<int>(rest.size()), &length);
    if (decoded == nullptr)
        return {};
    // Copied by the reported length, since decoded bytes may include a zero; the buffer belongs to
    // libcurl and goes back through curl_free.
    std::string path(decoded, static_cast<size_t>(length));
    curl_free(decoded);
    return path;
}
}  // namespace

void WebRequestPoller::SetTransport(std::unique_ptr<WebTransport> transport)
{
    // Must come before the swap, as AbortAll cancels the running transfers on the transport that
    // carries them.
    AbortAll();
    s_transport = std::move(transport);
}

WebTransport& WebRequestPoller::transport()
{
    // Built on first use, so a transport installed earlier keeps libcurl's from being created.
    if (!s_transport)
        s_transport = std::make_unique<CurlTransport>();
    return *s_transport;
}

void WebRequestPoller::Send(const std::shared_ptr<WebRequest>& request,
                            const std::shared_ptr<WebRequestAsyncOperation>& operation)
{
    Engine* engine = Engine::Current();
    if (engine == nullptr)
    {
        // Without frames nothing would ever complete it.
        Debug::LogError("WebRequest: no engine is running to carry " + request->url());
        // Here the completion runs inside Send itself, before the caller gets control back.
        request->FinishTransfer(0, "No engine is running");
        Conclude(*request);
        return;
    }
    // Asked of the current engine at each send, so a new engine gets its own hook and a second
    // send adds none.
    if (!engine->HasPhaseHook(Engine::Phase::kNetwork, &s_hookKey))
        engine->AddPhaseHook(Engine::Phase::kNetwork, &s_hookKey, [] { Poll(); });

    Active active;
    active.request = request;
    active.operation = operation;
    active.sentOnFrame = Time::frameCount();
    // A timeout of 5 sent at real time 12 gives 17; zero or less leaves 0, which Poll skips.
    active.deadline = request->timeout > 0 ? Time::RealTime() + request->timeout : 0;
    active.local = IsFileAddress(request->url());
    s_active.push_back(active);
    // The entry is already listed, so a request that Start finishes at once is still found and
    // completed by Poll.
    if (!active.local)
        transport().Start(request);
}

std::shared_ptr<WebRequestAsyncOperation> WebRequestPoller::Cancel(WebRequest& request)
{
    auto it = std::find_if(s_active.begin(), s_active.end(), [&](const Active& a) { return a.request.get() == &request; });
    if (it == s_active.end())
        return nullptr;
    // Moved out before the erase, so the request stays alive through the transport's Cancel even
    // if the list held its last reference.
    Active active = std::move(*it);
    s_active.erase(it);
    if (!active.local && s_transport)
        s_transport->Cancel(request);
    return active.operation;
}

void WebRequestPoller::ServeLocalFile(WebRequest& request)
{
    if (request.method() != "GET")
    {
        request.FinishTransfer(0, "Only GET can read a file:// address");
        return;
    }
    std::string path = LocalPathOf(request.url());
    if (path.empty())
    {
        request.FinishTransfer(0, "Not a local file address: " + request.url());
        return;
    }
    std::vector<uint8_t> bytes;
    if (!FileSystem::FileExists(path) || !FileSystem::ReadAllBytes(path, bytes))
    {
        request.FinishTransfer(0, "Cannot read the file " + path);
        return;
    }
    // Plays the calls of a transfer in order: start, header, data, finish. An empty file succeeds
    // with a length of 0.
    request.ReceiveResponseStart(200, {});
    request.ReceiveHeader("Content-Length", std::to_string(bytes.size()));
    if (request.ReceiveData(bytes))
        request.FinishTransfer(200, {});
    else
        request.FinishTransfer(0, {});
}

void WebRequestPoller::Poll()
{
    if (s_active.empty())
        return;
    // Goes before the deadline test, so a transfer that ends in this call is not turned into a
    // timeout.
    if (s_transport)
        s_transport->Poll();

    const int32_t frame = Time::frameCount();
    const double now = Time::RealTime();
    std::vector<Active> ended;
    for (size_t i = 0; i < s_active.size();)
    {
        Active& active = s_active[i];
        WebRequest& request = *active.request;
        // A redirect the request follows itself goes out as a new transfer at its next address.
        if (request.m_restart && !request.isTransferFinished())
        {
            request.m_restart = false;
            // The entry keeps its deadline, so one timeout spans the whole chain of redirects.
            transport().Start(active.request);
        }
        // Nothing completes in the frame it was sent in.
        if (frame > active.sentOnFrame)
        {
            if (active.local && !request.isTransferFinished())
                ServeLocalFile(request);
            if (!request.isTransferFinished() && active.deadline > 0 && now >= active.deadline)
            {
                // Cancelled before it is finished, so the transport writes nothing into a request
                // that has already failed.
                if (!active.local && s_transport)
                    s_transport->Cancel(request);
                request.FinishTransfer(0, "Request timeout");
            }
        }
        if (request.isTransferFinished() && frame > active.sentOnFrame)
        {
            ended.push_back(std::move(active));
            s_active.erase(s_active.begin() + static_cast<std::ptrdiff_t>(i));
            // The erase leaves the reference to the entry stale and puts the next entry at i, so i
            // must not advance.
            continue;
        }
        active.operation->SetProgress(request.downloadProgress());
        ++i;
    }

    // Completion callbacks run game code, which may send or abort requests: the list is settled first.
    for (const Active& active : ended)
        Conclude(*active.request);
}

void WebRequestPoller::Conclude(WebRequest& request)
{
    // Completion callbacks are game code; an exception in one never escapes the frame step.
    try
    {
        request.Conclude();
    }
    catch (const std::exception& e)
    {
        Debug::LogError("Exception in the completion of " + request.url() + ": " + e.what());
    }
    catch (...)
    {
        Debug::LogError("Exception in the completion of " + request.url());
    }
}

void WebRequestPoller::WaitForActivity(int32_t milliseconds)
{
    if (s_transport && !s_active.empty())
        s_transport->WaitForActivity(milliseconds);
}

void WebRequestPoller::AbortAll()
{
    std::vector<Active> active;
    // Requests sent by the completions below land in the emptied s_active and are not aborted with
    // these.
    active.swap(s_active);
    for (const Active& a : active)
    {
        if (!a.local && s_transport)
            s_transport->Cancel(*a.request);
        a.request->FinishTransfer(0, "Request aborted");
        Conclude(*a.request);
    }
}

}  // namespace QuorvEngine
