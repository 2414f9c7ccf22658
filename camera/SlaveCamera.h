#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// Keeps a second camera's field of view equal to the main camera's, every frame.
class SlaveCamera : public QuorvEngine::Component
{
    QUORV_TYPE(SlaveCamera, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Camera> m_slaveCamera;

protected:
    void Update() override;
};
