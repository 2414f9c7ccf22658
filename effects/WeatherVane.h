#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// A weather vane: its wheel spins with a wind that gusts now and then, and its body turns toward the
// wind's direction, which changes with each gust.
class WeatherVane : public QuorvEngine::Component
{
    QUORV_TYPE(WeatherVane, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Transform> m_base;
    QuorvEngine::Ref<QuorvEngine::Transform> m_wheel;
    QuorvEngine::Vector2 m_windSpeed;
    QuorvEngine::Vector2 m_windGustSpeed;
    QuorvEngine::Vector2 m_directionRange;
    QuorvEngine::Vector2 m_gustFrequency;
    QuorvEngine::Vector2 m_gustDuration;
    float m_changeSpeed = 0.0f;
    float m_rotateSpeed = 0.0f;
    bool m_baseRotates = true;
    float m_windAngle = 0.0f;
    float m_currentSpeed = 0.0f;
    float m_desiredSpeed = 0.0f;
    float m_desiredAngle = 0.0f;
    float m_nextWindChange = 0.0f;
    QuorvEngine::Vector3 m_wheelRotation;
    QuorvEngine::Vector3 m_baseRotation;
    bool m_gusting = false;

protected:
    void Start() override;
    void Update() override;
};
