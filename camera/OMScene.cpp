/*
 * Applies a scene's authored shadow and lighting values to the engine's global settings and keeps
 * its tag names unique. Start does the one-time work: shader warm-up, light probes and, when a
 * certain scene is loaded, an extra component on the same entity. Update compares the authored
 * shadow values with the global ones each frame and writes those that differ, so a change made
 * elsewhere lasts only until the next Update. UpdateTagDictionary stands apart: neither Start nor
 * Update calls it.
 */
#include "camera/OMScene.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "effects/E3_S05_HarroweOffice_WindowCrunch.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/platform/QualitySettings.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/LightmapSettings.h"
#include "foundation/output/Output.h"
#include "frontend/settings/OMGraphicsSettings.h"
#include "story/FW_Tag.h"
#include "tools/HUDFPS.h"

using QuorvEngine::QualitySettings;
using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(OMScene, "OMScene", QuorvEngine::Component)
{
    type.Field("m_lightProbes", &OMScene::m_lightProbes);
    type.Field("m_fogEnabled", &OMScene::m_fogEnabled);
    type.Field("m_fogColor", &OMScene::m_fogColor);
    type.Field("m_fogDensity", &OMScene::m_fogDensity);
    type.Field("m_fogEndDistance", &OMScene::m_fogEndDistance);
    type.Field("m_fogMode", &OMScene::m_fogMode);
    type.Field("m_fogStartDistance", &OMScene::m_fogStartDistance);
    type.Field("m_tagsNames", &OMScene::m_tagsNames);
    type.Field("m_shadowDistance", &OMScene::m_shadowDistance);
    type.Field("m_shadowCascades", &OMScene::m_shadowCascades);
    type.Field("m_cascade2Split", &OMScene::m_cascade2Split);
    type.Field("m_cascade4Split", &OMScene::m_cascade4Split);
    type.Field("m_mainDirectionalLight", &OMScene::m_mainDirectionalLight);
    type.Field("m_shaderVariants", &OMScene::m_shaderVariants);
}

// Runs in Start and again in every Update, so a changed graphics option reaches the light by the
// next frame. Without a main light it does nothing.
void OMScene::ApplyMainLightShadowQuality()
{
    QuorvEngine::Light* light = m_mainDirectionalLight.get();
    const int32_t quality = OMGraphicsSettings::Instance().m_mainDirectionalshadowQuality;
    if (light != nullptr && light->shadowResolution() != quality)
        light->SetShadowResolution(quality);
}

void OMScene::Start()
{
    ApplyMainLightShadowQuality();
    if (QuorvEngine::ShaderVariantCollection* variants = m_shaderVariants.get())
    {
        HUDFPS::StartProfile("ShaderWarmup", false);
        variants->WarmUp();
        HUDFPS::EndProfile("ShaderWarmup");
    }
    if (QuorvEngine::LightProbes* probes = m_lightProbes.get())
        QuorvEngine::LightmapSettings::SetLightProbes(probes);

    QuorvEngine::Engine* engine = QuorvEngine::Engine::Current();
    // An entity that already carries the component is left alone, so this code does not add a
    // second one.
    if (engine == nullptr || entity()->GetComponent<E3_S05_HarroweOffice_WindowCrunch>() != nullptr)
        return;
    for (int32_t i = 0; i < engine->sceneCount(); ++i)
    {
        const QuorvEngine::Scene* scene = engine->GetSceneAt(i);
        if (scene != nullptr && scene->isLoaded() && scene->name() == c_windowCrunchScene)
        {
            entity()->AddComponent<E3_S05_HarroweOffice_WindowCrunch>();
            return;
        }
    }
}

void OMScene::Update()
{
    ApplyMainLightShadowQuality();
    if (QualitySettings::shadowDistance() != m_shadowDistance)
        QualitySettings::SetShadowDistance(m_shadowDistance);
    if (QualitySettings::shadowCascades() != m_shadowCascades)
        QualitySettings::SetShadowCascades(m_shadowCascades);

    // Without cascades there are no splits to write. A count other than 0 or 2 goes on to the
    // four-way split.
    if (m_shadowCascades == 0)
        return;
    if (m_shadowCascades == 2)
    {
        const float split = m_cascade2Split / 100.0f;
        if (QualitySettings::shadowCascade2Split() != split)
            QualitySettings::SetShadowCascade2Split(split);
        return;
    }
    const Vector3 parts = m_cascade4Split / 100.0f;
    // The authored parts are widths, while the setting takes running totals: the default 6, 11.6
    // and 23.3 become 0.06, 0.176 and 0.409.
    const Vector3 wanted(parts.x, parts.x + parts.y, parts.x + parts.y + parts.z);
    // Compared with a tolerance, so that tiny rounding differences in the sums do not cause a
    // write every frame.
    if (Vector3::Distance(wanted, QualitySettings::shadowCascade4Split()) >= 0.00001f)
        QualitySettings::SetShadowCascade4Split(wanted);
}

void OMScene::UpdateTagDictionary()
{
    if (entity() == nullptr || entity()->scene() == nullptr)
    {
        CommonTools::Output::WarningMsg("Warning in OMScene.UpdateTagDictionary - OMScene not attached to valid game object.");
        return;
    }
    // Cleared only after the check above, so a call that fails keeps the previous list.
    m_tagsNames.clear();
    std::vector<FW_Tag*> tags;
    for (const QuorvEngine::Entity* root : entity()->scene()->GetRootGameObjects())
        root->GetComponentsInChildren(tags, true);

    // Looks only at the names accepted so far, so the first tag with a given name keeps it.
    const auto taken = [this](const std::string& name) {
        return std::find(m_tagsNames.begin(), m_tagsNames.end(), name) != m_tagsNames.end();
    };
    int32_t n = 1;
    for (FW_Tag* tag : tags)
    {
        // A nameless tag is neither renamed nor listed.
        if (tag->m_friendlyName.empty())
            continue;
        std::string name = tag->m_friendlyName;
        bool extended = false;
        // Three tags named Door become Door, Door-01 and Door-02. If the extended name is taken
        // too, another suffix follows: Door, Door, Door-01 end as Door, Door-01, Door-01-02. The
        // counter is shared by all names and rises once per renamed tag, however many suffixes
        // that tag needs. The name grows on each pass, so the loop ends.
        while (taken(name))
        {
            name += fmt::format("-{:02}", n);
            if (!extended)
            {
                extended = true;
                ++n;
            }
        }
        // Must come before the push below, which moves the string out of name.
        tag->m_friendlyName = name;
        m_tagsNames.push_back(std::move(name));
    }
    // The counter starts at 1, so n - 1 is the number of renamed tags.
    if (n >= 2)
        CommonTools::Output::WarningMsg(fmt::format(
            "Warning in OMScene.UpdateTagDictionary(), found {} tags with identical names.\nThese tags have been auto-renamed.", n - 1));
}
