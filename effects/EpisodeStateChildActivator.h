#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

// Shows or hides objects (its own children unless others are listed) by whether an episode is
// finished in the loaded game state; asked again whenever a game state is loaded.
class EpisodeStateChildActivator : public QuorvEngine::Component
{
    QUORV_TYPE(EpisodeStateChildActivator, QuorvEngine::Component)

public:
    enum class eEpisodeStateEnableType : int32_t
    {
        kNone = 0,
        kEnableOnEpisodeComplete = 1,
        kDisableOnEpisodeComplete = 2,
        kEnableOnEpisodeIncomplete = 3,
        kDisableOnEpisodeIncomplete = 4,
    };
    QUORV_DECLARE_NESTED_TYPE(eEpisodeStateEnableType)

    int32_t m_episodeNumber = 1;
    eEpisodeStateEnableType m_action = eEpisodeStateEnableType::kNone;
    std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> m_overrideChildren;

    void Evaluate();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool TakesFrameSteps() const override { return false; }

private:
    bool m_subscribed = false;
    bool m_begun = false;
};
