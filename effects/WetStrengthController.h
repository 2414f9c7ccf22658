#pragma once

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

// How wet a character's body looks, keyed by story timelines: the body's wet-map (or blood-map)
// material takes the strength when it changes.
class WetStrengthController : public QuorvEngine::Component
{
    QUORV_TYPE(WetStrengthController, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Material> m_material;
    QuorvEngine::Ref<QuorvEngine::SkinnedMeshRenderer> m_body;
    float m_wetStrength = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    float m_writtenStrength = 0.0f;
    bool m_written = false;
};
