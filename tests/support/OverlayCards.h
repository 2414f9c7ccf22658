#pragma once

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenAlpha.h"
#include "screens/ImageOverlayWindow.h"
#include "screens/OverlayCookie.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/CTweenResetter.h"

namespace BrimorTest {

// One card as the window's layout builds it: a child with a fade and the resetter that drives it.
inline QuorvEngine::Ref<CTweenResetter> AddCard(QuorvEngine::Entity* parent, const std::string& name)
{
    QuorvEngine::Entity* card = QuorvEngine::Entity::Create(name, parent->scene());
    card->transform()->SetParent(parent->transform(), false);
    card->AddComponent<QuorvEngine::TweenAlpha>();
    return QuorvEngine::Ref<CTweenResetter>(card->AddComponent<CTweenResetter>());
}

// The seven cards and the title label, rewound as the window's creation leaves them.
inline void GiveCards(ImageOverlayWindow* window)
{
    QuorvEngine::Entity* root = window->entity();
    window->m_consequences = AddCard(root, "Consequences");
    window->m_endCard = AddCard(root, "EndCard");
    window->m_gameLogo = AddCard(root, "GameLogo");
    window->m_introHvrdLogo = AddCard(root, "IntroHvrdLogo");
    window->m_introOmbrelLogo = AddCard(root, "IntroOmbrelLogo");
    window->m_introE3OmbrelLogo = AddCard(root, "IntroE3OmbrelLogo");
    window->m_introGameLogo = AddCard(root, "IntroGameLogo");
    QuorvEngine::Entity* title = QuorvEngine::Entity::Create("EpisodeTitle", root->scene());
    title->transform()->SetParent(window->m_introGameLogo->transform(), false);
    window->m_episodeTitle = QuorvEngine::Ref<OmbrelUiLabel>(title->AddComponent<OmbrelUiLabel>());
    window->ResetWindow();
}

// Fading in or standing in view.
inline bool Showing(const CTweenResetter* card)
{
    return card != nullptr && card->m_playForward && card->m_tween && (card->m_tween->enabled() || card->m_tween->tweenFactor() != 0.0f);
}

inline float FadeTime(const CTweenResetter* card) { return card->m_tween->duration(); }

inline QuorvEngine::Vector2 PlaceOf(const CTweenResetter* card)
{
    const QuorvEngine::Vector3 at = card->transform()->localPosition();
    return QuorvEngine::Vector2(at.x, at.y);
}

}  // namespace BrimorTest
