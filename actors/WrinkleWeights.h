#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector4.h"

namespace QuorvEngine {
class Material;
}

// The wrinkle-map weights of a character's face, handed to its face material. The material is written
// in the frame step, and only when a group of four weights differs from what was last written.
class WrinkleWeights : public QuorvEngine::Component
{
    QUORV_TYPE(WrinkleWeights, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Material> m_wrinkleMaterial;
    float m_wrinkleWeight0 = 0.0f;
    float m_wrinkleWeight1 = 0.0f;
    float m_wrinkleWeight2 = 0.0f;
    float m_wrinkleWeight3 = 0.0f;
    float m_wrinkleWeight4 = 0.0f;
    float m_wrinkleWeight5 = 0.0f;
    float m_wrinkleWeight6 = 0.0f;
    float m_wrinkleWeight7 = 0.0f;
    // What the material was last given.
    QuorvEngine::Vector4 m_wrinkleWeight03;
    QuorvEngine::Vector4 m_wrinkleWeight47;

    void Update() override;
};
