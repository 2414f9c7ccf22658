#include "online/client/TransportProtocolClient.h"

#include <charconv>

#include <fmt/format.h>
#include <simdjson.h>

#include "online/client/HttpManager.h"
#include "online/client/HttpRequest.h"
#include "online/client/HttpResponse.h"
#include "online/client/OSLogger.h"
#include "online/client/SvcOp.h"
#include "online/client/SvcOpHeaderDefinition.h"
#include "online/client/URIUtils.h"
#include "online/client/ZereroRuror.h"

namespace Kelvane {

std::mutex TransportProtocolClient::_locker;
int8_t TransportProtocolClient::_runningRequests = 0;

namespace {
using Log = OSLogger::LogType;

std::vector<std::string_view> SplitKeepingEmpty(std::string_view text)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;)
    {
        size_t at = text.find(';', start);
        pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return pieces;
        start = at + 1;
    }
}

std::string_view TextMember(simdjson::dom::object object, std::string_view name)
{
    std::string_view text;
    if (object[name].get_string().get(text) != simdjson::SUCCESS)
        return {};
    return text;
}
}  // namespace

TransportProtocolClient::TransportProtocolClient(RequestContext context)
    : _requestContext(std::move(context)), _responseContext(std::make_shared<ResponseContext>())
{
    _responseContext->ResponseAction = _requestContext.ResponseAction;
    _responseContext->RequestingServiceOperation = _requestContext.RequestingServiceOperation;
    _requestContext.StatusCode = StatusCode::OK_INITIALIZED;
    _responseContext->StatusCode = StatusCode::OK_INITIALIZED;
}

bool TransportProtocolClient::IsMaxRequestLimitHit()
{
    std::lock_guard lock(_locker);
    return _runningRequests >= MAX_SIMULATANEOUS_REQUESTS;
}

int32_t TransportProtocolClient::RunningRequests()
{
    std::lock_guard lock(_locker);
    return _runningRequests;
}

void TransportProtocolClient::IncrementRunningRequests()
{
    int32_t running = 0;
    {
        std::lock_guard lock(_locker);
        running = ++_runningRequests;
    }
    OSLogger::Log("Incrementing running requests to " + std::to_string(running), Log::LOG_INFO);
}

void TransportProtocolClient::DecrementRunningRequests()
{
    std::lock_guard lock(_locker);
    if (_runningRequests > 0)
        --_runningRequests;
}

void TransportProtocolClient::ResetRunningRequests()
{
    std::lock_guard lock(_locker);
    _runningRequests = 0;
}

std::string TransportProtocolClient::HeadersToString(const HeaderMap& headers)
{
    using Reserved = SvcOpHeaderDefinition::ReservedHeader;
    std::string text;
    for (const auto& [name, value] : headers)
    {
        const bool secret = name == Reserved::OSAUTHTICKETDATA || name == Reserved::OSAUTHCODE || name == SvcOp::OSAUTHRESPONSE;
        text += name + ": " + (secret ? std::string() : value) + "\n";
    }
    return text;
}

void TransportProtocolClient::SendRequest()
{
    auto self = shared_from_this();
    if (IsMaxRequestLimitHit())
    {
        HandleException(fmt::format("MaxTransportProtocolClientsHitException: {0} requests are already running",
                                    MAX_SIMULATANEOUS_REQUESTS),
                        nullptr, nullptr);
        return;
    }
    IncrementRunningRequests();
    _admitted = true;

    const HTTPMethod verb = _requestContext.TransportVerb;
    if (verb != HTTPMethod::POST && verb != HTTPMethod::GET)
    {
        HandleException("NotSupportedException: only POST and GET are supported", nullptr, nullptr);
        return;
    }
    const std::string name = _requestContext.RequestingServiceOperation ? _requestContext.RequestingServiceOperation->SvcOpCmd() : "";
    std::optional<std::string> address = URIUtils::URICreator::Create(_requestContext.Url, name, _requestContext.QueryString);
    Kelvane::HttpManager* manager = ZereroRuror::Instance().HttpManager();
    if (!address || manager == nullptr)
    {
        HandleException(address ? "no HTTP manager: the suite was not initialised" : "the operation's address is not valid",
                        nullptr, nullptr);
        return;
    }

    // The logged address has no query, and the credential headers have no values.
    std::string_view shown = URIUtils::URIValidator::WithoutQuery(*address);
    std::shared_ptr<HttpRequest> request;
    if (verb == HTTPMethod::GET)
    {
        _requestContext.StatusCode = StatusCode::OK_DOWNLOADING;
        if (OSLogger::IsEnabled())
            OSLogger::Log(fmt::format("Requesting URI {0}{1} with headers {2}{3} ", shown, "\n", "\n",
                                      HeadersToString(_requestContext.Headers)),
                          Log::LOG_TRACE);
        request = manager->CreateRequest(*address, verb, {}, _requestContext.Headers);
    }
    else
    {
        _requestContext.StatusCode = StatusCode::OK_UPLOADING;
        if (OSLogger::IsEnabled())
            OSLogger::Log(fmt::format("Requesting URI {0} with post body of {1}{2}{3} with headers {4}{5} ", shown, "\n",
                                      std::string(_requestContext.PostData.begin(), _requestContext.PostData.end()), "\n",
                                      "\n", HeadersToString(_requestContext.Headers)),
                          Log::LOG_TRACE);
        request = manager->CreateRequest(*address, verb, _requestContext.PostData, _requestContext.Headers);
    }
    request->Send([self](HttpRequest& finished, const HttpResponse& response) { self->HandleResponse(finished, response); });
    _requestContext.StatusCode = StatusCode::ASYNC_REQUEST_STARTED;
}

void TransportProtocolClient::HandleResponse(HttpRequest& request, const HttpResponse& response)
{
    _requestContext.StatusCode = response.StatusCode();
    _responseContext->StatusCode = response.StatusCode();
    if (!response.Headers().empty() && OSLogger::IsEnabled())
        OSLogger::Log(HeadersToString(response.Headers()), Log::LOG_INFO);

    if (response.HasError())
    {
        HandleException(response.Error().value_or(std::string()), &request, &response);
        return;
    }
    if (response.IsCancelled())
    {
        _requestContext.StatusMessage = "Operation canceled";
        _released = true;
        DecrementRunningRequests();
        _requestContext.HandleCancelled();
        return;
    }
    if (!response.GetBytes())
    {
        HandleException("the reply has no body", nullptr, nullptr);
        return;
    }
    const std::vector<uint8_t>& bytes = *response.GetBytes();
    _responseContext->SetBodyRaw(std::string(bytes.begin(), bytes.end()));
    if (!response.Headers().empty())
        _responseContext->Headers = response.Headers();
    _responseContext->StatusMessage = response.StatusMessage();
    _released = true;
    DecrementRunningRequests();
    _requestContext.HandleResponse(_responseContext);
    ZereroRuror& suite = ZereroRuror::Instance();
    if (suite.ConnectionStatus() == ConnectionState::OFF)
        suite.SetConnectionStatus(ConnectionState::OFF_TO_ON);
}

void TransportProtocolClient::HandleException(std::string_view error, HttpRequest* request, const HttpResponse* response)
{
    if (_admitted && !_released)
    {
        _released = true;
        DecrementRunningRequests();
    }
    if (response != nullptr)
    {
        if (const auto& bytes = response->GetBytes())
            ParseErrorBody(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                           _responseContext->OSErrors);
        for (const auto& [name, value] : response->Headers())
            SetHeader(_responseContext->Headers, name, value);
        _requestContext.StatusCode = response->StatusCode();
        _responseContext->StatusCode = response->StatusCode();
        _requestContext.StatusMessage = response->StatusMessage();
        _responseContext->StatusMessage = response->StatusMessage();
    }
    else
    {
        if (!error.empty())
            OSLogger::Log(error, Log::LOG_ERROR);
        // No HTTP answer exists: the request-on-its-way status (204 and up) would read as success.
        _requestContext.StatusCode = StatusCode::ERR_UNKONWN;
        _responseContext->StatusCode = StatusCode::ERR_UNKONWN;
        _requestContext.StatusMessage = std::string(error);
        _responseContext->StatusMessage = std::string(error);
    }
    if (request != nullptr && !request->IsCompleted())
        request->Cancel();
    _requestContext.HandleError(_responseContext);
}

void TransportProtocolClient::ParseErrorBody(std::string_view text, std::vector<OSError>& errors)
{
    if (text.empty())
        return;
    OSLogger::Log("TransportProtocolClient:ParseResponseErrors: body is: " + std::string(text), Log::LOG_ERROR);
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    if (parser.parse(text.data(), text.size()).get_object().get(object) != simdjson::SUCCESS)
        return;
    std::string_view codesText = TextMember(object, "s_ErrorsCodes");
    std::string_view messagesText = TextMember(object, "s_ErrorsMessages");
    std::string_view detailsText = TextMember(object, "s_ErrorsDetails");
    if (detailsText.empty())
        return;
    std::vector<std::string_view> codes = codesText.empty() ? std::vector<std::string_view>() : SplitKeepingEmpty(codesText);
    std::vector<std::string_view> messages =
        messagesText.empty() ? std::vector<std::string_view>() : SplitKeepingEmpty(messagesText);
    std::vector<std::string_view> details = SplitKeepingEmpty(detailsText);
    if (codes.empty() || messages.empty())
        return;
    errors.clear();
    for (size_t i = 0; i < codes.size() && i < messages.size() && i < details.size(); ++i)
    {
        int32_t code = 0;
        std::string_view piece = codes[i];
        auto [end, failure] = std::from_chars(piece.data(), piece.data() + piece.size(), code);
        if (piece.empty() || failure != std::errc() || end != piece.data() + piece.size())
        {
            OSLogger::Log("TransportProtocolClient:ParseResponseErrors: failed to convert " + std::string(piece) + " to integer",
                          Log::LOG_ERROR);
            continue;
        }
        errors.push_back(OSError{code, std::string(messages[i]), std::string(details[i])});
    }
}

}  // namespace Kelvane
