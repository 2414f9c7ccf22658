// The online client's service description reader over arbitrary text: any JSON shape, wrong kinds in
// every member, and text that is not JSON at all.
#include <simdjson.h>

#include "online/client/Metadata.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    Kelvane::Metadata metadata;
    if (parser.parse(AsText(data, size)).get(root) != simdjson::SUCCESS)
    {
        metadata.Parse(nullptr);
        return 0;
    }
    if (metadata.Parse(&root))
    {
        metadata.ServiceOperationExists("os_Ping");
        metadata.RequiresAuthentication("os_GetServiceInfo");
        metadata.GetHttpMethod("AddMetrics");
    }
    return 0;
}
