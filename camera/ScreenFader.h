#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UIWidget.h"

// The full-screen tint that story-camera fades and transitions draw over the picture, through a
// raw-image widget covering the screen.
class ScreenFader : public QuorvEngine::Component
{
    QUORV_TYPE(ScreenFader, QuorvEngine::Component)

public:
    static inline QuorvEngine::Ref<ScreenFader> s_instance;

    // The colour with every component times the value clamped to 0..1; the widget shows for any value
    // but exactly 0.
    static void SetFade(float fadeValue, const QuorvEngine::Color& fadeColor);

    float m_fadeValue = 0.0f;
    QuorvEngine::Color m_fadeColor = QuorvEngine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    QuorvEngine::Ref<QuorvEngine::UIRawImage> texture;

protected:
    void Awake() override;
    bool TakesFrameSteps() const override { return false; }
};
