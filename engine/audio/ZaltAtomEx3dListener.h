#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace QuorvEngine {

// The point the middleware hears 3D sounds from, placed by the game each frame.
class ZaltAtomEx3dListener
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

private:
    Vector3 m_position = Vector3(0, 0, 0);
    Vector3 m_front = Vector3(0, 0, 1);
    Vector3 m_top = Vector3(0, 1, 0);
    int64_t m_updates = 0;
};

}  // namespace QuorvEngine
