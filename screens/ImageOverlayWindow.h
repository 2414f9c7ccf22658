#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"
#include "engine/math/Vector2.h"

// The window "ImageOverlayWindow": the game logo, the end card and the intro logos that cutscenes fade
// in and out over the picture. The pictures and their tweens come with the in-game screens; until then
// the window keeps, for each overlay, whether it is shown, the fade it was given and where it stands.
class ImageOverlayWindow : public COverlayWindow
{
    QUORV_TYPE(ImageOverlayWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "ImageOverlayWindow";

    struct OverlayImage
    {
        bool shown = false;
        float fadeTime = 0.0f;
        QuorvEngine::Vector2 position;
        QuorvEngine::Vector2 defaultPosition;
    };

    OverlayImage m_gameLogo;
    OverlayImage m_endCard;
    OverlayImage m_introGameLogo;
    OverlayImage m_introOmbrelLogo;
    OverlayImage m_introHvrdLogo;
    OverlayImage m_e3IntroOmbrelLogo;
    // The choices-have-consequences card.
    OverlayImage m_consequences;
    // The current episode's name key, shown with the intro game logo.
    std::string m_introEpisodeNameKey;

    void EnableGameLogo(bool show, float fadeTime);
    void EnableEndCard(bool show, float fadeTime);
    void EnableConsequences(bool show, float fadeTime);
    // Shown at the given position, or at the logo's default one; hidden where it stands.
    void EnableIntroGameLogo(bool show, float fadeTime, bool useGivenPosition, float x, float y);
    void EnableIntroOmbrelLogo(bool show, float fadeTime, bool useGivenPosition, float x, float y);
    void EnableIntroHvrdLogo(bool show, float fadeTime, bool useGivenPosition, float x, float y);
    void EnableE3IntroOmbrelLogo(bool show, float fadeTime, bool useGivenPosition, float x, float y);

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    static void Fade(OverlayImage& image, std::string_view name, bool show, float fadeTime);
    static void FadeIntro(OverlayImage& image, std::string_view name, bool show, float fadeTime, bool useGivenPosition,
                          float x, float y);
};
