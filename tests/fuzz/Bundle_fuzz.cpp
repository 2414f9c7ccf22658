// The bundle opener, and every object of a bundle that opened, over arbitrary bytes: its assets, and
// its scenes built with the assets they name.
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/EntityTreeReader.h"
#include "engine/core/Engine.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    QuorvEngine::Engine engine;
    if (QuorvEngine::AssetBundle* bundle = QuorvEngine::AssetBundle::LoadFromMemory(std::vector<uint8_t>(data, data + size)))
    {
        bundle->LoadAllAssets();
        for (const std::string& path : bundle->GetAllScenePaths())
            if (auto text = bundle->ReadSceneText(path))
                QuorvEngine::EntityTreeReader::ReadSceneInto(*text, *engine.CreateScene(path), path, bundle);
        bundle->Unload(true);
    }
    return 0;
}
