#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"

namespace QuorvEngine {

class Transform;

// Moves a rig's eyes late in the frame: toward a node while looking at it, back to their rest pose
// otherwise (with small darts when darting is on, larger and more often the more nervous), and blinks
// at intervals drawn from the blink range by the engine's seedable random source.
class EyeMovementController final : public Component
{
    QUORV_TYPE(EyeMovementController, Component)

public:
    float blinkMin = 3;
    float blinkMax = 6;
    float nervousness = 0.2f;
    float pupilSize = 0.5f;
    bool dart = false;
    bool blink = true;
    std::vector<Ref<Transform>> eyes;  // the eye bones, from the template

    enum class Mode : uint8_t
    {
        kLookAhead,
        kLookAt,
        kLookAround,
    };
    Mode mode() const { return m_mode; }

    // Looks at the node for the duration (seconds; below 0 until told otherwise), the head following
    // after the latency.
    void LookAt(Transform* target, float duration, float headLatency);
    void LookAhead();
    void LookAroundIdly();

    Transform* lookTarget() const { return m_target.get(); }
    float headLatency() const { return m_headLatency; }
    int32_t blinkCount() const { return m_blinkCount; }
    // Seconds until the next blink.
    float nextBlinkIn() const { return m_nextBlink; }

protected:
    void LateUpdate() override;

private:
    void DrawNextBlink();
    void DrawNextDart();

    Mode m_mode = Mode::kLookAhead;
    Ref<Transform> m_target;
    float m_lookTimeLeft = -1;
    float m_headLatency = 0;
    bool m_restTaken = false;
    std::vector<Quaternion> m_rest;
    float m_nextBlink = -1;
    int32_t m_blinkCount = 0;
    float m_nextDart = 0;
    Quaternion m_dartOffset = Quaternion::identity;
};

}  // namespace QuorvEngine
