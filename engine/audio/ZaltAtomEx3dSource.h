/*
 * Adds a sound cone, attenuation distances and a disposed flag to the shared 3D pose. The setters
 * only store values, and ResetParameters restores the defaults of the pose and the sound settings
 * together.
 */
#pragma once

#include "engine/audio/ZaltAtomEx3dPose.h"

namespace QuorvEngine {

// A 3D sound's place, sound cone and attenuation distances.
class ZaltAtomEx3dSource : public ZaltAtomEx3dPose
{
public:
    struct Cone
    {
        float insideAngle = 360;
        float outsideAngle = 360;
        float outsideVolume = 0;
    };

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

    // Back to a new source's values; the update count and disposal stay.
    void ResetParameters()
    {
        // The assignment below replaces the whole object, base class included, so position and
        // orientation return to their defaults too; these two would be lost unless saved first.
        int64_t updates = m_updates;
        bool disposed = m_disposed;
        *this = ZaltAtomEx3dSource();
        m_updates = updates;
        m_disposed = disposed;
    }
    // Only sets the flag; the parameters can still be read and changed afterwards.
    void Dispose() { m_disposed = true; }
    bool disposed() const { return m_disposed; }

private:
    Cone m_cone;
    float m_minDistance = 0;
    float m_maxDistance = 0;
    bool m_disposed = false;
};

}  // namespace QuorvEngine
