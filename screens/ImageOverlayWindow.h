#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "ui/windows/CWindow.h"

class CTweenResetter;
class OmbrelUiLabel;

// The window "ImageOverlayWindow": seven full-screen cards that cutscenes fade in and out over the
// picture (the choices-have-consequences card, the end card, the game logo and the intro logos). Each
// card is a tween resetter whose direction says whether it shows. The window opens when a card shows
// and closes once no card shows or moves (the cards' fades end in TweenFinished).
class ImageOverlayWindow : public COverlayWindow
{
    QUORV_TYPE(ImageOverlayWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "ImageOverlayWindow";
    // Above every other window while the consequences card shows.
    static constexpr int32_t c_consequencesDepthLift = 1000;

    QuorvEngine::Ref<CTweenResetter> m_consequences;
    QuorvEngine::Ref<CTweenResetter> m_endCard;
    QuorvEngine::Ref<CTweenResetter> m_gameLogo;
    QuorvEngine::Ref<CTweenResetter> m_introHvrdLogo;
    QuorvEngine::Ref<CTweenResetter> m_introOmbrelLogo;
    QuorvEngine::Ref<CTweenResetter> m_introE3OmbrelLogo;
    QuorvEngine::Ref<CTweenResetter> m_introGameLogo;
    QuorvEngine::Ref<OmbrelUiLabel> m_episodeTitle;
    QuorvEngine::Vector3 m_defaultHvrdLogoPos = QuorvEngine::Vector3(-152.0f, -244.0f, 0.0f);
    QuorvEngine::Vector3 m_defaultOmbrelLogoPos = QuorvEngine::Vector3(-242.0f, -199.0f, 0.0f);
    QuorvEngine::Vector3 m_defaultGameLogoPos = QuorvEngine::Vector3(253.0f, 202.0f, 0.0f);

    void EnableConsequences(bool show, float fadeTime);
    void EnableEndCard(bool show, float fadeTime);
    void EnableGameLogo(bool show, float fadeTime);
    // Shown at (xPos, yPos) with dontUseDefault, else at the card's default place; hidden where it stands.
    void EnableIntroHvrdLogo(bool show, float fadeTime, bool dontUseDefault, float xPos, float yPos);
    void EnableIntroOmbrelLogo(bool show, float fadeTime, bool dontUseDefault, float xPos, float yPos);
    void EnableE3IntroOmbrelLogo(bool show, float fadeTime, bool dontUseDefault, float xPos, float yPos);
    void EnableIntroGameLogo(bool show, float fadeTime, bool dontUseDefault, float xPos, float yPos);

    void EnableResetter(CTweenResetter* resetter, bool show, float fadeTime);
    void EnableResetter(CTweenResetter* resetter, bool show, float fadeTime, float xPos, float yPos);
    // Bound to the end of the cards' fades: closes once no card shows or moves.
    void TweenFinished();
    // The card shows or is moving.
    static bool CardActive(const CTweenResetter* resetter);

    void OnOpen() override;
    void ResetWindow() override;
    void Back() override {}
    bool AllowDepthChange() const override { return false; }

protected:
    void Awake() override;
    bool TakesFrameSteps() const override { return false; }
};
