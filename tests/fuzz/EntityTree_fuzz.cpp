// Templates and scenes from JSON text, with components whose fields are set by name.
#include "engine/assets/EntityTreeReader.h"
#include "engine/core/Engine.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    QuorvEngine::Engine engine;
    QuorvEngine::EntityTreeReader::ReadTemplate(AsText(data, size), "Fuzz", "fuzz");
    QuorvEngine::Scene* scene = engine.CreateScene("Fuzz");
    QuorvEngine::EntityTreeReader::ReadSceneInto(AsText(data, size), *scene, "fuzz");
    engine.Step(1 / 30.0f);
    return 0;
}
