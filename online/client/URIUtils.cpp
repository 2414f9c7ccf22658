#include "online/client/URIUtils.h"

#include <openssl/evp.h>

#include <charconv>
#include <vector>

#include "engine/core/InvariantText.h"
#include "online/client/OSLogger.h"

namespace Kelvane {

namespace {
bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// The authority part of an absolute address ("host:port"), or none when the text has no "scheme://".
std::optional<std::string_view> AuthorityOf(std::string_view address, std::string_view& scheme)
{
    size_t colon = address.find("://");
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    scheme = address.substr(0, colon);
    std::string_view rest = address.substr(colon + 3);
    return rest.substr(0, rest.find_first_of("/?#"));
}

bool IsLoopbackHost(std::string_view host)
{
    if (host == "[::1]")
        return true;
    // Four decimal parts, the first 127.
    int parts = 0;
    while (!host.empty() && parts < 4)
    {
        size_t dot = host.find('.');
        std::string_view part = host.substr(0, dot);
        int value = -1;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || part.size() > 3 || error != std::errc() || end != part.data() + part.size() || value > 255 ||
            (parts == 0 && value != 127))
            return false;
        ++parts;
        host = dot == std::string_view::npos ? std::string_view() : host.substr(dot + 1);
        if (dot != std::string_view::npos && host.empty())
            return false;
    }
    return parts == 4 && host.empty();
}
}  // namespace

std::string URIUtils::EscapeDataString(std::string_view value)
{
    static constexpr char c_hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char ch : value)
    {
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c))
        {
            out += ch;
            continue;
        }
        out += '%';
        out += c_hex[c >> 4];
        out += c_hex[c & 15];
    }
    return out;
}

std::optional<std::string> URIUtils::URICreator::Create(std::string_view base, std::string_view name, std::string_view query)
{
    if (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    std::string address(base);
    address += name;
    if (!query.empty())
    {
        if (query.find('?') == std::string_view::npos)
            address += '?';
        address += query;
    }
    if (!URIValidator::Validate(address))
    {
        // The query carries identifiers and values of the player: it stays out of the log.
        OSLogger::Log("Uri " + std::string(URIValidator::WithoutQuery(address)) + " does not form a valid URI.",
                      OSLogger::LogType::LOG_ERROR);
        return std::nullopt;
    }
    return address;
}

bool URIUtils::URIValidator::Validate(std::string_view text)
{
    std::string_view scheme;
    std::optional<std::string_view> authority = AuthorityOf(text, scheme);
    if (!authority || authority->empty())
        return false;
    for (char c : scheme)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))
            return false;
    for (char ch : text)
    {
        auto c = static_cast<unsigned char>(ch);
        // No blanks, controls, quotes or angle brackets: what the query builder escapes never appears raw.
        if (c <= 32 || c >= 127 || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' || c == '{' ||
            c == '|' || c == '}')
            return false;
    }
    return true;
}

bool URIUtils::URIValidator::IsAllowedServerAddress(std::string_view address)
{
    std::string_view scheme;
    std::optional<std::string_view> authority = AuthorityOf(address, scheme);
    // A user part ("name@host") could make the host read differently to another parser.
    if (!authority || authority->empty() || authority->find('@') != std::string_view::npos || !Validate(address))
        return false;
    if (QuorvEngine::EqualsIgnoreCase(scheme, "https"))
        return true;
    if (!QuorvEngine::EqualsIgnoreCase(scheme, "http"))
        return false;
    std::string_view host = *authority;
    if (host.front() == '[')
        host = host.substr(0, host.find(']') + 1);
    else
        host = host.substr(0, host.find(':'));
    return IsLoopbackHost(host);
}

std::string_view URIUtils::URIValidator::WithoutQuery(std::string_view address)
{
    return address.substr(0, address.find_first_of("?#"));
}

bool URIUtils::HeadersUtils::HeaderRequiresEncoding(std::string_view value)
{
    for (char ch : value)
    {
        auto c = static_cast<unsigned char>(ch);
        if (c < 32 || c > 126)
            return true;
    }
    return false;
}

std::string URIUtils::HeadersUtils::EncodeHeader(std::string_view value)
{
    std::vector<unsigned char> encoded(4 * ((value.size() + 2) / 3) + 1);
    int length = EVP_EncodeBlock(encoded.data(), reinterpret_cast<const unsigned char*>(value.data()),
                                 static_cast<int>(value.size()));
    return "OS-UTF8_" + std::string(reinterpret_cast<const char*>(encoded.data()), static_cast<size_t>(length));
}

std::string URIUtils::HeadersUtils::GetValidHeader(std::string_view value)
{
    if (value.empty() || !HeaderRequiresEncoding(value))
        return std::string(value);
    return EncodeHeader(value);
}

}  // namespace Kelvane
