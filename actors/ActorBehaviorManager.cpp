/*
 * Holds the set of running behaviours and steps them in two passes per frame: Update moves the
 * timers, LateUpdate hands back the look-ats. Behaviours join in Enable and leave in Disable or on
 * destruction, which can happen during a pass, so both passes walk a copy.
 */
#include "actors/ActorBehaviorManager.h"

#include <algorithm>

#include "actors/ActorBehaviorComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"

QUORV_REGISTER_TYPE(ActorBehaviorManager, "ActorBehaviorManager", QuorvEngine::Component) {}

ActorBehaviorManager* ActorBehaviorManager::Instance()
{
    if (s_instance != nullptr)
        return s_instance;
    if (QuorvEngine::Engine* engine = QuorvEngine::Engine::Current())
    {
        std::vector<ActorBehaviorManager*> found = engine->FindObjectsOfType<ActorBehaviorManager>();
        if (!found.empty())
        {
            // Remembered, so the search through the loaded objects is not repeated while this
            // manager lives.
            s_instance = found.front();
            return s_instance;
        }
    }
    QuorvEngine::Entity* node = QuorvEngine::Entity::Create("BehaviorManager");
    s_instance = node->AddComponent<ActorBehaviorManager>();
    GameMaster::MoveObjectToEntryScene(node, false);
    return s_instance;
}

void ActorBehaviorManager::AddBehavior(ActorBehaviorComponent* behavior)
{
    if (behavior == nullptr)
        return;
    auto same = [behavior](const QuorvEngine::Ref<ActorBehaviorComponent>& r) { return r.get() == behavior; };
    // A second registration would have LateUpdate call the look-at callback twice a frame.
    if (std::none_of(m_ActiveBehaviors.begin(), m_ActiveBehaviors.end(), same))
        m_ActiveBehaviors.emplace_back(behavior);
}

void ActorBehaviorManager::RemoveBehavior(ActorBehaviorComponent* behavior)
{
    std::erase_if(m_ActiveBehaviors, [behavior](const QuorvEngine::Ref<ActorBehaviorComponent>& r) {
        // Also sweeps out references that have become empty.
        return r.get() == behavior || r.get() == nullptr;
    });
}

void ActorBehaviorManager::Awake()
{
    // The first manager to wake keeps the role; a later one does not replace it.
    if (s_instance == nullptr)
        s_instance = this;
}

void ActorBehaviorManager::Update()
{
    m_walk.assign(m_ActiveBehaviors.begin(), m_ActiveBehaviors.end());
    const float dt = QuorvEngine::Time::deltaTime();
    // Behaviours without m_updateOnStart are left to whoever calls their UpdateTime.
    for (const QuorvEngine::Ref<ActorBehaviorComponent>& ref : m_walk)
        if (ActorBehaviorComponent* behavior = ref.get(); behavior != nullptr && behavior->m_updateOnStart)
            behavior->UpdateTime(dt);
}

void ActorBehaviorManager::LateUpdate()
{
    m_walk.assign(m_ActiveBehaviors.begin(), m_ActiveBehaviors.end());
    for (const QuorvEngine::Ref<ActorBehaviorComponent>& ref : m_walk)
    {
        ActorBehaviorComponent* behavior = ref.get();
        ActorBehaviorEntry::BehaviorEntryActivateInfo* info = behavior != nullptr ? behavior->m_currInitInfo : nullptr;
        // Applies whatever m_updateOnStart says, but needs both a callback and an event. Stopping
        // a behaviour clears its info and so ends this.
        if (info != nullptr && info->m_UpdateLookAtCallback && info->m_lookAtEvent != nullptr)
            info->m_UpdateLookAtCallback(info->m_lookAtEvent);
    }
}

void ActorBehaviorManager::OnDestroy()
{
    // A manager that is not the registered one must not clear the pointer. Once it is null, the
    // next Instance() call searches or creates again.
    if (s_instance == this)
        s_instance = nullptr;
}
