#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderChecks.h"

namespace QuorvEngine {

namespace {
SceneFog* ActiveFog()
{
    Engine* engine = Engine::Current();
    Scene* scene = engine != nullptr ? engine->activeScene() : nullptr;
    return scene != nullptr ? &scene->fog : nullptr;
}

const SceneFog& ActiveFogOrDefault()
{
    static const SceneFog c_none;
    const SceneFog* fog = ActiveFog();
    return fog != nullptr ? *fog : c_none;
}
}  // namespace

bool RenderSettings::fog() { return ActiveFogOrDefault().fog; }
Color RenderSettings::fogColor() { return ActiveFogOrDefault().fogColor; }
float RenderSettings::fogStartDistance() { return ActiveFogOrDefault().fogStartDistance; }
float RenderSettings::fogEndDistance() { return ActiveFogOrDefault().fogEndDistance; }

void RenderSettings::SetFog(bool on)
{
    if (SceneFog* fog = ActiveFog())
        fog->fog = on;
}

void RenderSettings::SetFogColor(const Color& color)
{
    if (SceneFog* fog = ActiveFog(); fog != nullptr && IsFiniteColor(color, "RenderSettings.fogColor"))
        fog->fogColor = color;
}

void RenderSettings::SetFogStartDistance(float distance)
{
    if (SceneFog* fog = ActiveFog())
        fog->fogStartDistance = distance;
}

void RenderSettings::SetFogEndDistance(float distance)
{
    if (SceneFog* fog = ActiveFog())
        fog->fogEndDistance = distance;
}

}  // namespace QuorvEngine
