#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace QuorvEngine {

class PhysicsWorld;

struct EngineOptions
{
    std::string entrySceneName = "FablewickEntry";
    uint32_t randomSeed = 0x5eed;
};

// The headless engine: owns scenes, entities and components, and runs one frame per Step.
// Frame order: time; scripted input; network polling; due scheduled work; pending first-frame steps (Start); fixed
// steps and trigger callbacks; each-frame steps (creation order); routines resume; animation; late
// steps; deferred destroys; the render pass (every enabled camera draws, see RenderPass); end-of-frame
// waits.
class Engine
{
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or null.
    static Engine* Current() { return s_current; }

    void Step(float deltaTime);

    // Scenes.
    Scene* entryScene() const { return m_scenes.empty() ? nullptr : m_scenes.front().get(); }
    Scene* CreateScene(const std::string& name);
    Scene* activeScene() const { return m_activeScene; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    int32_t sceneCount() const { return static_cast<int32_t>(m_scenes.size()); }
    Scene* GetSceneAt(int32_t index) const;
    // Destroys the scene and every entity in it at once. The entry scene cannot be unloaded.
    bool UnloadSceneImmediate(Scene* scene);
    // Moves a root entity, with its children, into another scene. A non-root entity cannot move: that
    // raises std::invalid_argument, which the caller is expected to catch.
    void MoveEntityToScene(Entity* entity, Scene* scene);

    // Turns a template tree into scene entities (a new root of the scene) without copying it; with wake,
    // its components then run their first steps.
    void AdoptTemplateIntoScene(Entity* root, Scene* scene, bool wake = true);
    void WakeTree(Entity* root);

    // Objects.
    static void Destroy(Object* object);
    static void DestroyImmediate(Object* object);
    // Deep copy of a template or scene entity; references inside the copied tree point to the copies.
    static Entity* Instantiate(const Entity* original, Transform* parent = nullptr, bool worldPositionStays = false);
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Appends to the caller's list, so a reused list allocates nothing once it has room.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

    // Notices from the host application, passed to every active component.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Runs work at the start of a later frame (frames >= 1). Asynchronous operations complete this way,
    // never inside the call that starts them.
    void ScheduleAfterFrames(int32_t frames, std::function<void()> work);

    // Hooks of later engine facilities: run right after time advances (network polling), in the
    // fixed-step phase (trigger callbacks), in the animation phase and after the deferred destroys (the
    // render pass). The key identifies the hook for
    // removal; adding a hook again under the same key replaces it.
    enum class Phase : uint8_t
    {
        kFixed,
        kAnimation,
        kNetwork,
        kRender,
    };
    void AddPhaseHook(Phase phase, const void* key, std::function<void()> hook);
    void RemovePhaseHook(Phase phase, const void* key);
    bool HasPhaseHook(Phase phase, const void* key) const;

    // Routines (used by Component).
    Coroutine StartRoutine(Component* host, Routine routine);
    void StopRoutine(Coroutine routine);
    void StopRoutinesOf(const Component* host);
    bool IsRoutineRunning(Coroutine routine) const;
    size_t runningRoutineCount() const;

    size_t entityCount() const { return m_entities.size(); }

    // The one collision world, made and destroyed with the engine.
    PhysicsWorld* physicsWorld() const { return m_physicsWorld.get(); }
    PhysicsWorld* physicsWorld2D() const { return m_physicsWorld2D.get(); }
    // Fixed steps run so far.
    uint64_t fixedStepCount() const { return m_fixedStepCount; }

private:
    friend class Entity;
    friend class Component;
    friend class Transform;
    friend class Instantiator;

    struct RoutineEntry
    {
        uint64_t id = 0;
        Component* host = nullptr;
        Routine::Handle root;
        bool stopped = false;
        int32_t running = 0;
    };
    struct Scheduled
    {
        int32_t dueFrame;
        std::function<void()> work;
    };
    struct Hook
    {
        const void* key;
        std::function<void()> hook;
    };

    Entity* NewEntity(std::string name, Scene* scene);
    Entity* TakeEntity(std::unique_ptr<Entity> entity);
    void RegisterComponent(Component* component);
    void LeaveFrameList(Component* component);
    // Runs the steps a component meets on becoming active: Awake once, then OnEnable when enabled.
    void Activate(Component* component);
    void Deactivate(Component* component);
    void ActivateTree(Entity* root);
    void DeactivateTree(Entity* root);
    // The lists a tree walk fills: one pair per nesting level (an OnEnable may switch another tree),
    // kept from walk to walk so that switching pooled objects on and off allocates nothing.
    struct TreeWalkLists
    {
        std::vector<Entity*> entities;
        std::vector<Ref<Component>> components;
    };
    TreeWalkLists& BeginTreeWalk();
    void EndTreeWalk(TreeWalkLists& lists);
    void DestroyEntityNow(Entity* entity);
    void DestroyComponentNow(Component* component);
    void StopRoutinesOfEntity(const Entity* entity);

    void RunScheduled();
    void RunStarts();
    void RunFixed();
    void RunUpdates();
    void RunLateUpdates();
    void RunDeferredDestroys();
    void ResumeRoutines(bool endOfFrame);
    void ResumeEntry(RoutineEntry& entry);
    bool IsWaitOver(const RoutineWait& wait, bool endOfFrame) const;
    void ReleaseStoppedRoutines();
    std::vector<Hook>& HooksOf(Phase phase);
    void Compact();
    template <class Call>
    void Guarded(Component* component, const char* step, Call&& call);
    template <class Call>
    void ForEachFrameComponent(bool startedOnly, const char* step, Call&& call);

    static Engine* s_current;

    EngineOptions m_options;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    Scene* m_activeScene = nullptr;
    int32_t m_nextSceneHandle = 1;
    std::unordered_map<const Entity*, std::unique_ptr<Entity>> m_entities;
    std::vector<Component*> m_frameList;  // components taking frame steps, creation order; null = removed
    size_t m_frameListHoles = 0;
    std::vector<Ref<Component>> m_pendingStarts;
    std::vector<Ref<Component>> m_runningStarts;
    std::vector<Ref<Object>> m_pendingDestroys;
    std::vector<std::unique_ptr<TreeWalkLists>> m_treeWalks;
    size_t m_treeWalkDepth = 0;
    std::vector<std::unique_ptr<RoutineEntry>> m_routines;
    std::vector<Scheduled> m_scheduled;
    std::vector<Hook> m_fixedHooks;
    std::vector<Hook> m_animationHooks;
    std::vector<Hook> m_networkHooks;
    std::vector<Hook> m_renderHooks;
    uint64_t m_nextCreationIndex = 1;
    uint64_t m_nextRoutineId = 1;
    double m_fixedAccumulator = 0;
    uint64_t m_fixedStepCount = 0;
    std::unique_ptr<PhysicsWorld> m_physicsWorld;
    std::unique_ptr<PhysicsWorld> m_physicsWorld2D;
    bool m_shuttingDown = false;
};

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

template <class T>
void Engine::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const
{
    for (const auto& scene : m_scenes)
        for (Entity* root : scene->m_roots)
            root->GetComponentsInChildren(out, includeInactive);
}

inline void Destroy(Object* object) { Engine::Destroy(object); }
inline void DestroyImmediate(Object* object) { Engine::DestroyImmediate(object); }
inline Entity* Instantiate(const Entity* original, Transform* parent = nullptr, bool worldPositionStays = false)
{
    return Engine::Instantiate(original, parent, worldPositionStays);
}

}  // namespace QuorvEngine
