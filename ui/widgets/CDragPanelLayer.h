#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// A parallax layer: follows another transform's movement at a fraction of it.
class CDragPanelLayer : public QuorvEngine::Component
{
    QUORV_TYPE(CDragPanelLayer, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Transform> m_parentTransform;
    float m_scale = 0.05f;
    QuorvEngine::Vector3 m_parentStartPos;
    QuorvEngine::Vector3 m_startPos;

protected:
    void Awake() override;
    void Update() override;
};

// Holds one number for templates; nothing reads it.
class IDItem : public QuorvEngine::Component
{
    QUORV_TYPE(IDItem, QuorvEngine::Component)

public:
    int32_t m_id = 0;

protected:
    bool TakesFrameSteps() const override { return false; }
};
