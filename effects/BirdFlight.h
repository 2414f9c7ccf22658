#pragma once

#include <cstdint>

#include "effects/SpriteSheetAnim.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// A sprite bird that flaps, now and then glides down with its wings rocking between the glide frames,
// then climbs back to its home height. It keeps within 1 below and 2 to either side of home.
class BirdFlight : public QuorvEngine::Component
{
    QUORV_TYPE(BirdFlight, QuorvEngine::Component)

public:
    QuorvEngine::Ref<SpriteSheetAnim> m_spriteAnim;
    int32_t m_glideStartFrame = 5;
    int32_t m_glideEndFrame = 7;
    float m_minTimeBetweenGlides = 0.0f;
    float m_maxTimeBetweenGlides = 0.0f;
    float m_minGlideTime = 0.0f;
    float m_maxGlideTime = 0.0f;
    float m_glideFramesPerSecond = 15.0f;
    float m_dropAcceleration = 0.0f;
    float m_climbAcceleration = 0.0f;
    float m_glideCount = 0.0f;
    bool m_gliding = false;
    float m_animSpeed = 0.0f;
    float m_savedAnimSpeed = 0.0f;
    QuorvEngine::Vector2 m_currentAcceleration;
    QuorvEngine::Vector2 m_speed;
    QuorvEngine::Vector2 m_pos;
    QuorvEngine::Vector3 m_originalPos;

protected:
    void Start() override;
    void Update() override;

private:
    void SetSheetRate(float framesPerSecond) const;
};
