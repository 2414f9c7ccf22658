/*
 * Shows one episode as a selectable card and keeps the scene selection window in step with it.
 * Setup binds the card to an episode, Highlight reports selection that does not come from the
 * mouse, and Chosen reports a press from any source. All of them reach the window through
 * Window(), which may give null.
 */
#include "frontend/EpisodeButton.h"

#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UIRawImage.h"
#include "frontend/EpisodeSelectUI.h"
#include "frontend/SceneSelectionWindow.h"
#include "storydata/EpisodeObject.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(EpisodeButton, "EpisodeButton", HighlightButton)
{
    type.Field("m_buttonKeyArt", &EpisodeButton::m_buttonKeyArt);
    type.Field("m_window", &EpisodeButton::m_window);
    type.Field("m_selectionTweens", &EpisodeButton::m_selectionTweens);
}

void EpisodeButton::Awake()
{
    HighlightButton::Awake();
    for (const auto& tweens : m_selectionTweens)
    {
        if (!tweens)
            continue;
        tweens->EnableTweens(false);
        tweens->SetDirection(true);
        tweens->ResetTweens(false);
    }
}

// Prefers the registered reference and otherwise asks the manager on each call, without storing
// the result.
SceneSelectionWindow* EpisodeButton::Window() const
{
    if (m_window)
        return m_window.get();
    const CWindowManager* windows = CWindowManager::Singleton();
    return windows != nullptr ? windows->GetWindow<SceneSelectionWindow>(SceneSelectionWindow::c_windowName) : nullptr;
}

// A null episode clears the data and hides the card.
void EpisodeButton::Setup(BrimorData::EpisodeObject* episode)
{
    m_data = episode;
    if (episode != nullptr)
    {
        if (m_label)
        {
            m_label->SetText(episode->nameKey);
            m_label->SetTextKey(episode->nameKey);
        }
        SetTexture(episode->keyArtSmallTexture.get());
        // A card that is already selected may now hold another episode, so the window is told here
        // instead of waiting for the next highlight.
        if (Selected())
            if (SceneSelectionWindow* window = Window())
            {
                window->SetEpisode(episode);
                if (window->m_episodeSelect)
                    window->m_episodeSelect->EpisodeHighlighted(nullptr, false);
            }
    }
    entity()->SetActive(episode != nullptr);
}

void EpisodeButton::SetTexture(QuorvEngine::Texture2D* texture)
{
    if (!m_buttonKeyArt)
        return;
    m_buttonKeyArt->SetMainTexture(texture);
    // A picture without its texture would be drawn as a blank white card.
    m_buttonKeyArt->entity()->SetActive(texture != nullptr);
    if (texture == nullptr)
        return;
    m_buttonKeyArt->SetKeepAspectRatio(QuorvEngine::UIWidget::AspectRatioSource::Free);
    m_buttonKeyArt->MakePixelPerfect();
    m_buttonKeyArt->SetKeepAspectRatio(QuorvEngine::UIWidget::AspectRatioSource::BasedOnHeight);
    m_buttonKeyArt->SetHeight(c_textureHeight);
}

void EpisodeButton::Highlight(bool select, bool immediate, bool fromMouse)
{
    HighlightButton::Highlight(select, immediate, fromMouse);
    // Read after the base call, so that it sees the selection the call leaves. Hovering with the
    // mouse does not change the window's episode; Chosen does that on the press.
    if (Selected() && !fromMouse)
        if (SceneSelectionWindow* window = Window())
        {
            window->SetEpisode(m_data);
            if (m_data != nullptr && window->m_episodeSelect)
                window->m_episodeSelect->EpisodeHighlighted(this, fromMouse);
        }
    for (const auto& tweens : m_selectionTweens)
    {
        if (!tweens)
            continue;
        // A selected card gets direction true when animated and false when immediate; an
        // unselected one gets the opposite. ResetTweens receives true only in the animated case.
        tweens->SetDirection(Selected() != immediate);
        tweens->ResetTweens(!immediate);
    }
}

void EpisodeButton::Chosen()
{
    HighlightButton::Chosen();
    if (SceneSelectionWindow* window = Window())
        window->SetEpisode(m_data);
}
