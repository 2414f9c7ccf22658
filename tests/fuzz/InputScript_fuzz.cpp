// The headless game's scripted input file (brimor --input).
#include <cstdlib>
#include <limits>
#include <string_view>

#include "engine/input/InputScript.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// What reaches a log line holds no control byte of the script.
void RequirePrintable(std::string_view line)
{
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    QuorvEngine::InputScript script;
    std::string error;
    if (!QuorvEngine::InputScript::Parse(AsText(data, size), script, error))
        RequirePrintable(error);
    script.TakeDue(std::numeric_limits<int32_t>::max(), std::numeric_limits<double>::infinity(),
                   [](const QuorvEngine::InputEvent& event) { RequirePrintable(event.Describe()); });
    return 0;
}
