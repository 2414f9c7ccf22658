/*
 * Start settles which objects are controlled and subscribes to model loads, then Evaluate turns
 * the episode's state into one active flag for the whole list. Evaluate runs from Start, from
 * later enables and from the load event, so it must give the same result however often it is
 * called.
 */
#include "effects/EpisodeStateChildActivator.h"

#include <algorithm>

#include "effects/LevelEffectServices.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "story/EpisodePlaythroughModel.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"

namespace Services = LevelEffectServices;

QUORV_REGISTER_ENUM(EpisodeStateChildActivator::eEpisodeStateEnableType, "EpisodeStateChildActivator+eEpisodeStateEnableType")
{
    using E = EpisodeStateChildActivator::eEpisodeStateEnableType;
    type.Add("kNone", E::kNone)
        .Add("kEnableOnEpisodeComplete", E::kEnableOnEpisodeComplete)
        .Add("kDisableOnEpisodeComplete", E::kDisableOnEpisodeComplete)
        .Add("kEnableOnEpisodeIncomplete", E::kEnableOnEpisodeIncomplete)
        .Add("kDisableOnEpisodeIncomplete", E::kDisableOnEpisodeIncomplete);
}

QUORV_REGISTER_TYPE(EpisodeStateChildActivator, "EpisodeStateChildActivator", QuorvEngine::Component)
{
    type.Field("m_episodeNumber", &EpisodeStateChildActivator::m_episodeNumber);
    type.Field("m_action", &EpisodeStateChildActivator::m_action);
    type.Field("m_overrideChildren", &EpisodeStateChildActivator::m_overrideChildren);
}

void EpisodeStateChildActivator::Start()
{
    m_begun = true;
    // The subscription lasts until OnDestroy, so a disabled component still reacts to a load.
    GameStateManager::s_onModelLoadChanged.Subscribe(this, &EpisodeStateChildActivator::Evaluate);
    m_subscribed = true;
    // Children are gathered only when the content listed nothing; a filled list is used as it
    // stands.
    if (m_overrideChildren.empty())
    {
        QuorvEngine::Transform* node = transform();
        for (int32_t i = 0; i < node->childCount(); ++i)
        {
            QuorvEngine::Entity* child = node->GetChild(i)->entity();
            const bool listed = std::any_of(m_overrideChildren.begin(), m_overrideChildren.end(),
                                            [child](const QuorvEngine::Ref<QuorvEngine::Entity>& e) { return e.get() == child; });
            if (!listed)
                m_overrideChildren.emplace_back(child);
        }
    }
    Evaluate();
}

void EpisodeStateChildActivator::OnEnable()
{
    // An enable before Start is skipped, since the list may not be filled yet and Start evaluates
    // by itself.
    if (m_begun)
        Evaluate();
}

void EpisodeStateChildActivator::Evaluate()
{
    using E = eEpisodeStateEnableType;
    const GameStateModel* model = Services::Model();
    // Without a model the objects keep their present state, and the load event brings another try.
    if (m_action == E::kNone || model == nullptr)
        return;
    const bool finished =
        model->GetEpisodeStateByNumber(m_episodeNumber) == EpisodePlaythroughModel::eEpisodePlayState::kFinished;
    bool active = false;
    switch (m_action)
    {
    // The actions work in pairs and set both states: kEnableOnEpisodeComplete also hides the
    // objects while the episode is unfinished, just as kDisableOnEpisodeIncomplete does.
    case E::kEnableOnEpisodeComplete:
    case E::kDisableOnEpisodeIncomplete: active = finished; break;
    case E::kDisableOnEpisodeComplete:
    case E::kEnableOnEpisodeIncomplete: active = !finished; break;
    default: return;
    }
    for (const QuorvEngine::Ref<QuorvEngine::Entity>& object : m_overrideChildren)
        if (QuorvEngine::Entity* alive = object.get())
            alive->SetActive(active);
}

void EpisodeStateChildActivator::OnDestroy()
{
    // Destroyed before Start, the component has no subscription to remove.
    if (m_subscribed)
        GameStateManager::s_onModelLoadChanged.Unsubscribe(this, &EpisodeStateChildActivator::Evaluate);
    m_subscribed = false;
}
