/*
 * Applies an eased factor to a texture widget's fill amount, finding the widget on first use.
 */
#include "ui/widgets/OmbrelTweenTextureFill.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(OmbrelTweenTextureFill, "OmbrelTweenTextureFill", UITweener)
{
    type.Field("from", &OmbrelTweenTextureFill::from);
    type.Field("to", &OmbrelTweenTextureFill::to);
}

void OmbrelTweenTextureFill::Cache()
{
    // Set even when no widget is found, so the lookup isn't repeated each frame.
    mCached = true;
    mTexture = GetComponent<UIRawImage>();
}

float OmbrelTweenTextureFill::value()
{
    if (!mCached)
        Cache();
    return mTexture ? mTexture->fillAmount() : 0.0f;
}

void OmbrelTweenTextureFill::SetValue(float fill)
{
    if (!mCached)
        Cache();
    if (mTexture)
        mTexture->SetFillAmount(fill);
}

void OmbrelTweenTextureFill::OnUpdate(float factor, bool /*isFinished*/)
{
    // The clamp stops overshoot: from 0.2 to 1.0, factor 0.25 gives 0.4 and 1.5 gives 1.0.
    SetValue(from + std::clamp(factor, 0.0f, 1.0f) * (to - from));
}

TweenFill* OmbrelTweenTextureFill::Begin(Entity* entity, float duration, float fill)
{
    return TweenFill::Begin(entity, duration, fill);
}
