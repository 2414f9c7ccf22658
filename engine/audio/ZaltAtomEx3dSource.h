#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace QuorvEngine {

// Where a 3D sound is and how it spreads: position, cone and attenuation distances. Values only take
// effect on Update here as with the real thing, so the count of updates is kept for callers to check.
class ZaltAtomEx3dSource
{
public:
    struct Cone
    {
        float insideAngle = 360;
        float outsideAngle = 360;
        float outsideVolume = 0;
    };

    void SetPosition(const Vector3& position) { m_position = position; }
    const Vector3& position() const { return m_position; }
    void SetOrientation(const Vector3& front, const Vector3& top)
    {
        m_front = front;
        m_top = top;
    }
    const Vector3& front() const { return m_front; }
    const Vector3& top() const { return m_top; }
    void SetConeParameter(float insideAngle, float outsideAngle, float outsideVolume)
    {
        m_cone = {insideAngle, outsideAngle, outsideVolume};
    }
    const Cone& cone() const { return m_cone; }
    void SetMinMaxDistance(float minDistance, float maxDistance)
    {
        m_minDistance = minDistance;
        m_maxDistance = maxDistance;
    }
    float minDistance() const { return m_minDistance; }
    float maxDistance() const { return m_maxDistance; }

    // Back to a new source's values (the update count stays).
    void ResetParameters()
    {
        int64_t updates = m_updates;
        *this = ZaltAtomEx3dSource();
        m_updates = updates;
    }
    void Update() { ++m_updates; }
    int64_t updateCount() const { return m_updates; }
    void Dispose() { m_disposed = true; }
    bool disposed() const { return m_disposed; }

private:
    Vector3 m_position = Vector3(0, 0, 0);
    Vector3 m_front = Vector3(0, 0, 1);
    Vector3 m_top = Vector3(0, 1, 0);
    Cone m_cone;
    float m_minDistance = 0;
    float m_maxDistance = 0;
    int64_t m_updates = 0;
    bool m_disposed = false;
};

}  // namespace QuorvEngine
