#pragma once

#include "engine/core/Component.h"

// Marks its renderers for the 3D UI camera once, as soon as that camera exists.
class UiBlockingObject : public QuorvEngine::Component
{
    QUORV_TYPE(UiBlockingObject, QuorvEngine::Component)

public:
    bool m_initialized = false;

protected:
    void Update() override;
};

// Unloads the UI scene it stands in once its object has no children left.
class UISceneCleaner : public QuorvEngine::Component
{
    QUORV_TYPE(UISceneCleaner, QuorvEngine::Component)

protected:
    void Update() override;
};
