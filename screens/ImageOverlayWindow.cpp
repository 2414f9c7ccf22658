/*
 * Fades seven full-screen cards in and out and keeps the window open while one of them shows or
 * moves. The Enable calls funnel into EnableResetter, which sets a card's fade time and direction
 * and opens the window when the card is to show. The end of a fade comes back through
 * TweenFinished, which closes the window once CardActive is false for every card. No separate flag
 * records what is visible: the answer is read from each card's direction and tween, so code that
 * changes these also changes when the window closes.
 */
#include "screens/ImageOverlayWindow.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UITweener.h"
#include "foundation/output/Output.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "storydata/EpisodeObject.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(ImageOverlayWindow, "ImageOverlayWindow", COverlayWindow)
{
    type.Field("m_consequences", &ImageOverlayWindow::m_consequences);
    type.Field("m_endCard", &ImageOverlayWindow::m_endCard);
    type.Field("m_gameLogo", &ImageOverlayWindow::m_gameLogo);
    type.Field("m_introHvrdLogo", &ImageOverlayWindow::m_introHvrdLogo);
    type.Field("m_introOmbrelLogo", &ImageOverlayWindow::m_introOmbrelLogo);
    type.Field("m_introE3OmbrelLogo", &ImageOverlayWindow::m_introE3OmbrelLogo);
    type.Field("m_introGameLogo", &ImageOverlayWindow::m_introGameLogo);
    type.Field("m_episodeTitle", &ImageOverlayWindow::m_episodeTitle);
    type.Field("m_defaultHvrdLogoPos", &ImageOverlayWindow::m_defaultHvrdLogoPos);
    type.Field("m_defaultOmbrelLogoPos", &ImageOverlayWindow::m_defaultOmbrelLogoPos);
    type.Field("m_defaultGameLogoPos", &ImageOverlayWindow::m_defaultGameLogoPos);
    type.Message("TweenFinished", &ImageOverlayWindow::TweenFinished);
}

namespace {

void LogCard(std::string_view card, bool show, float fadeTime)
{
    CommonTools::Output::Msg("ImageOverlayWindow: {0} {1} over {2} s", card, show ? "in" : "out", fadeTime);
}

}  // namespace

void ImageOverlayWindow::Awake()
{
    COverlayWindow::Awake();
    ResetWindow();
}

// A card is active while its tween runs, in either direction, or when it stands still facing
// forward with a factor other than 0. Shown and finished, it has m_playForward true and factor 1,
// so it is active. Hidden and finished, it has m_playForward false and is not, whatever the
// factor. A missing card or tween counts as inactive and cannot hold the window open.
bool ImageOverlayWindow::CardActive(const CTweenResetter* resetter)
{
    if (resetter == nullptr)
        return false;
    // A rewound card faces forward but shows nothing: only a running fade or a card left standing in
    // view keeps the window open.
    const UITweener* tween = resetter->m_tween.get();
    return tween != nullptr && (tween->enabled() || (resetter->m_playForward && tween->tweenFactor() != 0.0f));
}

void ImageOverlayWindow::EnableResetter(CTweenResetter* resetter, bool show, float fadeTime)
{
    if (resetter == nullptr)
        return;
    resetter->Init();
    if (UITweener* tween = resetter->m_tween.get())
        tween->SetDuration(fadeTime);
    // The direction is set before OpenWindow because OnOpen reads m_playForward to choose the
    // window's depth.
    resetter->m_playForward = show;
    resetter->ResetTweenIfChangingEnabled(true);
    // Hiding never closes the window by itself: the fade's end does, through TweenFinished.
    if (show)
        OpenWindow(true);
}

void ImageOverlayWindow::EnableResetter(CTweenResetter* resetter, bool show, float fadeTime, float xPos, float yPos)
{
    if (resetter == nullptr)
        return;
    // Only a card that is to show is moved, so one fading out does not jump. Its z is kept, as
    // callers give just x and y.
    if (show)
    {
        Transform* card = resetter->transform();
        const Vector3 at = card->localPosition();
        card->SetLocalPosition(Vector3(xPos, yPos, at.z));
    }
    EnableResetter(resetter, show, fadeTime);
}

void ImageOverlayWindow::EnableConsequences(bool show, float fadeTime)
{
    // The card every episode opens with: the log of a run shows the road into play reaching it.
    CommonTools::Output::Msg("ImageOverlayWindow: the consequences card {0}", show ? "shows" : "goes");
    EnableResetter(m_consequences.get(), show, fadeTime);
}

void ImageOverlayWindow::EnableEndCard(bool show, float fadeTime)
{
    LogCard("end card", show, fadeTime);
    EnableResetter(m_endCard.get(), show, fadeTime);
}

void ImageOverlayWindow::EnableGameLogo(bool show, float fadeTime)
{
    LogCard("game logo", show, fadeTime);
    EnableResetter(m_gameLogo.get(), show, fadeTime);
}

void ImageOverlayWindow::EnableIntroHvrdLogo(bool show, float fadeTime, bool dontUseDefault, float xPos, float yPos)
{
    LogCard("publisher logo", show, fadeTime);
    // Without dontUseDefault the caller's place is overwritten: a call with (10, 20) still lands
    // at (-152, -244), the initial value of m_defaultHvrdLogoPos, unless the template sets
    // another.
    if (!dontUseDefault)
    {
        xPos = m_defaultHvrdLogoPos.x;
        yPos = m_defaultHvrdLogoPos.y;
    }
    EnableResetter(m_introHvrdLogo.get(), show, fadeTime, xPos, yPos);
}

void ImageOverlayWindow::EnableIntroOmbrelLogo(bool show, float fadeTime, bool dontUseDefault, float xPos, float yPos)
{
    LogCard("developer logo", show, fadeTime);
    if (!dontUseDefault)
    {
        xPos = m_defaultOmbrelLogoPos.x;
        yPos = m_defaultOmbrelLogoPos.y;
    }
    EnableResetter(m_introOmbrelLogo.get(), show, fadeTime, xPos, yPos);
}

void ImageOverlayWindow::EnableE3IntroOmbrelLogo(bool show, float fadeTime, bool dontUseDefault, float xPos, float yPos)
{
    LogCard("developer logo (third episode)", show, fadeTime);
    // This card shares m_defaultOmbrelLogoPos with EnableIntroOmbrelLogo, so a change to that
    // field moves both.
    if (!dontUseDefault)
    {
        xPos = m_defaultOmbrelLogoPos.x;
        yPos = m_defaultOmbrelLogoPos.y;
    }
    EnableResetter(m_introE3OmbrelLogo.get(), show, fadeTime, xPos, yPos);
}

void ImageOverlayWindow::EnableIntroGameLogo(bool show, float fadeTime, bool dontUseDefault, float xPos, float yPos)
{
    LogCard("intro game logo", show, fadeTime);
    // Hiding returns before the title and place are touched, so the title keeps its words while
    // the card fades out.
    if (!show)
    {
        EnableResetter(m_introGameLogo.get(), false, fadeTime);
        return;
    }
    if (m_episodeTitle)
    {
        // Emptied first, so that an earlier episode's name cannot stay when there is no game
        // master, data manager or current episode.
        m_episodeTitle->SetText(std::string());
        const GameMaster* master = GameMaster::Instance();
        const BrimorData::EpisodeObject* episode =
            master != nullptr && master->m_gameDataManager ? master->m_gameDataManager->currentEpisode : nullptr;
        if (episode != nullptr)
        {
            m_episodeTitle->SetText(episode->nameKey);
            m_episodeTitle->SetTextKey(episode->nameKey);
        }
    }
    if (!dontUseDefault)
    {
        xPos = m_defaultGameLogoPos.x;
        yPos = m_defaultGameLogoPos.y;
    }
    EnableResetter(m_introGameLogo.get(), true, fadeTime, xPos, yPos);
}

void ImageOverlayWindow::OnOpen()
{
    COverlayWindow::OnOpen();
    const CWindowManager* windows = CWindowManager::Singleton();
    if (windows == nullptr)
        return;
    const CTweenResetter* consequences = m_consequences.get();
    const UITweener* tween = consequences != nullptr ? consequences->m_tween.get() : nullptr;
    const bool consequencesShowing =
        tween != nullptr && (tween->enabled() || (consequences->m_playForward && tween->tweenFactor() != 0.0f));
    // The consequences card goes 1000 above the next free depth. For the other cards the depth
    // follows the number of open windows: with three open it is two times c_depthPerWindow.
    if (consequencesShowing)
        SetDisplayDepth(windows->NextDepth() + c_consequencesDepthLift);
    else
        SetDisplayDepth((windows->NumWindowsOpen() - 1) * CWindowManager::c_depthPerWindow);
}

void ImageOverlayWindow::TweenFinished()
{
    // One fade's end is not enough to close. If the game logo has just faded out while the end
    // card is still fading in, the end card is active and the window stays; the end card's own
    // fade asks again later.
    for (const CTweenResetter* card : {m_consequences.get(), m_endCard.get(), m_gameLogo.get(), m_introHvrdLogo.get(),
                                       m_introOmbrelLogo.get(), m_introE3OmbrelLogo.get(), m_introGameLogo.get()})
        if (CardActive(card))
            return;
    CloseWindow();
}

void ImageOverlayWindow::ResetWindow()
{
    for (CTweenResetter* card : {m_consequences.get(), m_endCard.get(), m_gameLogo.get(), m_introHvrdLogo.get(),
                                 m_introOmbrelLogo.get(), m_introE3OmbrelLogo.get(), m_introGameLogo.get()})
    {
        if (card == nullptr)
            continue;
        card->Init();
        // Forward with a rewound tween is the resting state that CardActive reports as inactive.
        // Facing forward with any other factor, the card would count as showing and keep the
        // window open.
        card->m_playForward = true;
        CTweenResetter::Reset(card->m_tween.get(), true, false);
        card->SetEnabled(false);
    }
    if (m_episodeTitle)
        m_episodeTitle->SetText(std::string());
}
