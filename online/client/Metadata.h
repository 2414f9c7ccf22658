#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <simdjson.h>

#include "online/client/HTTPMethod.h"
#include "online/client/ServiceOperationInfo.h"

namespace Kelvane {

// What the client keeps of the service description read at start-up: where the server places the
// client, the server's clock, gzip, the metric names to drop, and the table of operations.
class Metadata
{
public:
    // Reads the parsed body of "os_GetServiceInfo"; false when there is no body or no "d" in it (or
    // "d" is neither an object nor null). A null "d" gives true and changes nothing.
    bool Parse(const simdjson::dom::element* body);

    bool ServiceOperationExists(std::string_view name) const;
    bool RequiresAuthentication(std::string_view name) const;
    // The operation's verb; GET, with a log line, for an operation the table does not hold.
    HTTPMethod GetHttpMethod(std::string_view name) const;
    const ServiceOperationInfo* Find(std::string_view name) const;
    size_t OperationCount() const { return _servOpInfo ? _servOpInfo->size() : 0; }

    std::string Country = "XX";
    std::string ProvState = "XX";
    std::string City = "XX";
    bool AcceptsGzip = false;
    std::optional<std::string> ClientMetricsPruneNames;
    int64_t ServerTime = 0;

private:
    std::optional<std::map<std::string, ServiceOperationInfo, std::less<>>> _servOpInfo;
};

}  // namespace Kelvane
