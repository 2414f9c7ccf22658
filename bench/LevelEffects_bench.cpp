// Cost of the keyed level effects: 100 effect components (glows, material parameters, sprite sheets,
// activators, wet maps, a light show) whose keys a driver writes every frame through the generated
// setters, as timelines do. Items are components; component_multiple reads the whole frame as a
// multiple of one component's frame in BM_FrameStep.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FrameComponentCost.h"
#include "effects/GameObjActivator.h"
#include "effects/GlowController.h"
#include "effects/MaterialController.h"
#include "effects/SpriteSheetAnim.h"
#include "effects/WetStrengthController.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/math/Color32.h"
#include "engine/render/Renderer.h"
#include "foundation/files/StringHash.h"
#include "timeline/KeyablePropertiesAttributeSetters.h"

using namespace QuorvEngine;
using Setters = KeyablePropertiesAttributeSetters;

namespace {

// Turns a type or property name into the integer the generated setters take, so Update passes
// numbers rather than strings.
constexpr uint32_t Tag(std::string_view name) { return CommonTools::Utils::StringHash::MakeAsciiTag(name); }

// Stands in for the timelines: every frame each target gets a new key, as an animated curve gives.
class EffectKeyer : public Component
{
    QUORV_TYPE(EffectKeyer, Component)

public:
    // Plain pointers that the benchmark fills during setup, one list for each kind of effect. They
    // own nothing and are passed on without a null check, so the components must live as long as
    // the frames run.
    std::vector<Component*> glows, materials, sheets, activators, wets;

protected:
    void Update() override
    {
        // Counted up before use, so the first keys come from frame 1.
        ++m_frame;
        // Climbs in steps of 1/60 and falls back to zero: frame 59 gives about 0.98 and frame 60
        // gives 0.
        const float wave = static_cast<float>(m_frame % 60) / 60.0f;
        const auto shade = static_cast<uint8_t>(m_frame % 256);
        for (Component* c : glows)
            Setters::SetAttributeColor32(c, Tag("GlowController"), Tag("color"), Color32(shade, 128, 64, 255));
        for (Component* c : materials)
            Setters::SetAttributeFloat(c, Tag("MaterialController"), Tag("currentValue"), wave);
        for (Component* c : sheets)
            Setters::SetAttributeInt(c, Tag("SpriteSheetAnim"), Tag("LockFrame"), static_cast<int32_t>(m_frame % 17));
        // This key holds for 30 frames at a time: true up to frame 29, false from 30 to 59, true
        // again from 60. The write still happens every frame, so most of them repeat the last
        // value.
        for (Component* c : activators)
            Setters::SetAttributeBool(c, Tag("GameObjActivator"), Tag("Activated"), (m_frame / 30) % 2 == 0);
        for (Component* c : wets)
            Setters::SetAttributeFloat(c, Tag("WetStrengthController"), Tag("wetStrength"), wave);
    }

private:
    int64_t m_frame = 0;
};

}  // namespace

QUORV_REGISTER_TYPE(EffectKeyer, "Bench.EffectKeyer", Component) {}

// Builds the requested number of effect entities, hands each component to the one keyer, then
// times whole frames against the cost of a single component.
static void BM_LevelEffects(benchmark::State& state)
{
    // Measured before this benchmark's own engine is built, so none of the effects below are part
    // of the reference figure.
    const double perComponent = EngineBench::FrameSecondsPerComponent();
    Engine engine;
    auto* keyer = Entity::Create("Keyer")->AddComponent<EffectKeyer>();
    const int64_t count = state.range(0);
    for (int64_t i = 0; i < count; ++i)
    {
        Entity* node = Entity::Create("Effect" + std::to_string(i));
        auto* renderer = node->AddComponent<MeshRenderer>();
        Material* material = Material::Create();
        // Each entity gets a material object of its own, but only ten names go round. Entities 0
        // and 10 both use Shared0, so the glows, at every fifth index, have just Shared0 and
        // Shared5 between them.
        material->SetName("Shared" + std::to_string(i % 10));
        material->shader = "Custom/VMRCharacterWetmap";
        renderer->sharedMaterials = {material};
        // The kinds take turns by index, so a run of 100 has twenty of each, while a run of 1
        // holds a single glow and no other kind.
        switch (i % 5)
        {
        case 0: keyer->glows.push_back(node->AddComponent<GlowController>()); break;
        case 1:
        {
            auto* c = node->AddComponent<MaterialController>();
            c->m_valueName = "_Amount";
            keyer->materials.push_back(c);
            break;
        }
        case 2: keyer->sheets.push_back(node->AddComponent<SpriteSheetAnim>()); break;
        case 3:
        {
            auto* c = node->AddComponent<GameObjActivator>();
            // Each activator switches an entity of its own, so no two of them write to the same
            // target.
            c->m_objectsToActivate.emplace_back(Entity::Create("Shown" + std::to_string(i)));
            keyer->activators.push_back(c);
            break;
        }
        default:
        {
            // The wet map works on a skinned renderer on a separate entity, which shares its
            // material with the node's mesh renderer.
            Entity* body = Entity::Create("Body" + std::to_string(i));
            auto* skinned = body->AddComponent<SkinnedMeshRenderer>();
            skinned->sharedMaterials = {material};
            auto* c = node->AddComponent<WetStrengthController>();
            c->m_body = skinned;
            keyer->wets.push_back(c);
            break;
        }
        }
    }
    // The count covers the effect components only; the keyer, the renderers and the extra entities
    // add to the frame time but not to the items.
    EngineBench::TimeFramesAgainstComponents(state, engine, perComponent, count);
}
BENCHMARK(BM_LevelEffects)->Arg(1)->Arg(100);
