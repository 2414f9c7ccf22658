#pragma once

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// Fades a light shaft by the main camera's distance to the shaft's axis, the segment between its two
// end objects.
class ShaftFade : public QuorvEngine::Component
{
    QUORV_TYPE(ShaftFade, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Entity> m_pos0;
    QuorvEngine::Ref<QuorvEngine::Entity> m_pos1;
    float m_fadeStart = 2.0f;
    float m_fadeDone = 4.0f;
    float m_maxAlpha = 1.0f;
    QuorvEngine::Ref<QuorvEngine::Material> m_fadeMaterial;

    // The point of the segment a..b nearest to point; a when the ends coincide.
    static QuorvEngine::Vector3 ClosestPointOnLine(const QuorvEngine::Vector3& a, const QuorvEngine::Vector3& b,
                                                   const QuorvEngine::Vector3& point);

protected:
    void Start() override;
    void Update() override;
};
