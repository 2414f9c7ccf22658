#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <simdjson.h>

#include "online/client/HeaderMap.h"
#include "online/client/OSError.h"
#include "online/client/StatusCode.h"

namespace Kelvane {

class SvcOp;
class ResponseContext;

using ResponseContextPtr = std::shared_ptr<ResponseContext>;
// What every result callback takes; the context may be absent (a start-up that got no reply).
using ResponseCallback = std::function<void(const ResponseContextPtr&)>;

// What an operation's callback receives: status, reply headers, body and the server's errors.
class ResponseContext
{
public:
    ResponseContext() = default;
    ResponseContext(const ResponseContext&) = delete;
    ResponseContext& operator=(const ResponseContext&) = delete;

    // The body parsed as any JSON value on first use, or null when there is no body or it is not JSON
    // (logged). A valid parse is kept; later reads do not parse again.
    const simdjson::dom::element* Body();
    const std::string& BodyRaw() const { return _bodyRaw; }
    // Setting the text drops the parsed body.
    void SetBodyRaw(std::string text);
    bool IsSuccessful() const { return Kelvane::StatusCode::IsSuccessful(StatusCode); }

    std::shared_ptr<SvcOp> RequestingServiceOperation;
    uint32_t StatusCode = 0;
    std::string StatusMessage;
    HeaderMap Headers;
    std::vector<OSError> OSErrors;
    ResponseCallback ResponseAction;

private:
    struct ParsedBody
    {
        simdjson::dom::parser parser;
        simdjson::dom::element root;
    };

    std::string _bodyRaw;
    std::unique_ptr<ParsedBody> _bodyNode;
};

}  // namespace Kelvane
