#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace QuorvEngine {

// Where a 3D source or the 3D listener is and which way it faces. Values only take effect on Update
// with the real thing, so the count of updates is kept for callers to check.
class ZaltAtomEx3dPose
{
public:
    void SetPosition(const Vector3& position) { m_position = position; }
    const Vector3& position() const { return m_position; }
    void SetOrientation(const Vector3& front, const Vector3& top)
    {
        m_front = front;
        m_top = top;
    }
    const Vector3& front() const { return m_front; }
    const Vector3& top() const { return m_top; }
    void Update() { ++m_updates; }
    int64_t updateCount() const { return m_updates; }

protected:
    ZaltAtomEx3dPose() = default;

    Vector3 m_position = Vector3(0, 0, 0);
    Vector3 m_front = Vector3(0, 0, 1);
    Vector3 m_top = Vector3(0, 1, 0);
    int64_t m_updates = 0;
};

}  // namespace QuorvEngine
