/*
 * Carries the outcome of a request to its callback as a value that is not changed after
 * construction, with the cancelled flag kept apart from status and error text.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/client/HeaderMap.h"

namespace Kelvane {

// What an HTTP request ended with. A status of 0 means no HTTP answer came.
class HttpResponse
{
public:
    HttpResponse() = default;
    HttpResponse(std::optional<std::vector<uint8_t>> data, HeaderMap headers, uint32_t status, std::string statusMessage,
                 std::optional<std::string> error, bool cancelled)
        : _data(std::move(data)), _headers(std::move(headers)), _statusCode(status),
          _statusMessage(std::move(statusMessage)), _error(std::move(error)), _isCancelled(cancelled)
    {
    }

    // No data, no headers, status 0, cancelled.
    static HttpResponse GetCancelled() { return HttpResponse(std::nullopt, {}, 0, {}, std::nullopt, true); }

    // An answer of 404 is an error and 302 is not. Status 0 counts as one only when an error text
    // is set, so a cancelled response gives false here and callers have to ask IsCancelled as
    // well.
    bool HasError() const { return (_statusCode >= 400 && _statusCode <= 599) || _error.has_value(); }
    // None and an empty vector are different answers. The reference lives only as long as the
    // response, so a callback copies what it wants to keep.
    const std::optional<std::vector<uint8_t>>& GetBytes() const { return _data; }
    const HeaderMap& Headers() const { return _headers; }
    uint32_t StatusCode() const { return _statusCode; }
    const std::string& StatusMessage() const { return _statusMessage; }
    const std::optional<std::string>& Error() const { return _error; }
    bool IsCancelled() const { return _isCancelled; }

private:
    std::optional<std::vector<uint8_t>> _data;
    HeaderMap _headers;
    uint32_t _statusCode = 0;
    std::string _statusMessage;
    std::optional<std::string> _error;
    bool _isCancelled = false;
};

}  // namespace Kelvane
