/*
 * Keeps one engine light in step with a stored record. PostLoadLate and PostCreate both make the
 * light, let the base class run and then push the settings in one go through SetupLight. After
 * that PropertyChanged handles one setting at a time, finding its function by name in a table.
 * Those functions use the light without checking it, so the caller has to make sure that it
 * exists.
 */
#include "storydata/LightInstance.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(LightInstance, "PlotloomData.LightInstance", DataEditor::SceneObject)
{
    type.Field("type", &LightInstance::type);
    type.Field("m_shadows", &LightInstance::m_shadows);
    type.Field("range", &LightInstance::range);
    type.Field("color", &LightInstance::color);
    type.Field("intensity", &LightInstance::intensity);
    type.Field("angle", &LightInstance::angle);
    type.Field("cullingMask", &LightInstance::cullingMask);
    type.Field("shadowStrength", &LightInstance::shadowStrength);
    type.Field("shadowBias", &LightInstance::shadowBias);
    type.Field("dontHideInFreeroam", &LightInstance::dontHideInFreeroam);
}

// The setters by name. Their own namespace keeps them apart from the record's accessors of like name.
namespace LightPropSet {

// The record stores bytes and the light takes fractions, so a channel of 51 arrives as 0.2 and 255
// as 1.0.
void SetColor(LightInstance& li) { li.light->SetColor(LightInstance::UintToColor(li.color)); }
void SetAngle(LightInstance& li) { li.light->spotAngle = li.angle; }
void SetShadows(LightInstance& li) { li.light->shadows = li.m_shadows; }
void SetRange(LightInstance& li) { li.light->range = li.range; }
void SetIntensity(LightInstance& li) { li.light->intensity = li.intensity; }
void SetCullingMask(LightInstance& li) { li.light->cullingMask = li.cullingMask; }
// Clamped here only: the value pushed at load goes as stored.
void SetShadowStrength(LightInstance& li) { li.light->shadowStrength = std::clamp(li.shadowStrength, 0.0f, 1.0f); }
void SetShadowBias(LightInstance& li) { li.light->shadowBias = li.shadowBias; }
void SetType(LightInstance& li) { li.light->type = li.type; }

}  // namespace LightPropSet

const std::unordered_map<std::string, LightInstance::LightPropSetFunc>& LightInstance::s_liSetFuncs()
{
    // Built on the first call and then shared by all instances. The keys are the announced names,
    // which can differ from the registered ones: the shadow mode is registered as "m_shadows" but
    // found here as "shadows".
    static const std::unordered_map<std::string, LightPropSetFunc> funcs = {
        {"color", &LightPropSet::SetColor},
        {"angle", &LightPropSet::SetAngle},
        {"shadows", &LightPropSet::SetShadows},
        {"range", &LightPropSet::SetRange},
        {"intensity", &LightPropSet::SetIntensity},
        {"cullingMask", &LightPropSet::SetCullingMask},
        {"shadowStrength", &LightPropSet::SetShadowStrength},
        {"shadowBias", &LightPropSet::SetShadowBias},
        {"type", &LightPropSet::SetType},
    };
    return funcs;
}

void LightInstance::SetupLight()
{
    QuorvEngine::Light* target = light.get();
    if (target == nullptr)
        return;
    target->SetColor(UintToColor(color));
    target->type = type;
    // A light of another type keeps the angle its component already has; the angle is not reset.
    if (type == QuorvEngine::LightType::Spot)
        target->spotAngle = angle;
    target->intensity = intensity;
    target->range = range;
    target->cullingMask = cullingMask;
    target->shadows = m_shadows;
    // A stored 1.4 goes out as 1.4 here, while announcing "shadowStrength" would give the light
    // 1.0.
    target->shadowStrength = shadowStrength;
    target->shadowBias = shadowBias;
}

void LightInstance::CreateLight()
{
    // The component needs an entity to sit on, so the instance comes first. Without one, the light
    // reference is left as it was.
    CreateInstance();
    if (QuorvEngine::Entity* instance = Instance())
        light = instance->AddComponent<QuorvEngine::Light>();
}

void LightInstance::PostLoadLate()
{
    // Has to run before SetupLight, which does nothing while there is no light.
    CreateLight();
    SceneObject::PostLoadLate();
    SetupLight();
}

void LightInstance::PostCreate()
{
    CreateLight();
    SceneObject::PostCreate();
    SetupLight();
}

void LightInstance::PropertyChanged(const std::string& propertyName)
{
    SceneObject::PropertyChanged(propertyName);
    if (!light)
        return;
    const auto& funcs = s_liSetFuncs();
    // Names without a setter, such as "dontHideInFreeroam", pass through here with no effect on
    // the light.
    if (auto found = funcs.find(propertyName); found != funcs.end())
        found->second(*this);
}

}  // namespace PlotloomData
