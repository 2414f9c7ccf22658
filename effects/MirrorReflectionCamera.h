#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class MirrorReflection;

// On a mirror's companion camera: hands the camera's render steps back to the mirror.
class MirrorReflectionCamera : public QuorvEngine::Component
{
    QUORV_TYPE(MirrorReflectionCamera, QuorvEngine::Component)

public:
    QuorvEngine::Ref<MirrorReflection> m_MirrorReflection;
    QuorvEngine::Ref<QuorvEngine::Camera> m_camera;

    void EnableCamera();

protected:
    void Awake() override;
    bool TakesFrameSteps() const override { return false; }
    void OnPreCull() override;
    void OnPreRender() override;
    void OnPostRender() override;
};
