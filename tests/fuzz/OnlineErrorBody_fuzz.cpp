// The server-error reader of the online client's error replies over arbitrary bytes.
#include <cstdlib>
#include <vector>

#include "online/client/TransportProtocolClient.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    std::vector<Kelvane::OSError> errors;
    Kelvane::TransportProtocolClient::ParseErrorBody(AsText(data, size), errors);
    // Each error came from one ";" piece of the codes member, so there are never more than bytes.
    if (errors.size() > size)
        std::abort();
    return 0;
}
