#pragma once

#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

// A flag rippling in the wind: every vertex of its mesh moves from its rest place on three waves per
// axis, as far as its vertex colour lets it (a white vertex is pinned, a black one moves fully).
class FlagRipple : public QuorvEngine::Component
{
    QUORV_TYPE(FlagRipple, QuorvEngine::Component)

public:
    static float SinWithPeriod(float t, float period);
    static float CosWithPeriod(float t, float period);
    static QuorvEngine::Vector3 Div(const QuorvEngine::Vector3& a, const QuorvEngine::Vector3& b);
    static QuorvEngine::Vector3 Mul(const QuorvEngine::Vector3& a, const QuorvEngine::Vector3& b);
    static QuorvEngine::Vector3 Sub(float a, const QuorvEngine::Color& color);

    QuorvEngine::Vector3 _WindDirection{1.0f, 0.0f, 0.0f};
    QuorvEngine::Vector3 _WindFrequency{1.0f, 1.0f, 1.0f};
    QuorvEngine::Vector3 _ShakeAmplitude{1.0f, 1.0f, 1.0f};
    float _WindSpeed = 5.0f;
    std::vector<QuorvEngine::Vector3> m_savedVertices;
    std::vector<QuorvEngine::Vector3> m_currentVerts;
    std::vector<QuorvEngine::Color> m_colors;
    QuorvEngine::Ref<QuorvEngine::Mesh> m_mesh;

protected:
    void Start() override;
    void Update() override;

private:
    float m_time = 0.0f;
};
