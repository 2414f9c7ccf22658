#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "ui/windows/CWindow.h"

namespace QuorvEngine {
struct Color;
class UISprite;
}  // namespace QuorvEngine

// The full-screen fade, the window "TransitionWindow": open while the fade shows, closed at zero.
class TransitionWindow : public CModalWindow
{
    QUORV_TYPE(TransitionWindow, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "TransitionWindow";

    // The sprite covering the screen.
    QuorvEngine::Ref<QuorvEngine::UISprite> m_fade;

    bool DarkenBackground() const override { return false; }
    // A fade cannot be left with the back key.
    void Back() override {}
    // Closes at a value of 0 or less (or not a number), opens otherwise; the colour and then the
    // alpha follow in both cases.
    void UpdateFade(float fadeValue, const QuorvEngine::Color& fadeColor);

protected:
    void Awake() override;
};
