#include "online/client/URIUtils.h"

#include <openssl/evp.h>

#include <algorithm>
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
    // Four decimal parts, the first 127, each written as the transport writes it: a part with a
    // leading zero ("08", "010") is no address to it but a host name it asks the resolver for.
    int parts = 0;
    while (!host.empty() && parts < 4)
    {
        size_t dot = host.find('.');
        std::string_view part = host.substr(0, dot);
        int value = -1;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || part.size() > 3 || (part.size() > 1 && part.front() == '0') || error != std::errc() ||
            end != part.data() + part.size() || value > 255 || (parts == 0 && value != 127))
            return false;
        ++parts;
        host = dot == std::string_view::npos ? std::string_view() : host.substr(dot + 1);
        if (dot != std::string_view::npos && host.empty())
            return false;
    }
    return parts == 4 && host.empty();
}

// The host of an authority ("host", "host:port", "[v6]:port"); none when there is no host or the port
// is not a number from 1 to 65535 (an empty one stands for the scheme's own).
std::optional<std::string_view> HostOf(std::string_view authority)
{
    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[')
    {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos || close == 1 || (close + 1 < authority.size() && authority[close + 1] != ':'))
            return std::nullopt;
        host = authority.substr(0, close + 1);
        port = authority.substr(std::min(close + 2, authority.size()));
    }
    else if (const size_t colon = authority.find(':'); colon != std::string_view::npos)
    {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    int number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (host.empty() || (!port.empty() && (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535)))
        return std::nullopt;
    return host;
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

bool URIUtils::URIValidator::IsWebAddress(std::string_view address)
{
    std::string_view scheme;
    std::optional<std::string_view> authority = AuthorityOf(address, scheme);
    // A user part ("name@host") could make the host read differently to another parser.
    return authority && authority->find('@') == std::string_view::npos && HostOf(*authority) && Validate(address) &&
           (QuorvEngine::EqualsIgnoreCase(scheme, "https") || QuorvEngine::EqualsIgnoreCase(scheme, "http"));
}

bool URIUtils::URIValidator::IsAllowedServerAddress(std::string_view address)
{
    if (!IsWebAddress(address))
        return false;
    std::string_view scheme;
    const std::string_view authority = *AuthorityOf(address, scheme);
    return QuorvEngine::EqualsIgnoreCase(scheme, "https") || IsLoopbackHost(*HostOf(authority));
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
