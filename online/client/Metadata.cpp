/*
 * Turns the service description into a table of operations plus a few plain fields. Parse walks
 * schemas, containers and function imports to fill the table, and the lookups all go through Find,
 * which treats a table that was never filled like one without the name. Callers therefore get an
 * answer before the first Parse too: no operation exists, none requires authentication, and the
 * verb is GET.
 */
#include "online/client/Metadata.h"

#include "online/client/AuthenticationManager.h"
#include "online/client/DTO.h"
#include "online/client/OSLogger.h"

namespace Kelvane {

// Just the exact text "POST" selects POST; a missing verb, "post" or "PUT" all end up as GET.
ServiceOperationInfo::ServiceOperationInfo(std::optional<std::string_view> verb, std::optional<std::string_view> policy,
                                           std::optional<std::string> returnType)
    : ReturnType(std::move(returnType)),
      HttpMethod(verb && *verb == "POST" ? Kelvane::HTTPMethod::POST : Kelvane::HTTPMethod::GET),
      AuthPolicy(AuthenticationManager::AuthenticationPolicyFromString(policy))
{
}

namespace {
// The view points into the given optional's own string, so that string must outlive it.
std::optional<std::string_view> View(const std::optional<std::string>& text)
{
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}
}  // namespace

bool Metadata::Parse(const simdjson::dom::element* body)
{
    simdjson::dom::object root;
    simdjson::dom::element d;
    if (body == nullptr || body->get_object().get(root) != simdjson::SUCCESS || root["d"].get(d) != simdjson::SUCCESS)
        return false;
    if (d.is_null())
        return true;
    DTO::ServiceInfoDTO info;
    if (!DTO::ServiceInfoDTO::Read(d, info))
    {
        OSLogger::Log("Metadata.Parse: the service information is not an object", OSLogger::LogType::LOG_ERROR);
        return false;
    }

    // emplace throws away the table of an earlier Parse, and with it the operations that Find's
    // pointers refer to. It comes after the read has succeeded, so a malformed description leaves
    // the old table in place.
    auto& table = _servOpInfo.emplace();
    for (const DTO::SchemaDTO& schema : info.Metadata.Schemas)
        for (const DTO::EntityContainerDTO& container : schema.EntityContainers)
            for (const DTO::FunctionImportDTO& import : container.FunctionImports)
            {
                // A later import of the same name replaces the earlier one.
                ServiceOperationInfo operation(View(import.HttpMethod), View(import.AuthPolicy), import.ReturnType);
                // Imports without a name share the empty key, so the last of them is the one kept.
                table.insert_or_assign(import.Name.value_or(std::string()), std::move(operation));
            }

    // Pieces are not trimmed: in "deflate, gzip" the second piece begins with a blank and does not count.
    std::string_view encodings = info.AcceptEncoding ? std::string_view(*info.AcceptEncoding) : std::string_view();
    // For "gzip,deflate" the first piece is "gzip" (comma at 4), the next starts at 5 and ends the
    // loop. The test is <= so that an empty text or a trailing comma still yields a last, empty
    // piece; substr accepts a start equal to the size.
    for (size_t start = 0; start <= encodings.size();)
    {
        size_t comma = encodings.find(',', start);
        std::string_view piece = encodings.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (piece.substr(0, 4) == "gzip")
            AcceptsGzip = true;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }

    // The place stays "XX" until a reply names it.
    if (info.ClientCountryCode)
        Country = *info.ClientCountryCode;
    if (info.ClientRegionCode)
        ProvState = *info.ClientRegionCode;
    if (info.ClientCityName)
        City = *info.ClientCityName;
    // Unlike the place above, these two are overwritten even when the reply leaves them out.
    ClientMetricsPruneNames = info.ClientMetricsPruneNames;
    ServerTime = info.ServerTime;
    return true;
}

const ServiceOperationInfo* Metadata::Find(std::string_view name) const
{
    if (!_servOpInfo)
        return nullptr;
    // The map's std::less<> comparator lets a string_view be looked up without building a string.
    auto it = _servOpInfo->find(name);
    return it == _servOpInfo->end() ? nullptr : &it->second;
}

bool Metadata::ServiceOperationExists(std::string_view name) const { return Find(name) != nullptr; }

bool Metadata::RequiresAuthentication(std::string_view name) const
{
    const ServiceOperationInfo* operation = Find(name);
    // An unknown name gives false, just as a public operation does; ServiceOperationExists tells
    // the two apart.
    return operation != nullptr && operation->AuthPolicy != AuthenticationPolicy::AUTHPOLICY_PUBLIC;
}

HTTPMethod Metadata::GetHttpMethod(std::string_view name) const
{
    if (const ServiceOperationInfo* operation = Find(name))
        return operation->HttpMethod;
    OSLogger::Log("Metadata.GetHttpMethod: Service operation " + std::string(name) + " does not exist",
                  OSLogger::LogType::LOG_ERROR);
    return HTTPMethod::GET;
}

}  // namespace Kelvane
