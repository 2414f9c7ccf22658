#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"

// A target seen through the telescope: each frame the lens's angular error goes into a story
// variable, and once the error is in range and the view centre has rested on a target for long
// enough, the free-roam node goes on to the sequence of the given name. The story switches it with
// the event "telescopepuzzleenabled true|false".
class TelescopePuzzle : public QuorvEngine::Component
{
    QUORV_TYPE(TelescopePuzzle, QuorvEngine::Component)

public:
    static constexpr std::string_view c_telescopePuzzleKey = "telescopepuzzleenabled";
    // Read by the free-roam tutorial: a puzzle is waiting to be solved.
    static inline bool m_puzzelActive = true;
    static void ResetStatics() { m_puzzelActive = true; }

    // The lens angle in -180..180 against the target, as a positive error.
    static float AngleError(float lensZ, float targetZ);

    bool initialized() const { return static_cast<bool>(m_Scope); }
    void Init();
    void ActiveCallback(const std::string& flag);

    QuorvEngine::Ref<QuorvEngine::Entity> m_Scope;
    float m_targetZRotation = 0.0f;
    float m_errorRange = 5.0f;
    float m_hoverTime = 2.0f;
    float m_maxRaycastDistance = 25.0f;
    std::string m_nodeName = "NULL";
    std::string m_lensAngleVariable;
    QuorvEngine::Ray ray;
    float m_timeHovering = 0.0f;
    bool m_hasRegisteredCallback = false;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool CentreRestsOnATarget();
    void Solve();
};
