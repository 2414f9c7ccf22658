#pragma once

#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

// Dorvina burning in a dream: story timelines key how strongly, and every dream-fire material of her
// mesh takes the strength each frame.
class DorvinaOnFireController : public QuorvEngine::Component
{
    QUORV_TYPE(DorvinaOnFireController, QuorvEngine::Component)

public:
    float fireStrength() const { return m_fireStrength; }
    void SetFireStrength(float value) { m_fireStrength = value; }

    std::vector<QuorvEngine::Ref<QuorvEngine::Material>> m_fireMaterials;
    QuorvEngine::Ref<QuorvEngine::SkinnedMeshRenderer> m_skinnedMesh;
    float m_fireStrength = 0.0f;

protected:
    void Start() override;
    void Update() override;
};
