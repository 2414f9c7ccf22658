// The headless game's scripted input file (brimor --input).
#include "engine/input/InputScript.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    QuorvEngine::InputScript script;
    std::string error;
    QuorvEngine::InputScript::Parse(AsText(data, size), script, error);
    return 0;
}
