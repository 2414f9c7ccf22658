#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Kelvane {

struct URIUtils
{
    struct URICreator
    {
        // Base, operation name (without a leading "/") and query; none, with a log line, when that is not
        // a well-formed absolute address.
        static std::optional<std::string> Create(std::string_view base, std::string_view name, std::string_view query);
    };

    struct URIValidator
    {
        // A well-formed absolute address: a scheme, "//", a host, and only characters an address may hold.
        static bool Validate(std::string_view text);
        // An http or https address with a host (no user part) and, if it names one, a port from 1 to
        // 65535.
        static bool IsWebAddress(std::string_view address);
        // Credentials travel in the headers and the query of every request, so the service must be
        // reached over https; plain http is allowed only to this machine (127.0.0.0/8 in plain decimal
        // parts, or [::1]).
        static bool IsAllowedServerAddress(std::string_view address);
        // The address without its query and fragment, for log lines.
        static std::string_view WithoutQuery(std::string_view address);
    };

    struct HeadersUtils
    {
        static std::string GetValidHeader(std::string_view value);
        static bool HeaderRequiresEncoding(std::string_view value);
        // "OS-UTF8_" and the standard Base64 form, with padding, of the value's bytes.
        static std::string EncodeHeader(std::string_view value);
    };

    // RFC 3986 percent-encoding of a data string: all but ASCII letters, digits and "-._~", upper-case hex.
    static std::string EscapeDataString(std::string_view value);
};

}  // namespace Kelvane
