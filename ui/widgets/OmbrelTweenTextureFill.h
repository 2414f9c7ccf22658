#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/TweenFill.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UITweener.h"

// Tweens the fill amount of the texture widget on its entity, the factor held within 0..1.
class OmbrelTweenTextureFill : public QuorvEngine::UITweener
{
    QUORV_TYPE(OmbrelTweenTextureFill, QuorvEngine::UITweener)

public:
    float from = 1.0f;
    float to = 1.0f;

    void Cache();
    float value();
    void SetValue(float fill);

    // Starts the toolkit's own fill tween from the current fill to fill.
    static QuorvEngine::TweenFill* Begin(QuorvEngine::Entity* entity, float duration, float fill);

    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    bool mCached = false;
    QuorvEngine::Ref<QuorvEngine::UIRawImage> mTexture;
};
