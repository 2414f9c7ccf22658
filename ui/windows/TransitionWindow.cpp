/*
 * Drives a full-screen fade from one value, which sets both the sprite's opacity and whether the
 * window is open.
 */
#include "ui/windows/TransitionWindow.h"

#include "engine/core/Entity.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UISprite.h"

QUORV_REGISTER_TYPE(TransitionWindow, "TransitionWindow", CModalWindow)
{
    type.Field("m_fade", &TransitionWindow::m_fade);
}

void TransitionWindow::Awake()
{
    CModalWindow::Awake();
    if (m_fade)
        m_fade->SetColor(QuorvEngine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

void TransitionWindow::UpdateFade(float fadeValue, const QuorvEngine::Color& fadeColor)
{
    // The negated test matters: NaN > 0 is false, so NaN closes the window, where fadeValue <= 0
    // would open it.
    if (!(fadeValue > 0.0f))
        CloseWindow();
    else if (!entity()->activeInHierarchy())
        OpenWindow(false);
    if (!m_fade)
        return;
    m_fade->SetColor(fadeColor);
    m_fade->SetAlpha(fadeValue);
}
