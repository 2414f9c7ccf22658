#include "screens/ImageOverlayWindow.h"

#include <fmt/format.h>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "storydata/EpisodeObject.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(ImageOverlayWindow, "ImageOverlayWindow", COverlayWindow) {}


void ImageOverlayWindow::Fade(OverlayImage& image, std::string_view name, bool show, float fadeTime)
{
    image.shown = show;
    image.fadeTime = fadeTime;
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ImageOverlayWindow.{} {} {}", name, show ? "in" : "out", fadeTime));
}

void ImageOverlayWindow::FadeIntro(OverlayImage& image, std::string_view name, bool show, float fadeTime,
                                   bool useGivenPosition, float x, float y)
{
    if (show)
        image.position = useGivenPosition ? QuorvEngine::Vector2(x, y) : image.defaultPosition;
    Fade(image, name, show, fadeTime);
}

void ImageOverlayWindow::EnableGameLogo(bool show, float fadeTime) { Fade(m_gameLogo, "EnableGameLogo", show, fadeTime); }

void ImageOverlayWindow::EnableEndCard(bool show, float fadeTime) { Fade(m_endCard, "EnableEndCard", show, fadeTime); }

void ImageOverlayWindow::EnableIntroGameLogo(bool show, float fadeTime, bool useGivenPosition, float x, float y)
{
    const GameMaster* master = GameMaster::Instance();
    const BrimorData::EpisodeObject* episode =
        master != nullptr && master->m_gameDataManager ? master->m_gameDataManager->currentEpisode : nullptr;
    m_introEpisodeNameKey = episode != nullptr ? episode->nameKey : std::string();
    FadeIntro(m_introGameLogo, "EnableIntroGameLogo", show, fadeTime, useGivenPosition, x, y);
}

void ImageOverlayWindow::EnableIntroOmbrelLogo(bool show, float fadeTime, bool useGivenPosition, float x, float y)
{
    FadeIntro(m_introOmbrelLogo, "EnableIntroOmbrelLogo", show, fadeTime, useGivenPosition, x, y);
}

void ImageOverlayWindow::EnableIntroHvrdLogo(bool show, float fadeTime, bool useGivenPosition, float x, float y)
{
    FadeIntro(m_introHvrdLogo, "EnableIntroHvrdLogo", show, fadeTime, useGivenPosition, x, y);
}

void ImageOverlayWindow::EnableE3IntroOmbrelLogo(bool show, float fadeTime, bool useGivenPosition, float x, float y)
{
    FadeIntro(m_e3IntroOmbrelLogo, "EnableE3IntroOmbrelLogo", show, fadeTime, useGivenPosition, x, y);
}

void ImageOverlayWindow::EnableConsequences(bool show, float fadeTime)
{
    // The card every episode opens with: the log of a run shows the road into play reaching it.
    CommonTools::Output::Msg("ImageOverlayWindow: the consequences card {0}", show ? "shows" : "goes");
    Fade(m_consequences, "EnableConsequences", show, fadeTime);
}
