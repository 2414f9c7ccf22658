/*
 * Keeps one current fader and tints its widget through the static SetFade, which does nothing
 * until a fader has woken.
 */
#include "camera/ScreenFader.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(ScreenFader, "ScreenFader", QuorvEngine::Component)
{
    type.Field("texture", &ScreenFader::texture);
}

void ScreenFader::Awake()
{
    // Must be set before SetFade, which reaches the fader through it. The fader that wakes last
    // becomes the current one.
    s_instance = this;
    SetFade(0.0f, QuorvEngine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

void ScreenFader::SetFade(float fadeValue, const QuorvEngine::Color& fadeColor)
{
    ScreenFader* fader = s_instance.get();
    if (fader == nullptr)
        return;
    // Stored unclamped, and even without a widget.
    fader->m_fadeValue = fadeValue;
    fader->m_fadeColor = fadeColor;
    QuorvEngine::UIRawImage* widget = fader->texture.get();
    if (widget == nullptr)
        return;
    // A value of 0.5 turns (1, 0.5, 0, 1) into (0.5, 0.25, 0, 0.5).
    const float amount = std::clamp(fadeValue, 0.0f, 1.0f);
    widget->SetColor(QuorvEngine::Color(fadeColor.r * amount, fadeColor.g * amount, fadeColor.b * amount, fadeColor.a * amount));
    if (fadeValue != 0.0f)
    {
        if (!widget->enabled())
            widget->SetEnabled(true);
    }
    else
        widget->SetEnabled(false);
}
