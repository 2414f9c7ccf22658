#include "engine/anim/AnimationPhase.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace QuorvEngine {

std::vector<AnimationPhase::Entry> AnimationPhase::s_entries;

void AnimationPhase::Join(Component& component, Step step)
{
    Leave(component);
    s_entries.push_back({&component, step});
    Engine* engine = Engine::Current();
    if (engine != nullptr && !engine->HasPhaseHook(Engine::Phase::kAnimation, &s_entries))
        engine->AddPhaseHook(Engine::Phase::kAnimation, &s_entries, &AnimationPhase::Run);
}

void AnimationPhase::Leave(const Component& component)
{
    std::erase_if(s_entries, [&component](const Entry& e) { return e.component == &component; });
}

void AnimationPhase::Run()
{
    const float deltaTime = Time::deltaTime();
    // An entry may leave (or another join) during a step: walk by index over the list as it stands.
    for (size_t i = 0; i < s_entries.size(); ++i)
    {
        Entry entry = s_entries[i];
        if (entry.component->isActiveAndEnabled())
            entry.step(*entry.component, deltaTime);
        if (i < s_entries.size() && s_entries[i].component != entry.component)
            --i;  // the entry left: the next one moved into its place
    }
}

}  // namespace QuorvEngine
