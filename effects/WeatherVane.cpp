/*
 * Alternates calm and gust on one countdown, m_nextWindChange. Each switch draws a new target
 * speed, and the current speed steps toward it frame by frame. Start must run first: it reads the
 * resting angles that Update writes back with one axis changed.
 */
#include "effects/WeatherVane.h"

#include "effects/AmbientTiming.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(WeatherVane, "WeatherVane", QuorvEngine::Component)
{
    using C = WeatherVane;
    type.Field("m_base", &C::m_base);
    type.Field("m_wheel", &C::m_wheel);
    type.Field("m_windSpeed", &C::m_windSpeed);
    type.Field("m_windGustSpeed", &C::m_windGustSpeed);
    type.Field("m_directionRange", &C::m_directionRange);
    type.Field("m_gustFrequency", &C::m_gustFrequency);
    type.Field("m_gustDuration", &C::m_gustDuration);
    type.Field("m_changeSpeed", &C::m_changeSpeed);
    type.Field("m_rotateSpeed", &C::m_rotateSpeed);
    type.Field("m_baseRotates", &C::m_baseRotates);
}

void WeatherVane::Start()
{
    // Current and target start equal, so the vane has no turn to make until a gust draws a new
    // direction.
    m_windAngle = m_desiredAngle = RandomBetween(m_directionRange);
    if (const QuorvEngine::Transform* wheel = m_wheel.get())
        m_wheelRotation = wheel->localEulerAngles();
    if (const QuorvEngine::Transform* base = m_base.get())
        m_baseRotation = base->localEulerAngles();
    m_currentSpeed = m_desiredSpeed = RandomBetween(m_windSpeed);
    // Drawn from 0 rather than from m_gustFrequency.x, so the first gust may come sooner than the
    // later ones.
    m_nextWindChange = QuorvEngine::Random::Range(0.0f, m_gustFrequency.y);
    m_gusting = false;
}

void WeatherVane::Update()
{
    const float dt = QuorvEngine::Time::deltaTime();
    m_nextWindChange -= dt;
    // The countdown is set anew, not added to: at -0.02 s a new wait of 3 s counts from 3, not
    // 2.98. At most one switch happens a frame.
    if (m_nextWindChange <= 0.0f)
    {
        if (m_gusting)
        {
            m_gusting = false;
            m_desiredSpeed = RandomBetween(m_windSpeed);
            m_nextWindChange = RandomBetween(m_gustFrequency);
        }
        else
        {
            m_gusting = true;
            m_desiredSpeed = RandomBetween(m_windGustSpeed);
            m_nextWindChange = RandomBetween(m_gustDuration);
            // Only a gust's start picks a direction; the calm after it keeps the same one.
            m_desiredAngle = RandomBetween(m_directionRange);
        }
    }

    // The wheel may step past its target speed and turn back the next frame.
    if (m_currentSpeed < m_desiredSpeed)
        m_currentSpeed += m_changeSpeed * dt;
    else if (m_currentSpeed > m_desiredSpeed)
        m_currentSpeed -= m_changeSpeed * dt;

    // The angle is summed here and not read back from the transform, since Euler angles taken from
    // a rotation can come back as a different but equal triple.
    m_wheelRotation.x += m_currentSpeed * dt;
    if (QuorvEngine::Transform* wheel = m_wheel.get())
        wheel->SetLocalEulerAngles(m_wheelRotation);

    if (m_baseRotates)
    {
        m_windAngle = QuorvEngine::Mathf::MoveTowards(m_windAngle, m_desiredAngle, m_rotateSpeed * dt);
        if (QuorvEngine::Transform* base = m_base.get())
            base->SetLocalEulerAngles(QuorvEngine::Vector3(m_baseRotation.x, m_windAngle, m_baseRotation.z));
    }
}
