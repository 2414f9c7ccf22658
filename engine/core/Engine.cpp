/*
 * Drives a running game one frame at a time and manages the lifetime of its scenes, entities,
 * components and routines. Step moves the clock and then runs the phases in a fixed order;
 * components take part through one frame list, other code through phase hooks and scheduled work.
 * Activation runs Awake and OnEnable at once and queues Start for a later phase, while Destroy
 * queues an object until the frame's destroy pass. Component code can call back into the engine at
 * nearly any point, so lists are copied, swapped or left with empty slots during a walk, and Ref
 * handles are checked again after each call out. The slots and finished routines are cleaned up at
 * the end of Step.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GuardedStep.h"
#include "engine/core/Random.h"
#include "engine/core/Remap.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Debug.h"

namespace QuorvEngine {

// The static calls Destroy, DestroyImmediate and Instantiate find their engine here. Without one,
// the destroy calls do nothing and Instantiate returns null.
Engine* Engine::s_current = nullptr;

namespace {
// A wait reached within this much of its target counts as reached, so that summed frame times that land a
// hair short of a whole second do not cost an extra frame.
constexpr double c_waitTolerance = 1e-6;
// Caps the catch-up work in RunFixed, so that one slow frame cannot cause a longer run of fixed
// steps in the next and slow that one too.
constexpr int32_t c_maxFixedStepsPerFrame = 8;

// Appends the tree in depth-first order, each parent ahead of its children and siblings in their
// own order. Instantiator::Copy relies on the root being first, and DestroyEntityNow walks the
// result backwards to reach children before parents. The list is not cleared here; that is the
// caller's part.
void CollectSubtree(Entity* root, std::vector<Entity*>& out)
{
    out.push_back(root);
    Transform* t = root->transform();
    for (int32_t i = 0; i < t->childCount(); ++i)
        CollectSubtree(t->GetChild(i)->entity(), out);
}
}  // namespace

Engine::Engine(EngineOptions options) : m_options(std::move(options))
{
    if (s_current != nullptr)
        Debug::LogError("Engine: a second engine replaces the running one");
    s_current = this;
    // Time, Input and Random are reached through static calls and hold no state per engine, so a
    // new engine has to reset them itself.
    Time::Reset();
    Input::Reset();
    Random::InitState(m_options.randomSeed);
    // The entry scene must be the first one created: entryScene() returns the front of m_scenes,
    // and UnloadSceneImmediate refuses to remove it.
    Scene* entry = CreateScene(m_options.entrySceneName);
    m_activeScene = entry;
    m_physicsWorld = std::make_unique<PhysicsWorld>(*this);
    m_physicsWorld2D = std::make_unique<PhysicsWorld>(*this, PhysicsWorld::Space::kPlane);
}

// Teardown goes from dependents to what they use: routines, then entities, then scenes, then the
// physics worlds and assets. OnDestroy steps run during the entity part, so they still find the
// scenes, both worlds and, through s_current, the engine itself.
Engine::~Engine()
{
    m_shuttingDown = true;
    for (auto& entry : m_routines)
        if (entry->root)
        {
            entry->root.destroy();
            entry->root = {};
        }
    m_routines.clear();
    // Scenes newest first, then what is left (templates).
    for (auto it = m_scenes.rbegin(); it != m_scenes.rend(); ++it)
    {
        // A copy of the list, because DestroyEntityNow takes each root out of m_roots while the
        // loop runs.
        std::vector<Entity*> roots = (*it)->m_roots;
        for (Entity* root : roots)
            DestroyEntityNow(root);
    }
    while (!m_entities.empty())
    {
        // The map has no useful order, so the entity found may be a child. Climbing to its root
        // lets the whole tree go in one call, with its OnDisable steps all run before its
        // OnDestroy steps.
        Entity* any = m_entities.begin()->second.get();
        while (any->parent() != nullptr)
            any = any->parent();
        DestroyEntityNow(any);
    }
    m_scenes.clear();
    NavMesh::DropAll();
    m_physicsWorld2D.reset();
    m_physicsWorld.reset();
    AssetStore::Instance().Clear();
    // If another engine has taken over the pointer in the meantime, it is left alone.
    if (s_current == this)
        s_current = nullptr;
}

// ---------------------------------------------------------------------------------------------- frame

void Engine::Step(float deltaTime)
{
    Time::Advance(deltaTime);
    Input::BeginFrame(Time::frameCount(), Time::unscaledTimeAsDouble());
    for (size_t i = 0; i < m_networkHooks.size(); ++i)
        m_networkHooks[i].hook();
    RunScheduled();
    RunStarts();
    RunFixed();
    RunUpdates();
    ResumeRoutines(false);
    for (size_t i = 0; i < m_animationHooks.size(); ++i)
        m_animationHooks[i].hook();
    RunLateUpdates();
    RunDeferredDestroys();
    for (size_t i = 0; i < m_renderHooks.size(); ++i)
        m_renderHooks[i].hook();
    ResumeRoutines(true);
    RunDeferredDestroys();
    Compact();
}

template <class Call>
void Engine::Guarded(Component* component, const char* step, Call&& call)
{
    GuardedStep(component, step, std::forward<Call>(call));
}

// Due entries are moved out before any of them runs, so work that schedules more work can append
// to m_scheduled freely. With due frames 12, 10, 11, 10 at frame 10, the entries for 12 and 11
// stay and the two for 10 run in the order they were scheduled. An exception derived from
// std::exception is logged and the remaining entries still run.
void Engine::RunScheduled()
{
    if (m_scheduled.empty())
        return;
    std::vector<Scheduled> due;
    auto notDue = std::stable_partition(m_scheduled.begin(), m_scheduled.end(),
                                        [](const Scheduled& s) { return s.dueFrame > Time::frameCount(); });
    std::move(notDue, m_scheduled.end(), std::back_inserter(due));
    m_scheduled.erase(notDue, m_scheduled.end());
    for (Scheduled& s : due)
    {
        try
        {
            s.work();
        }
        catch (const std::exception& e)
        {
            Debug::LogError(std::string("Exception in scheduled work: ") + e.what());
        }
    }
}

void Engine::RunStarts()
{
    // Both lists keep their room from frame to frame: pooled objects switched on later queue again
    // without allocating. Starts queued by these starts wait for the next frame.
    m_runningStarts.assign(m_pendingStarts.begin(), m_pendingStarts.end());
    m_pendingStarts.clear();
    for (const Ref<Component>& ref : m_runningStarts)
    {
        Component* c = ref.get();
        // A component switched off and on again before its first Start is queued twice; the
        // m_started test drops the second entry.
        if (c == nullptr || c->m_started || !c->isActiveAndEnabled())
            continue;  // re-queued when it is next enabled
        // Set before the call, so that a component which disables and enables itself inside Start
        // is not queued for another one.
        c->m_started = true;
        Guarded(c, "Start", [c] { c->Start(); });
    }
    m_runningStarts.clear();
}

// Turns uneven frame times into whole fixed steps and carries the remainder over. With a step of
// 0.02, a frame of 0.05 runs two steps and leaves 0.01 for the next frame. Because of the
// tolerance the accumulator can end a hair below zero, which the next frame makes up.
void Engine::RunFixed()
{
    m_fixedAccumulator += Time::deltaTime();
    double step = Time::fixedDeltaTime();
    int32_t steps = 0;
    while (m_fixedAccumulator + c_waitTolerance >= step && steps < c_maxFixedStepsPerFrame)
    {
        m_fixedAccumulator -= step;
        ++steps;
        // Counted before the step's callbacks run, so they already see their own step included.
        // Routine waits on fixed steps compare against this counter.
        ++m_fixedStepCount;
        ForEachFrameComponent(true, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
        for (size_t i = 0; i < m_fixedHooks.size(); ++i)
            m_fixedHooks[i].hook();
    }
    // With a step of 0.02, a frame of 1.0 runs 8 steps (0.16) and drops the other 0.84. Reaching
    // the cap exactly also drops the remainder.
    if (steps == c_maxFixedStepsPerFrame)
        m_fixedAccumulator = 0;  // a long frame does not leave a backlog of fixed steps behind it
}

template <class Call>
void Engine::ForEachFrameComponent(bool startedOnly, const char* step, Call&& call)
{
    // Components added during the walk wait for the next frame; removed ones leave a null slot.
    size_t count = m_frameList.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* c = m_frameList[i];
        if (c != nullptr && (!startedOnly || c->m_started) && c->isActiveAndEnabled())
            Guarded(c, step, [&call, c] { call(c); });
    }
}

void Engine::RunUpdates()
{
    ForEachFrameComponent(true, "Update", [](Component* c) { c->Update(); });
}

void Engine::RunLateUpdates()
{
    ForEachFrameComponent(true, "LateUpdate", [](Component* c) { c->LateUpdate(); });
}

// Repeats until the queue stays empty, because an OnDestroy step may request further destroys;
// these are carried out in the same pass. The swap keeps such additions away from the list being
// walked.
void Engine::RunDeferredDestroys()
{
    while (!m_pendingDestroys.empty())
    {
        std::vector<Ref<Object>> pending;
        pending.swap(m_pendingDestroys);
        for (const Ref<Object>& ref : pending)
        {
            Object* object = ref.get();
            // The object may already be gone, for example when its parent was earlier in the list
            // and took the whole subtree with it.
            if (object == nullptr)
                continue;
            if (auto* entity = dynamic_cast<Entity*>(object))
                DestroyEntityNow(entity);
            else if (auto* component = dynamic_cast<Component*>(object))
                DestroyComponentNow(component);
        }
    }
}

// Closes the gaps in the frame list and renumbers what is left, since LeaveFrameList finds a
// component by its stored slot. From A, empty, B the list becomes A, B and the slot of B changes
// from 2 to 1. Creation order is kept.
void Engine::Compact()
{
    if (m_frameListHoles > 0)
    {
        std::erase(m_frameList, nullptr);
        for (size_t i = 0; i < m_frameList.size(); ++i)
            m_frameList[i]->m_frameSlot = i;
        m_frameListHoles = 0;
    }
    ReleaseStoppedRoutines();
}

// -------------------------------------------------------------------------------------------- objects

Entity* Engine::NewEntity(std::string name, Scene* scene)
{
    auto entity = std::unique_ptr<Entity>(new Entity());
    entity->SetName(std::move(name));
    entity->m_scene = scene;
    auto transform = std::make_unique<Transform>();
    entity->m_transform = transform.get();
    transform->m_entity = entity.get();
    entity->m_components.push_back(std::move(transform));
    RegisterComponent(entity->m_transform);
    if (scene != nullptr)
        scene->m_roots.push_back(entity.get());
    return TakeEntity(std::move(entity));
}

// The raw address is both the key and the returned handle. This lets other methods test whether a
// pointer still names a living entity by looking it up, without reading through it.
Entity* Engine::TakeEntity(std::unique_ptr<Entity> entity)
{
    Entity* raw = entity.get();
    m_entities.emplace(raw, std::move(entity));
    return raw;
}

// Gives the component its creation number and, if it takes frame steps, a place at the end of the
// frame list. The order of these calls is therefore the order in which components are updated.
void Engine::RegisterComponent(Component* component)
{
    component->m_creationIndex = m_nextCreationIndex++;
    if (component->TakesFrameSteps())
    {
        component->m_inFrameList = true;
        component->m_frameSlot = m_frameList.size();
        m_frameList.push_back(component);
    }
}

void Engine::LeaveFrameList(Component* c)
{
    // The slot is emptied rather than erased, so that a walk over the list in progress stays valid.
    if (!c->m_inFrameList)
        return;
    // The slot is cleared only if it still holds this component, so a stale index cannot remove
    // another one.
    if (c->m_frameSlot < m_frameList.size() && m_frameList[c->m_frameSlot] == c)
    {
        m_frameList[c->m_frameSlot] = nullptr;
        ++m_frameListHoles;
    }
    c->m_inFrameList = false;
}

// Brings one component up to date with its entity's active state and may be called repeatedly: the
// flags keep Awake to one run and OnEnable to one run per enabling. Awake does not depend on
// m_enabled, so a disabled component on an active entity still gets it. Transforms have no such
// steps and are passed over.
void Engine::Activate(Component* c)
{
    if (dynamic_cast<Transform*>(c) != nullptr)
        return;
    Ref<Component> alive(c);
    if (!c->m_awoken)
    {
        // The flag is raised before the call, so an Awake that leads back here does not run a
        // second time. The same holds for m_enableCalled below.
        c->m_awoken = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
    }
    // Awake may have switched things off again, or destroyed the component outright.
    if (!alive)
        return;
    // All conditions are read after Awake, which may have changed any of them.
    if (c->m_enabled && !c->m_enableCalled && c->m_entity != nullptr && c->m_entity->activeInHierarchy())
    {
        c->m_enableCalled = true;
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
        // OnEnable may have destroyed the component, so the handle is asked before c is read.
        // Start itself runs in RunStarts, which tests again whether the component is active.
        if (alive && !c->m_started)
            m_pendingStarts.emplace_back(c);
    }
}

// OnDisable runs only as the counterpart of an earlier OnEnable, so calling this on a component
// that was never enabled, or twice in a row, has no effect.
void Engine::Deactivate(Component* c)
{
    if (c->m_enableCalled)
    {
        c->m_enableCalled = false;
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

// Hands out the pair of lists for the current nesting depth. An outer walk uses pair 0; if one of
// its OnEnable steps switches another tree, that walk gets pair 1 and pair 0 stays untouched. The
// pairs sit behind unique_ptr, so growing m_treeWalks does not move lists that an outer walk still
// refers to. Each call needs its EndTreeWalk, innermost first.
Engine::TreeWalkLists& Engine::BeginTreeWalk()
{
    if (m_treeWalkDepth == m_treeWalks.size())
        m_treeWalks.push_back(std::make_unique<TreeWalkLists>());
    TreeWalkLists& lists = *m_treeWalks[m_treeWalkDepth++];
    lists.entities.clear();
    lists.components.clear();
    return lists;
}

void Engine::EndTreeWalk(TreeWalkLists& lists)
{
    // Lets go of the handles now, while the vector keeps its room for the next walk.
    lists.components.clear();
    --m_treeWalkDepth;
}

// Collects the components of all active entities first and only then runs their steps, parents
// before children. A step may add, destroy or switch off parts of the tree, so each handle and its
// entity's state are checked again when its turn comes.
void Engine::ActivateTree(Entity* root)
{
    if (!root->activeInHierarchy())
        return;
    TreeWalkLists& lists = BeginTreeWalk();
    CollectSubtree(root, lists.entities);
    for (Entity* e : lists.entities)
        if (e->activeInHierarchy())
            for (auto& c : e->m_components)
                lists.components.emplace_back(c.get());
    for (const Ref<Component>& ref : lists.components)
        if (Component* c = ref.get(); c != nullptr && c->m_entity->activeInHierarchy())
            Activate(c);
    EndTreeWalk(lists);
}

// Unlike ActivateTree this does not ask whether entities are active: by the time it runs the tree
// may already be marked inactive. Deactivate sorts out which components are owed an OnDisable.
void Engine::DeactivateTree(Entity* root)
{
    TreeWalkLists& lists = BeginTreeWalk();
    CollectSubtree(root, lists.entities);
    for (Entity* e : lists.entities)
        for (auto& c : e->m_components)
            lists.components.emplace_back(c.get());
    for (const Ref<Component>& ref : lists.components)
        if (Component* c = ref.get())
        {
            StopRoutinesOf(c);
            Deactivate(c);
        }
    EndTreeWalk(lists);
}

// Marks the object and queues it; it stays usable until RunDeferredDestroys reaches it. The mark
// also makes repeated requests for the same object harmless, as only the first one is queued.
void Engine::Destroy(Object* object)
{
    if (object == nullptr)
    {
        Debug::LogError("Destroy: the object is null");
        return;
    }
    Engine* engine = s_current;
    if (engine == nullptr)
        return;
    if (dynamic_cast<Transform*>(object) != nullptr)
    {
        Debug::LogError("Destroy: a transform cannot be destroyed on its own; destroy its entity");
        return;
    }
    if (object->IsDestroyRequested())
        return;
    object->MarkDestroyRequested();
    engine->m_pendingDestroys.emplace_back(object);
}

// Does the work inside the call. If the object was queued by Destroy before, its queued handle is
// empty by the time the destroy pass reads it and is skipped.
void Engine::DestroyImmediate(Object* object)
{
    if (object == nullptr)
    {
        Debug::LogError("DestroyImmediate: the object is null");
        return;
    }
    Engine* engine = s_current;
    if (engine == nullptr)
        return;
    object->MarkDestroyRequested();
    if (auto* entity = dynamic_cast<Entity*>(object))
        engine->DestroyEntityNow(entity);
    else if (auto* component = dynamic_cast<Component*>(object))
        engine->DestroyComponentNow(component);
}

// Takes a whole tree down in stages: all routines stopped and OnDisable steps run, then all
// OnDestroy steps, then unlinking, then freeing. Component code runs only in the first two stages,
// where parents, children and siblings can still be reached.
void Engine::DestroyEntityNow(Entity* root)
{
    // An address lookup, so an entity already taken out of the map is recognised without being
    // touched.
    if (m_entities.find(root) == m_entities.end())
        return;
    std::vector<Entity*> entities;
    CollectSubtree(root, entities);
    // With the whole tree marked up front, a Destroy call on one of these entities from an
    // OnDisable or OnDestroy step is ignored instead of queued.
    for (Entity* e : entities)
        e->MarkDestroyRequested();

    // Steps first, while everything is still in place.
    std::vector<Ref<Component>> components;
    for (Entity* e : entities)
        for (auto& c : e->m_components)
            components.emplace_back(c.get());
    for (const Ref<Component>& ref : components)
        if (Component* c = ref.get())
        {
            StopRoutinesOf(c);
            Deactivate(c);
        }
    for (const Ref<Component>& ref : components)
        if (Component* c = ref.get(); c != nullptr && c->m_awoken)
        {
            c->m_awoken = false;
            Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
        }

    // The steps may have added children: take the subtree again before letting go.
    if (m_entities.find(root) == m_entities.end())
        return;
    entities.clear();
    CollectSubtree(root, entities);

    Transform* t = root->transform();
    if (t->m_parent != nullptr)
    {
        auto& siblings = t->m_parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), t));
        t->m_parent = nullptr;
    }
    else if (root->m_scene != nullptr)
        root->m_scene->RemoveRoot(root);

    // Links are detached throughout the tree, children first, before the first entity is freed
    // below.
    for (auto it = entities.rbegin(); it != entities.rend(); ++it)
    {
        Entity* e = *it;
        for (auto& c : e->m_components)
        {
            LeaveFrameList(c.get());
            c->DetachLink();
        }
        e->DetachLink();
    }
    // The map owns the entities, so erasing the entry frees the entity together with its
    // components.
    for (Entity* e : entities)
        m_entities.erase(e);
}

// The single-component counterpart of DestroyEntityNow, with the same order of steps. The entity
// and its other components stay.
void Engine::DestroyComponentNow(Component* c)
{
    Entity* owner = c->m_entity;
    if (owner == nullptr)
        return;
    if (dynamic_cast<Transform*>(c) != nullptr)
    {
        Debug::LogError("DestroyImmediate: a transform cannot be destroyed on its own; destroy its entity");
        return;
    }
    Ref<Component> ref(c);
    StopRoutinesOf(c);
    Deactivate(c);
    if (ref && c->m_awoken)
    {
        c->m_awoken = false;
        Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    // OnDisable or OnDestroy may have removed the component, or its whole entity. In that case
    // neither c nor owner may be read any more.
    if (!ref)
        return;
    LeaveFrameList(c);
    c->DetachLink();
    auto& list = owner->m_components;
    auto found = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (found != list.end())
        list.erase(found);
}

// ---------------------------------------------------------------------------------------- instantiate

class Instantiator
{
public:
    static Entity* Copy(Engine& engine, const Entity* original, Transform* parent, bool worldPositionStays)
    {
        std::vector<Entity*> sources;
        CollectSubtree(const_cast<Entity*>(original), sources);

        // Every copy gets its link before any member is copied, so references across the tree resolve.
        LinkRemap remap;
        for (const Entity* s : sources)
        {
            remap.emplace(s->link().get(), MakeObjectLink());
            for (const auto& c : s->m_components)
                remap.emplace(c->link().get(), MakeObjectLink());
        }

        std::vector<std::unique_ptr<Entity>> copies;
        std::unordered_map<const Entity*, Entity*> copyOf;
        {
            // While this scope lives, references read during cloning are translated through the
            // table. Links of objects outside the tree have no entry in it.
            ScopedLinkRemap scope(remap);
            for (const Entity* s : sources)
            {
                auto copy = std::unique_ptr<Entity>(new Entity(*s));
                for (const auto& c : s->m_components)
                {
                    const TypeInfo& type = c->GetType();
                    if (!type.clone)
                    {
                        Debug::LogError("Instantiate: component " + type.fullName + " on " + s->name() + " cannot be copied");
                        continue;
                    }
                    // The clone stays owned by made until it is known to be a component; ownership
                    // then passes to the copied entity's list.
                    std::unique_ptr<Reflected> made(type.clone(*c));
                    auto* component = dynamic_cast<Component*>(made.get());
                    if (component == nullptr)
                        continue;
                    made.release();
                    component->m_entity = copy.get();
                    if (auto* transform = dynamic_cast<Transform*>(component))
                        copy->m_transform = transform;
                    copy->m_components.emplace_back(component);
                }
                copyOf[s] = copy.get();
                copies.push_back(std::move(copy));
            }
        }

        // Starts at 1 because the root's parent is chosen by the caller and set further down. For
        // a tree listed as root, A, C, B, with C under A, the root's children are appended as A,
        // B, so sibling order is kept.
        for (size_t i = 1; i < sources.size(); ++i)
        {
            Entity* copy = copyOf[sources[i]];
            Entity* copiedParent = copyOf[sources[i]->parent()];
            copy->m_transform->m_parent = copiedParent->m_transform;
            copiedParent->m_transform->m_children.push_back(copy->m_transform);
        }

        copies.front()->RefreshActiveInHierarchy();
        // The copy goes to the active scene unless a parent is given, in which case it follows the
        // parent's scene.
        Scene* scene = engine.activeScene();
        if (parent != nullptr && parent->entity() != nullptr)
            scene = parent->entity()->scene();
        Entity* root = copies.front().get();
        for (auto& copy : copies)
        {
            copy->m_scene = scene;
            // Components are registered in tree order, so within the copy a parent's components
            // are updated before those of its children.
            for (auto& c : copy->m_components)
                engine.RegisterComponent(c.get());
            engine.TakeEntity(std::move(copy));
        }

        // The copy starts where the original stands in the world, unless it is placed under a parent
        // with its local values kept.
        const Transform* sourceTransform = original->transform();
        Vector3 worldPosition = sourceTransform->position();
        Quaternion worldRotation = sourceTransform->rotation();
        Vector3 worldScale = sourceTransform->lossyScale();
        Transform* t = root->m_transform;
        if (parent != nullptr)
        {
            t->m_parent = parent;
            parent->m_children.push_back(t);
            // The setters take world values and need the parent link set just above. Without this
            // branch the cloned local values apply relative to the new parent.
            if (worldPositionStays)
            {
                t->SetPosition(worldPosition);
                t->SetRotation(worldRotation);
            }
        }
        else
        {
            // With no parent, local and world values are the same, so they are written directly.
            // An original at local (1, 0, 0) under an unrotated, unscaled parent at (5, 0, 0)
            // gives a copy at (6, 0, 0).
            t->m_localPosition = worldPosition;
            t->m_localRotation = worldRotation;
            t->m_localScale = worldScale;
            if (scene != nullptr)
                scene->m_roots.push_back(root);
        }

        // Only now is the final parent known, and an inactive parent makes the whole copy
        // inactive.
        root->RefreshActiveInHierarchy();
        if (scene != nullptr && root->activeInHierarchy())
            engine.ActivateTree(root);
        return root;
    }
};

Entity* Engine::Instantiate(const Entity* original, Transform* parent, bool worldPositionStays)
{
    Engine* engine = s_current;
    if (engine == nullptr)
    {
        Debug::LogError("Instantiate: no engine is running");
        return nullptr;
    }
    // The original is looked up by address, so a pointer to an entity no longer in the map is
    // refused without being read.
    if (original == nullptr || engine->m_entities.find(original) == engine->m_entities.end())
    {
        Debug::LogError("Instantiate: the original is null or destroyed");
        return nullptr;
    }
    if (parent != nullptr && parent->entity() != nullptr && parent->entity()->isTemplate())
    {
        Debug::LogError("Instantiate: a copy cannot be placed under a template");
        return nullptr;
    }
    return Instantiator::Copy(*engine, original, parent, worldPositionStays);
}

// ------------------------------------------------------------------------------------------- scenes

void Engine::AdoptTemplateIntoScene(Entity* root, Scene* scene, bool wake)
{
    if (root == nullptr || scene == nullptr || !root->isTemplate() || root->parent() != nullptr)
    {
        Debug::LogError("Engine.AdoptTemplateIntoScene: needs a root template and a scene");
        return;
    }
    root->SetSceneRecursive(scene);
    scene->m_roots.push_back(root);
    if (wake)
        WakeTree(root);
}

void Engine::WakeTree(Entity* root)
{
    if (root != nullptr && !root->isTemplate() && root->activeInHierarchy())
        ActivateTree(root);
}

// Names are unique among loaded scenes, which is what lets GetSceneByName return the first match.
// Handles only count up, so an unloaded scene's number is not given out again.
Scene* Engine::CreateScene(const std::string& name)
{
    if (GetSceneByName(name) != nullptr)
    {
        Debug::LogError("CreateScene: a scene named " + name + " is already loaded");
        return nullptr;
    }
    auto scene = std::make_unique<Scene>();
    scene->m_name = name;
    scene->m_path = name;
    scene->m_handle = m_nextSceneHandle++;
    Scene* raw = scene.get();
    m_scenes.push_back(std::move(scene));
    return raw;
}

bool Engine::SetActiveScene(Scene* scene)
{
    if (scene == nullptr || GetSceneAt(0) == nullptr)
        return false;
    // Compares addresses only, so a pointer to a scene that has been unloaded is refused without
    // being read.
    for (auto& s : m_scenes)
        if (s.get() == scene)
        {
            m_activeScene = scene;
            return true;
        }
    Debug::LogError("SetActiveScene: the scene is not loaded");
    return false;
}

Scene* Engine::GetSceneByName(const std::string& name) const
{
    for (auto& s : m_scenes)
        if (s->m_name == name)
            return s.get();
    return nullptr;
}

Scene* Engine::GetSceneAt(int32_t index) const
{
    if (index < 0 || index >= sceneCount())
        return nullptr;
    return m_scenes[static_cast<size_t>(index)].get();
}

bool Engine::UnloadSceneImmediate(Scene* scene)
{
    if (scene == nullptr || scene == entryScene())
    {
        Debug::LogError("UnloadScene: the entry scene or a null scene cannot be unloaded");
        return false;
    }
    auto found = std::find_if(m_scenes.begin(), m_scenes.end(), [scene](const auto& s) { return s.get() == scene; });
    if (found == m_scenes.end())
        return false;
    scene->m_isLoaded = false;
    NavMesh::DropScene(scene);
    // Each call removes the last root from the list, so the loop ends when the scene is empty.
    // Roots that OnDestroy steps add to this scene meanwhile are destroyed as well.
    while (!scene->m_roots.empty())
        DestroyEntityNow(scene->m_roots.back());
    // The entry scene cannot be unloaded, so it is a fallback that exists for as long as the
    // engine runs.
    if (m_activeScene == scene)
        m_activeScene = entryScene();
    m_scenes.erase(found);
    return true;
}

void Engine::MoveEntityToScene(Entity* entity, Scene* scene)
{
    if (entity == nullptr || scene == nullptr)
        throw std::invalid_argument("MoveGameObjectToScene: the entity or the scene is null");
    if (entity->parent() != nullptr)
        throw std::invalid_argument("MoveGameObjectToScene: only root entities can be moved to another scene (" +
                                    entity->name() + ")");
    if (entity->isTemplate())
        throw std::invalid_argument("MoveGameObjectToScene: a template cannot be moved into a scene");
    // Returning here keeps the entity's place among the roots; going on would move it to the end.
    if (entity->m_scene == scene)
        return;
    entity->m_scene->RemoveRoot(entity);
    scene->m_roots.push_back(entity);
    entity->SetSceneRecursive(scene);
}

// ------------------------------------------------------------------------------------ notices, hooks

void Engine::SendApplicationFocus(bool hasFocus)
{
    ForEachFrameComponent(false, "OnApplicationFocus", [hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
}

void Engine::SendApplicationPause(bool paused)
{
    ForEachFrameComponent(false, "OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit()
{
    ForEachFrameComponent(false, "OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
}

void Engine::ScheduleAfterFrames(int32_t frames, std::function<void()> work)
{
    // A count below 1 is raised to 1. Called in frame 10, a count of 0 comes due in frame 11 and a
    // count of 3 in frame 13, so the work cannot run in the frame that asked for it.
    m_scheduled.push_back({Time::frameCount() + std::max(frames, 1), std::move(work)});
}

void Engine::AddPhaseHook(Phase phase, const void* key, std::function<void()> hook)
{
    // A hook replaced under its old key moves to the end of the phase's order.
    RemovePhaseHook(phase, key);
    HooksOf(phase).push_back({key, std::move(hook)});
}

void Engine::RemovePhaseHook(Phase phase, const void* key)
{
    std::erase_if(HooksOf(phase), [key](const Hook& h) { return h.key == key; });
}

bool Engine::HasPhaseHook(Phase phase, const void* key) const
{
    // The cast only gives access to the shared lookup; the list is read and not changed.
    const std::vector<Hook>& hooks = const_cast<Engine*>(this)->HooksOf(phase);
    return std::any_of(hooks.begin(), hooks.end(), [key](const Hook& h) { return h.key == key; });
}

std::vector<Engine::Hook>& Engine::HooksOf(Phase phase)
{
    switch (phase)
    {
        case Phase::kFixed: return m_fixedHooks;
        case Phase::kAnimation: return m_animationHooks;
        case Phase::kNetwork: return m_networkHooks;
        case Phase::kRender: return m_renderHooks;
    }
    return m_animationHooks;
}

// ------------------------------------------------------------------------------------------ routines

Coroutine Engine::StartRoutine(Component* host, Routine routine)
{
    if (host == nullptr || !routine.valid())
    {
        Debug::LogError("StartCoroutine: no host or no routine");
        return {};
    }
    if (host->m_entity == nullptr || host->m_entity->isTemplate() || !host->m_entity->activeInHierarchy())
    {
        Debug::LogError("StartCoroutine: the routine could not be started because " +
                        (host->m_entity ? host->m_entity->name() : std::string("its host")) + " is inactive");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = m_nextRoutineId++;
    entry->host = host;
    entry->root = routine.release();
    entry->root.promise().host = host;
    RoutineEntry* raw = entry.get();
    m_routines.push_back(std::move(entry));
    Coroutine id{raw->id};
    // Run at once up to the first wait.
    ResumeEntry(*raw);
    return id;
}

// Runs one stretch of a routine, up to its next wait or its end. When routines are nested, the
// innermost child is the one suspended at a wait, so that is the one resumed.
void Engine::ResumeEntry(RoutineEntry& entry)
{
    if (entry.stopped || !entry.root || entry.root.done())
        return;
    Routine::Handle innermost = entry.root;
    while (innermost.promise().child)
        innermost = innermost.promise().child;
    // The old wait is cleared first. If the routine suspends without setting a new one, it counts
    // as kNone and goes on at the next regular pass.
    innermost.promise().wait = {};
    // While this count is above zero, the stop methods only set the stopped flag, since a
    // coroutine frame must not be destroyed while its body is executing. The frame is then freed
    // below, once control is back.
    ++entry.running;
    innermost.resume();
    --entry.running;
    if (entry.root.done())
        entry.stopped = true;
    if (entry.stopped && entry.running == 0 && entry.root)
    {
        entry.root.destroy();
        entry.root = {};
    }
}

// The two passes of a frame divide the kinds between them: the end-of-frame pass answers only for
// kEndOfFrame, the regular pass for the others. The comparison with setOnFrame makes timed and
// predicate waits last into a later frame, so a wait of 0 seconds set in frame 7 ends in frame 8
// at the earliest.
bool Engine::IsWaitOver(const RoutineWait& wait, bool endOfFrame) const
{
    using Kind = RoutineWait::Kind;
    int32_t frame = Time::frameCount();
    if (endOfFrame)
        return wait.kind == Kind::kEndOfFrame;
    switch (wait.kind)
    {
        case Kind::kNone: return true;
        case Kind::kNextFrame: return frame > wait.setOnFrame;
        case Kind::kScaledSeconds: return frame > wait.setOnFrame && Time::timeAsDouble() + c_waitTolerance >= wait.until;
        case Kind::kRealSeconds: return frame > wait.setOnFrame && Time::RealTime() + c_waitTolerance >= wait.until;
        case Kind::kEndOfFrame: return false;
        case Kind::kAsyncOperation: return wait.operation == nullptr || wait.operation->isDone();
        // The predicate is not called in the frame that set the wait, and an empty one counts as
        // met.
        case Kind::kPredicate: return frame > wait.setOnFrame && (!wait.predicate || wait.predicate());
        // ResumeRoutines asks the innermost child for its wait, so a parent is not resumed on
        // account of this kind.
        case Kind::kChild: return false;
        case Kind::kFixedStep: return static_cast<double>(m_fixedStepCount) > wait.until;
    }
    return false;
}

void Engine::ResumeRoutines(bool endOfFrame)
{
    // Routines started during the pass have already run to their first wait and are left for the
    // next pass. They may make m_routines grow, but the entries are held by pointer, so the
    // reference below stays valid.
    size_t count = m_routines.size();
    for (size_t i = 0; i < count; ++i)
    {
        RoutineEntry& entry = *m_routines[i];
        if (entry.stopped || entry.running > 0 || !entry.root)
            continue;
        Routine::Handle innermost = entry.root;
        while (innermost.promise().child)
            innermost = innermost.promise().child;
        bool over = false;
        try
        {
            over = IsWaitOver(innermost.promise().wait, endOfFrame);
        }
        catch (const std::exception& e)
        {
            Debug::LogError(std::string("Exception in a routine's wait condition: ") + e.what());
            // A wait condition that throws ends the whole routine, parents included. Its frame is
            // freed by ReleaseStoppedRoutines.
            entry.stopped = true;
            continue;
        }
        if (over)
            ResumeEntry(entry);
    }
}

// Frees the coroutine frame at once unless the routine is stopping itself or is further up the
// call stack; ResumeEntry then does it. An unknown id is ignored. The entry stays in the list, so
// a pass in progress keeps its indices.
void Engine::StopRoutine(Coroutine routine)
{
    for (auto& entry : m_routines)
        if (entry->id == routine.id)
        {
            entry->stopped = true;
            if (entry->running == 0 && entry->root)
            {
                entry->root.destroy();
                entry->root = {};
            }
            return;
        }
}

// Called before a host is disabled with its tree or destroyed, because entries keep a plain
// pointer to their host. Walking by index tolerates additions to m_routines while a coroutine's
// locals are being destroyed.
void Engine::StopRoutinesOf(const Component* host)
{
    for (size_t i = 0; i < m_routines.size(); ++i)
    {
        RoutineEntry& entry = *m_routines[i];
        if (entry.host != host || entry.stopped)
            continue;
        entry.stopped = true;
        if (entry.running == 0 && entry.root)
        {
            entry.root.destroy();
            entry.root = {};
        }
    }
}

bool Engine::IsRoutineRunning(Coroutine routine) const
{
    for (const auto& entry : m_routines)
        if (entry->id == routine.id)
            return !entry->stopped && entry->root && !entry->root.done();
    return false;
}

size_t Engine::runningRoutineCount() const
{
    size_t count = 0;
    for (const auto& entry : m_routines)
        if (!entry->stopped && entry->root)
            ++count;
    return count;
}

// Outside the destructor this is the one place where entries leave m_routines. It runs from
// Compact, after both resume passes of the frame. An entry whose body is still executing is kept
// until a later frame.
void Engine::ReleaseStoppedRoutines()
{
    for (auto& entry : m_routines)
        if (entry->stopped && entry->running == 0 && entry->root)
        {
            entry->root.destroy();
            entry->root = {};
        }
    std::erase_if(m_routines, [](const auto& entry) { return entry->stopped && entry->running == 0 && !entry->root; });
}

}  // namespace QuorvEngine
