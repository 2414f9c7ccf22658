// A reply body as the online client's callbacks read it: parsed once on first use, kept, and
// parsed afresh after the text is replaced.
#include <cstdlib>
#include <string>

#include "online/client/ResponseContext.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    Kelvane::ResponseContext response;
    response.SetBodyRaw(std::string(AsText(data, size)));
    const simdjson::dom::element* first = response.Body();
    if (first != nullptr && response.Body() != first)
        std::abort();  // a valid body is parsed once and kept
    response.SetBodyRaw(std::string(AsText(data, size / 2)));
    response.Body();
    return 0;
}
