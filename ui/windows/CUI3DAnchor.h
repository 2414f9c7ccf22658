#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// Pins a UI element over a world object, as the world camera sees it, plus a local offset.
class CUI3DAnchor : public QuorvEngine::Component
{
    QUORV_TYPE(CUI3DAnchor, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Entity> m_anchorObj;
    QuorvEngine::Vector3 m_offset;

    virtual void UpdatePosition();

protected:
    void OnEnable() override { UpdatePosition(); }
    void LateUpdate() override { UpdatePosition(); }
};

// Turns a 3D UI element to face the 3D UI camera each frame, while that camera exists.
class CUICameraRelative : public QuorvEngine::Component
{
    QUORV_TYPE(CUICameraRelative, QuorvEngine::Component)

protected:
    void Update() override;
};
