// Templates and scenes from JSON text, with components whose fields are set by name.
#include "engine/assets/EntityTreeReader.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "tests/fuzz/FuzzSupport.h"

// Feeds the same text to the template reader and then to the scene reader, so both paths see each
// input. The scene gets a navigation mesh, one engine step and a downward ray.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    QuorvEngine::Engine engine;
    QuorvEngine::EntityTreeReader::ReadTemplate(AsText(data, size), "Fuzz", "fuzz");
    // The scene is made by the engine, so the engine has to exist first.
    QuorvEngine::Scene* scene = engine.CreateScene("Fuzz");
    QuorvEngine::EntityTreeReader::ReadSceneInto(AsText(data, size), *scene, "fuzz");
    QuorvEngine::NavMesh::BuildForScene(scene);
    engine.Step(1 / 30.0f);
    QuorvEngine::Physics::Raycast(QuorvEngine::Ray({0, 10, 0}, QuorvEngine::Vector3::down));
    return 0;
}
