/*
 * Moves a transform through four offsets around a base place, one hop each time its timer runs
 * out. Awake takes the base from the current local position, SetPosition rebuilds the points from
 * it, and Update steps through them.
 */
#include "screens/UIJitter.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(UIJitter, "UIJitter", QuorvEngine::Component) {}

const std::array<Vector3, UIJitter::c_numPoints> UIJitter::s_pointOffsets = {
    Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(6.0f, -5.0f, 0.0f), Vector3(-5.0f, -5.0f, 0.0f)};

void UIJitter::Awake() { SetPosition(transform()->localPosition()); }

// A new place has to come through here: Update writes absolute positions from m_points, so one set
// on the transform alone is lost at the next hop.
void UIJitter::SetPosition(const Vector3& position)
{
    for (int32_t i = 0; i < c_numPoints; ++i)
        m_points[static_cast<size_t>(i)] = position + s_pointOffsets[static_cast<size_t>(i)];
    m_currentPoint = QuorvEngine::Random::Range(0, c_numPoints);
    transform()->SetLocalPosition(m_points[static_cast<size_t>(m_currentPoint)]);
    m_timer.Init(QuorvEngine::Random::Range(0.0f, c_time));
    m_timer.Start();
}

void UIJitter::Update()
{
    m_timer.Update(QuorvEngine::Time::deltaTime());
    if (!m_timer.IsElapsed())
        return;
    // Wraps after the last point: from 3, (3 + 1) % 4 gives 0.
    m_currentPoint = (m_currentPoint + 1) % c_numPoints;
    transform()->SetLocalPosition(m_points[static_cast<size_t>(m_currentPoint)]);
    m_timer.Reset();
    m_timer.Init(c_time);
    m_timer.Start();
}
