#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Keeps the poster window drawn beneath the burner phone's message window in the one office scene
// where both can be open together. Windows that are not registered when it starts leave it idle.
class E3_S05_HarroweOffice_WindowCrunch : public QuorvEngine::Component
{
    QUORV_TYPE(E3_S05_HarroweOffice_WindowCrunch, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Component> PosterWindow;
    QuorvEngine::Ref<QuorvEngine::Component> SMS_Window;

protected:
    void Start() override;
    void Update() override;
};
