#include "online/client/SvcOp.h"

#include <fmt/format.h>

#include "engine/core/InvariantText.h"
#include "online/client/AuthenticationManager.h"
#include "online/client/BuildCfg.h"
#include "online/client/IGameConfig.h"
#include "online/client/Metadata.h"
#include "online/client/OSLogger.h"
#include "online/client/OSUtils.h"
#include "online/client/SvcOpHeaderDefinition.h"
#include "online/client/TransportProtocolClient.h"
#include "online/client/URIUtils.h"
#include "online/client/ZereroRuror.h"

namespace Kelvane {

namespace {
using Reserved = SvcOpHeaderDefinition::ReservedHeader;
using Values = SvcOpHeaderDefinition::InternalValues;

// A decimal comma would split "OS-XYZ" into the wrong parts.
std::string FloatText(float value) { return OSUtils::InvariantFloat(value); }
}  // namespace

SvcOp::SvcOp(std::string name, ResponseCallback callback)
    : _responseAction(std::move(callback)), _svcOpCmd(std::move(name))
{
}

void SvcOp::AddParameter(std::string_view name, std::string_view value)
{
    _queryParams += GetParameterDelimiter();
    _queryParams += name;
    _queryParams += '=';
    _queryParams += URIUtils::EscapeDataString(value);
}

void SvcOp::Execute(HTTPMethod verb) { Start(verb, false); }

void SvcOp::InternalExecute(HTTPMethod verb) { Start(verb, true); }

void SvcOp::Start(HTTPMethod verb, bool internal)
{
    RequestContext context;
    context.TransportVerb = verb == HTTPMethod::UNKNOWN ? ZereroRuror::Instance().MetaInformation().GetHttpMethod(_svcOpCmd) : verb;
    context.QueryString = _queryParams;
    context.IsInternalCall = internal;
    Execute(std::move(context));
}

void SvcOp::Execute(RequestContext context)
{
    _completed = false;
    context.RequestingServiceOperation = shared_from_this();
    ZereroRuror& suite = ZereroRuror::Instance();

    if (!suite.IsInitialized() && _svcOpCmd != ZereroRuror::GETSERVICEINFO_PATH && _svcOpCmd != ZereroRuror::PING_PATH)
    {
        OSLogger::Log(_svcOpCmd + " canceled. ZereroRuror is not initialized.", OSLogger::LogType::LOG_INFO);
        context.StatusCode = StatusCode::ERR_ZERERORUROR_NOT_INITIALIZED;
        context.StatusMessage = "CANCELED: Online Suite is not initialized.";
        context.ResponseAction = _responseAction;
        HandleCancelled(context);
        return;
    }
    if (suite.IsInitialized() && !suite.MetaInformation().ServiceOperationExists(_svcOpCmd))
    {
        OSLogger::Log(_svcOpCmd + " is not a valid service operation", OSLogger::LogType::LOG_INFO);
        context.StatusCode = StatusCode::ERR_INVALID_SVCOP;
        context.StatusMessage = "CANCELED: Unknown service operation";
        context.ResponseAction = _responseAction;
        HandleCancelled(context);
        return;
    }

    SetHeaders();
    context.Headers = _headers;
    if (const IGameConfig* config = suite.GameConfig())
        context.Url = config->ServerURL() + config->DefaultServlet();
    context.SetPostData(PostBody);
    context.ResponseAction = _responseAction;

    if (OSLogger::IsEnabled())
        OSLogger::Log(fmt::format("{0} is executing command), Requiring Authentication({1}), Has Auth Data({2})", _svcOpCmd,
                                  suite.MetaInformation().RequiresAuthentication(_svcOpCmd),
                                  AuthenticationManager::Instance().HasAuthData()),
                      OSLogger::LogType::LOG_INFO);

    if (context.Headers.empty())
    {
        OSLogger::Log("SvcOp.Run: headers have not been set", OSLogger::LogType::LOG_ERROR);
        OSLogger::Log("ERROR: Terminating thread.", OSLogger::LogType::LOG_ERROR);
        // Whoever waits on this operation is told, rather than left waiting for a reply that never comes.
        context.StatusCode = StatusCode::ERR_UNKONWN;
        context.StatusMessage = "headers have not been set";
        auto response = std::make_shared<ResponseContext>();
        response->StatusCode = context.StatusCode;
        response->StatusMessage = context.StatusMessage;
        response->RequestingServiceOperation = context.RequestingServiceOperation;
        response->ResponseAction = context.ResponseAction;
        HandleError(context, response);
        return;
    }
    auto client = std::make_shared<TransportProtocolClient>(std::move(context));
    client->SendRequest();
}

void SvcOp::SetHeaders()
{
    ZereroRuror& suite = ZereroRuror::Instance();
    const IGameConfig* config = suite.GameConfig();
    if (config == nullptr || !_headers.empty())
        return;
    AuthenticationManager& auth = AuthenticationManager::Instance();
    const Metadata& metadata = suite.MetaInformation();
    auto add = [this](std::string_view name, std::string value) { _headers.emplace_back(std::string(name), std::move(value)); };
    auto GetValidHeader = [](std::string_view value) { return URIUtils::HeadersUtils::GetValidHeader(value); };

    add(Reserved::ACCEPT, std::string(Values::ACCEPT_VAL));
    add(Reserved::CACHECONTROL, std::string(Values::CACHECONTROL_VAL));
    add(Reserved::OSPLATFORM, QuorvEngine::ToLowerInvariant(auth.GetPlatform()));
    add(Reserved::OSSYSTEM, QuorvEngine::ToLowerInvariant(config->GetSystem()));
    add(Reserved::OSVERSION, std::string(BuildCfg::OS_VERSION_ID) + "." + std::string(BuildCfg::OS_CHANGELIST_ID));
    add(Reserved::OSBUILD, config->BuildId());
    add(Reserved::OSPID, config->Product() + "-" + config->Version());
    add(Reserved::DATASERVICEVERSION, std::string(Values::DATASERVICEVERSION_VAL));
    add(Reserved::MAXDATASERVICEVERSION, std::string(Values::MAXDATASERVICEVERSION_VAL));
    add(Reserved::OSPROGRESS, FloatText(config->Progress()));
    add(Reserved::OSXYZ, FloatText(config->PlayerPositionX()) + "," + FloatText(config->PlayerPositionY()) + "," +
                             FloatText(config->PlayerPositionZ()));
    const std::string zone = config->Zone();
    add(Reserved::OSZONE, zone.empty() ? std::string("xx") : GetValidHeader(zone));
    add(Reserved::OSSTIME, std::to_string(suite.SessionClock().Elapsed(OSClock::TimeUnit::UNIT_MILI)));
    add(Reserved::OSUID, GetValidHeader(auth.GetUID()));
    add(Reserved::OSSID, suite.SessionId());
    add(Reserved::OSLOCALE, GetValidHeader(config->LanguageString()) + "," + GetValidHeader(OSUtils::GetLocale()) + "," +
                                GetValidHeader(metadata.Country) + "," + GetValidHeader(metadata.City));
    add(Reserved::OSGTIME, std::to_string(config->GameTime()));
    const std::string dest = config->ServerDest();
    if (!dest.empty() && dest != "prodnet")
        add(Reserved::OSDEST, dest);

    if (metadata.RequiresAuthentication(_svcOpCmd))
    {
        const AuthenticationTicket ticket = auth.GetAuthTicket();
        const std::string code = config->AssignedZereroRurorPublicAuthToken();
        if (!ticket._token.empty())
        {
            add(Reserved::OSAUTHTICKETDATA, ticket._token);
            add(Reserved::OSAUTHTICKETSIZE, std::to_string(ticket._tokenSize));
            add(Reserved::OSAUTHPROVIDER, std::to_string(static_cast<int32_t>(ticket._authProvider)));
        }
        else if (!code.empty())
        {
            add(Reserved::OSAUTHCODE, code);
        }
    }
    if (!config->IsFinal())
    {
        add(Reserved::OSAGE, std::to_string(config->Age()));
        add(Reserved::OSHNAME, config->MachineName());
        add(Reserved::OSMAC, config->MacAddress());
    }
    const std::string gamerTag = auth.GetGamerTag();
    if (!gamerTag.empty())
        add(Reserved::OSGAMERTAG, GetValidHeader(gamerTag));
    const std::string dbTarget = config->DBTarget();
    if (!dbTarget.empty())
        add(Reserved::OSDBTARGET, dbTarget);
    suite.GetCustomHeaders(_headers);
}

void SvcOp::Deliver(const RequestContext& request, ResponseCallback callback, const ResponseContextPtr& response)
{
    if (request.IsInternalCall)
        callback(response);
    else
        ZereroRuror::Instance().AddClientCallback(std::move(callback), response);
}

void SvcOp::HandleResponse(const ResponseContextPtr& response)
{
    if (response)
    {
        const std::string* token = FindHeader(response->Headers, OSAUTHRESPONSE);
        const auto& account = AuthenticationManager::Instance().PlayerAccount();
        // A token longer than any the service issues is a damaged reply: kept, it would be resent with
        // every request. The texts of the reply bodies are held to the same bound.
        if (token != nullptr && token->size() > OSUtils::c_maxServerTextBytes)
        {
            OSLogger::Notice(fmt::format("refused the session token of {0} bytes from the reply to {1} (at most {2})",
                                         token->size(), _svcOpCmd, OSUtils::c_maxServerTextBytes));
            token = nullptr;
        }
        if (token != nullptr && !token->empty() && account)
            account->SetAuthenticationData(AuthenticationProvider::AUTH_PROVIDER_KELVANE, *token);
    }
    // A result is never a server error; the notice still tells the listeners that one was delivered.
    const bool serverError = response && response->StatusCode >= 500 && response->StatusCode <= 599;
    ZereroRuror::Instance().AddClientCallback([serverError](const ResponseContextPtr&) {
        ZereroRuror::Instance().SignalServerError(serverError);
    }, nullptr);
    _completed = true;
}

void SvcOp::HandleError(const RequestContext& request, const ResponseContextPtr& response)
{
    if (response && response->StatusCode == 403)
        for (const OSError& error : response->OSErrors)
            if (error._errorId == 501 || error._errorId == 502)
            {
                if (const auto& account = AuthenticationManager::Instance().PlayerAccount())
                    account->ForceAuthenticationUpdate();
                break;
            }
    _completed = true;
    if (!request.ResponseAction)
        return;
    const bool serverError = request.StatusCode >= 500 && request.StatusCode <= 599;
    Deliver(request, [serverError, callback = request.ResponseAction](const ResponseContextPtr& result) {
        ZereroRuror::Instance().SignalServerError(serverError);
        callback(result);
    }, response);
}

void SvcOp::HandleCancelled(const RequestContext& request)
{
    RequestContext context = request;
    if (!context.RequestingServiceOperation)
        context.RequestingServiceOperation = shared_from_this();
    _completed = true;
    if (!context.ResponseAction)
        return;
    auto response = std::make_shared<ResponseContext>();
    response->StatusCode = context.StatusCode;
    response->StatusMessage = context.StatusMessage;
    response->RequestingServiceOperation = context.RequestingServiceOperation;
    response->ResponseAction = context.ResponseAction;
    Deliver(context, context.ResponseAction, response);
}

}  // namespace Kelvane
