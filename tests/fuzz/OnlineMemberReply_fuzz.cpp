// A member-service reply as the game reads it: any body text under a success status, and under the
// 503 the service answers errors with, for both operations.
#include <memory>
#include <string>

#include "online/client/TransportProtocolClient.h"
#include "online/client/TyrmAccount.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    for (uint32_t status : {200u, 503u})
    {
        auto response = std::make_shared<Kelvane::ResponseContext>();
        response->StatusCode = status;
        response->SetBodyRaw(std::string(AsText(data, size)));
        if (status == 503)
            Kelvane::TransportProtocolClient::ParseErrorBody(response->BodyRaw(), response->OSErrors);
        Kelvane::TyrmAccount::TyrmData record;
        Kelvane::TyrmAccount::ProcessLinkUserResult(response, record);
        Kelvane::TyrmAccount::ProcessSubmitEmailResult(response, record);
    }
    return 0;
}
