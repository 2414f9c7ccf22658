/*
 * Checks the engine core: the order of component steps, routines and their waits, destruction,
 * copying of entity trees, hierarchy searches, scenes and transforms. Most tests make entities,
 * call Engine::Step by hand and then look at what was recorded. Component steps go into one shared
 * log, so a single comparison checks which steps ran and in what order. Routines write through
 * pointers to locals of the test, which shows on which frame they went on. Destroy waits for the
 * end of the frame, while DestroyImmediate acts at once, and several tests depend on that
 * difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

using namespace QuorvEngine;

namespace {

// Shared by all recorders, because the order between different components is what the tests
// compare. It outlives each test and has to be cleared between them.
std::vector<std::string> g_log;

// Writes one line per step, as label.Step, and carries references and a number for the copying
// test.
class Recorder : public Component
{
    QUORV_TYPE(Recorder, Component)

public:
    std::string label = "r";
    // References to an entity and a component; InstantiateRemapsReferencesIntoTheCopy checks where
    // they point after a copy.
    Ref<Entity> target;
    Ref<Component> targetComponent;
    int32_t number = 0;

protected:
    void Awake() override { g_log.push_back(label + ".Awake"); }
    void OnEnable() override { g_log.push_back(label + ".OnEnable"); }
    void Start() override { g_log.push_back(label + ".Start"); }
    void Update() override { g_log.push_back(label + ".Update"); }
    void LateUpdate() override { g_log.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(label + ".OnDestroy"); }
};

// Registers the type under a name with a prefix; lookups by string accept both "Tests.Recorder"
// and plain "Recorder".
QUORV_REGISTER_TYPE(Recorder, "Tests.Recorder", Component) {}

// Gives each test an engine of its own and an empty log.
class EngineTest : public ::testing::Test
{
protected:
    // Clearing in TearDown alone would not do: the engine is a member and is destroyed after
    // TearDown, so anything its components log at that point is removed here.
    void SetUp() override { g_log.clear(); }
    void TearDown() override { g_log.clear(); }

    // AddComponent wakes the component at once, before the label is set, so Awake and OnEnable are
    // logged under the default "r". The log is cleared to drop them, and a test sees entries from
    // the first Start on.
    Recorder* MakeRecorder(const std::string& label)
    {
        Entity* e = Entity::Create(label);
        auto* r = e->AddComponent<Recorder>();
        r->label = label;
        g_log.clear();
        return r;
    }

    Engine engine;
};

}  // namespace

// Steps run in phases across all components: both Starts come before the first Update, and both
// Updates before the first LateUpdate. Start appears in the first frame and not in the second.
TEST_F(EngineTest, EachFrameStepsRunInCreationOrderThenLateSteps)
{
    MakeRecorder("a");
    MakeRecorder("b");
    engine.Step(1 / 30.0f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    g_log.clear();
    engine.Step(1 / 30.0f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// Awake and OnEnable follow activation directly, without a step, while Start waits for the first
// step in which the component is enabled.
TEST_F(EngineTest, ComponentStepsFollowActivation)
{
    Entity* e = Entity::Create("e");
    e->SetActive(false);
    auto* r = e->AddComponent<Recorder>();
    r->label = "r";
    EXPECT_TRUE(g_log.empty()) << "an inactive entity's component is not woken";
    e->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_log.clear();
    // Disabled before its first step, so the Start still owed is put off, not lost; it comes after
    // the component is enabled again.
    r->SetEnabled(false);
    engine.Step(0.1f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.OnDisable"})) << "a disabled component neither starts nor updates";
    g_log.clear();
    r->SetEnabled(true);
    engine.Step(0.1f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

namespace {

// These routines take pointers to the test's locals and keep them across waits, so the locals must
// live until the routine has ended or its last step has run.
Routine Waiter(std::vector<std::string>* log, std::function<void()> await_kind)
{
    (void)await_kind;
    log->push_back("begin");
    co_await NextFrame{};
    log->push_back("after next frame");
}

// Stores the number of the frame on which it goes on. Frame numbers start at 1 here, which leaves
// 0 to mean that it is still waiting.
Routine WaitScaled(int32_t* resumedOnFrame, double seconds)
{
    co_await WaitForSeconds{seconds};
    *resumedOnFrame = Time::frameCount();
}

// The same as WaitScaled but on real time, so the two can be compared under one time scale.
Routine WaitReal(int32_t* resumedOnFrame, double seconds)
{
    co_await WaitForSecondsRealtime{seconds};
    *resumedOnFrame = Time::frameCount();
}

Routine WaitEnd(std::vector<std::string>* log)
{
    co_await WaitForEndOfFrame{};
    log->push_back("end of frame");
}

Routine Child(std::vector<std::string>* log)
{
    log->push_back("child begin");
    co_await NextFrame{};
    log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log)
{
    log->push_back("parent begin");
    co_await Child(log);
    log->push_back("parent end");
}

// Throws after its first wait, so the exception arises inside Engine::Step and not in the
// StartCoroutine call of the test.
Routine Thrower(std::vector<std::string>* log)
{
    log->push_back("thrower");
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

// Counts before it waits: the first tick falls within StartCoroutine, so the count is one more
// than the steps it took part in.
Routine Forever(int32_t* ticks)
{
    for (;;)
    {
        ++*ticks;
        co_await NextFrame{};
    }
}

// Takes the shared pointer by value, so the routine itself keeps the operation alive while it
// waits.
Routine AwaitOperation(std::shared_ptr<AsyncOperation> op, bool* resumed)
{
    co_await op;
    *resumed = true;
}

}  // namespace

// Code before the first co_await runs inside StartCoroutine, so its effects are visible to the
// caller as soon as that returns.
TEST_F(EngineTest, StartedRoutineRunsToItsFirstWaitBeforeStartReturns)
{
    Recorder* host = MakeRecorder("h");
    std::vector<std::string> log;
    host->StartCoroutine(Waiter(&log, nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    engine.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "after next frame"}));
}

TEST_F(EngineTest, RoutineWaitTiming)
{
    struct Case
    {
        const char* name;
        float timeScale;
        bool real;
        double seconds;
        int32_t expectedFrame;  // frame on which the routine resumes; 0 = not within 90 frames
    };
    // At 30 steps a second, a scaled second takes 30 frames at scale 1 and 60 at scale 0.5, and at
    // scale 0 it never comes. The step 1 / 30.0f is rounded slightly upwards, so 30 of them do
    // reach 1.0.
    const Case cases[] = {
        {"scaled 1 s at 30 fps resumes after 1 s of scaled time", 1.0f, false, 1.0, 30},
        {"scaled wait stands still at time scale 0", 0.0f, false, 1.0, 0},
        {"scaled wait runs at half speed at time scale 0.5", 0.5f, false, 1.0, 60},
        {"real wait ignores time scale 0", 0.0f, true, 1.0, 30},
        {"zero wait still takes a frame", 1.0f, false, 0.0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new engine for each case, since the expected frames are counted from that engine's
        // first step.
        Engine local;
        Entity* e = Entity::Create("host");
        auto* host = e->AddComponent<Recorder>();
        Time::SetTimeScale(c.timeScale);
        int32_t resumed = 0;
        host->StartCoroutine(c.real ? WaitReal(&resumed, c.seconds) : WaitScaled(&resumed, c.seconds));
        // Stops at the first resumption or after 90 frames. The bound is what lets the case with
        // time scale 0 finish, with resumed still at 0.
        for (int32_t i = 0; i < 90 && resumed == 0; ++i)
            local.Step(1 / 30.0f);
        EXPECT_EQ(resumed, c.expectedFrame);
    }
    g_log.clear();
}

TEST_F(EngineTest, EndOfFrameWaitsRunAfterLateSteps)
{
    Recorder* host = MakeRecorder("h");
    // Uses up the first frame, so that Start is out of the way and the log below shows an ordinary
    // frame.
    engine.Step(0.1f);
    g_log.clear();
    host->StartCoroutine(WaitEnd(&g_log));
    engine.Step(0.1f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"h.Update", "h.LateUpdate", "end of frame"}));
}

// The child starts within the parent's first run, with no frame in between. When it ends, the
// parent goes on in the same step.
TEST_F(EngineTest, NestedRoutineRunsToItsEnd)
{
    Recorder* host = MakeRecorder("h");
    std::vector<std::string> log;
    host->StartCoroutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin"}));
    engine.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

TEST_F(EngineTest, ExceptionEndsOnlyThatRoutine)
{
    Recorder* host = MakeRecorder("h");
    std::vector<std::string> log;
    int32_t ticks = 0;
    host->StartCoroutine(Thrower(&log));
    host->StartCoroutine(Forever(&ticks));
    engine.Step(0.1f);
    engine.Step(0.1f);
    // One tick at the start and one in each of the two steps. The throw in the first step must not
    // keep the second routine from running.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(engine.runningRoutineCount(), 1u);
}

// Routines depend on the entity being active, not on the component being enabled.
TEST_F(EngineTest, DeactivatingOrDestroyingTheHostStopsRoutinesDisablingDoesNot)
{
    Recorder* host = MakeRecorder("h");
    int32_t ticks = 0;
    host->StartCoroutine(Forever(&ticks));
    host->SetEnabled(false);
    engine.Step(0.1f);
    EXPECT_EQ(ticks, 2) << "disabling the component keeps its routines";
    host->entity()->SetActive(false);
    engine.Step(0.1f);
    EXPECT_EQ(ticks, 2) << "deactivating the entity stops them";

    Recorder* other = MakeRecorder("o");
    int32_t otherTicks = 0;
    other->StartCoroutine(Forever(&otherTicks));
    Destroy(other->entity());
    engine.Step(0.1f);
    engine.Step(0.1f);
    // Destroy takes effect at the end of the frame, so the routine may still run once in the first
    // step: one tick at the start and at most one more.
    EXPECT_LE(otherTicks, 2);
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

// The operation completes during the second step, and the waiting routine goes on in that same
// step, not a frame later.
TEST_F(EngineTest, AwaitedOperationResumesWhenDone)
{
    Recorder* host = MakeRecorder("h");
    auto op = std::make_shared<AsyncOperation>();
    bool resumed = false;
    host->StartCoroutine(AwaitOperation(op, &resumed));
    engine.ScheduleAfterFrames(2, [op] { op->Complete(); });
    engine.Step(0.1f);
    EXPECT_FALSE(resumed);
    engine.Step(0.1f);
    EXPECT_TRUE(resumed);
}

TEST_F(EngineTest, DestroyedEntityRefsReadAsNullAfterTheFrame)
{
    Recorder* r = MakeRecorder("d");
    Ref<Entity> entityRef(r->entity());
    Ref<Recorder> componentRef(r);
    Destroy(r->entity());
    ASSERT_TRUE(entityRef) << "a deferred destroy keeps the object usable until the end of the frame";
    EXPECT_EQ(componentRef->label, "d");
    engine.Step(0.1f);
    EXPECT_FALSE(entityRef);
    EXPECT_FALSE(componentRef);
    // OnDestroy must be the last entry, after any other steps the recorder still took in its final
    // frame.
    EXPECT_EQ(g_log.back(), "d.OnDestroy");
}

// Null arguments are accepted and do nothing, and an unknown type name gives null instead of an
// exception.
TEST_F(EngineTest, DestroyImmediateAndBadInput)
{
    Recorder* r = MakeRecorder("x");
    Ref<Recorder> ref(r);
    DestroyImmediate(r);
    EXPECT_FALSE(ref);
    Destroy(nullptr);
    DestroyImmediate(nullptr);
    EXPECT_EQ(Instantiate(nullptr), nullptr);
    Entity* e = Entity::Create("keep");
    Destroy(e->transform());  // refused: the entity stays whole
    engine.Step(0.1f);
    EXPECT_NE(e->transform(), nullptr);
    EXPECT_EQ(e->AddComponent("No.Such.Type"), nullptr);
}

// References between members of the copied tree must point at the copy's own members; a plain copy
// of the values would leave each copy pointing into the template.
TEST_F(EngineTest, InstantiateRemapsReferencesIntoTheCopy)
{
    Entity* root = Entity::CreateTemplate("root");
    Entity* child = Entity::CreateTemplate("child");
    child->transform()->SetParent(root->transform(), false);
    auto* r = root->AddComponent<Recorder>();
    auto* childRecorder = child->AddComponent<Recorder>();
    r->target = child;
    r->targetComponent = childRecorder;
    r->number = 7;
    // Lives in the scene and not under root, so there is no counterpart in the copy for the
    // reference to move to.
    Entity* outside = Entity::Create("outside");
    childRecorder->target = outside;
    EXPECT_TRUE(g_log.empty()) << "template components run no steps";

    Entity* a = Instantiate(root);
    // The second copy shows that remapping is done for each copy and that the two don't share a
    // child.
    Entity* b = Instantiate(root);
    ASSERT_NE(a, nullptr);
    auto* copy = a->GetComponent<Recorder>();
    ASSERT_NE(copy, nullptr);
    Transform* copiedChild = a->transform()->Find("child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(copy->target.get(), copiedChild->entity());
    EXPECT_EQ(copy->targetComponent.get(), copiedChild->entity()->GetComponent<Recorder>());
    EXPECT_EQ(copiedChild->entity()->GetComponent<Recorder>()->target.get(), outside) << "references outside the tree stay";
    EXPECT_EQ(copy->number, 7);
    EXPECT_NE(b->GetComponent<Recorder>()->target.get(), copy->target.get()) << "two copies are independent";
    EXPECT_EQ(r->target.get(), child) << "the template is untouched";
    EXPECT_EQ(a->scene(), engine.activeScene());
}

TEST_F(EngineTest, HierarchyFindAndComponentSearchOrder)
{
    Entity* root = Entity::Create("root");
    Entity* a = Entity::Create("a");
    Entity* b = Entity::Create("b");
    Entity* deep = Entity::Create("deep");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    deep->transform()->SetParent(a->transform());
    EXPECT_EQ(root->transform()->Find("a/deep"), deep->transform());
    EXPECT_EQ(root->transform()->Find("b/deep"), nullptr);
    EXPECT_EQ(root->transform()->GetChild(1), b->transform());
    // An index past the last child gives null.
    EXPECT_EQ(root->transform()->GetChild(5), nullptr);

    auto* rb = b->AddComponent<Recorder>();
    auto* rdeep = deep->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rdeep) << "depth first: a's subtree before b";
    // With a inactive, its subtree is passed over and the search reaches b; passing true brings
    // the inactive subtree back in.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rdeep);
    // The search upwards begins with the entity itself, so deep finds its own component.
    EXPECT_EQ(deep->GetComponentInParent<Recorder>(), rdeep);
    // Looks at the one entity only: root has no recorder, though its descendants do.
    EXPECT_EQ(root->GetComponent("Recorder"), nullptr);
    EXPECT_EQ(b->GetComponent("Tests.Recorder"), rb);
    EXPECT_EQ(b->GetComponent("Recorder"), rb);
}

TEST_F(EngineTest, MovingEntitiesBetweenScenes)
{
    Scene* other = engine.CreateScene("Other");
    Entity* root = Entity::Create("root");
    Entity* child = Entity::Create("child");
    child->transform()->SetParent(root->transform());
    // Only a root can change scenes, as a child belongs to the scene of its parent. Moving the
    // root takes the child along.
    EXPECT_THROW(engine.MoveEntityToScene(child, other), std::invalid_argument);
    engine.MoveEntityToScene(root, other);
    EXPECT_EQ(child->scene(), other);
    EXPECT_EQ(other->GetRootGameObjects(), std::vector<Entity*>{root});
    Ref<Entity> ref(child);
    // Unloading destroys the scene's entities at once, without a step, so the reference is already
    // null. The entry scene refuses to be unloaded.
    EXPECT_TRUE(engine.UnloadSceneImmediate(other));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(engine.UnloadSceneImmediate(engine.entryScene()));
}

TEST_F(EngineTest, WorldPlacementFollowsTheParent)
{
    Entity* parent = Entity::Create("p");
    Entity* child = Entity::Create("c");
    parent->transform()->SetPosition(Vector3(1, 2, 3));
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition(Vector3(0, 0, 1));
    // Turning 90 degrees about Y takes the local offset (0, 0, 1) to (1, 0, 0); added to the
    // parent's (1, 2, 3) this gives (2, 2, 3). The comparison is approximate because of rounding
    // in the rotation.
    EXPECT_TRUE(Vector3::Approximately(child->transform()->position(), Vector3(2, 2, 3)));
    // With true the world position is kept and the local one recomputed, whereas false above keeps
    // the local values.
    child->transform()->SetParent(nullptr, true);
    EXPECT_TRUE(Vector3::Approximately(child->transform()->position(), Vector3(2, 2, 3)));
    EXPECT_EQ(engine.activeScene()->rootCount(), 2);
}

// An entity is active in the hierarchy when its own flag and those of all its parents are set. The
// chain becomes c under b under a, with a switched off before b is attached.
TEST_F(EngineTest, ActiveInHierarchyFollowsOwnFlagsAndParents)
{
    Entity* a = Entity::Create("a");
    Entity* b = Entity::Create("b");
    Entity* c = Entity::Create("c");
    c->transform()->SetParent(b->transform());
    a->SetActive(false);
    EXPECT_TRUE(c->activeInHierarchy());
    b->transform()->SetParent(a->transform());
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy()) << "a grandchild follows a reparenting above it";
    c->SetActive(false);
    a->SetActive(true);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy()) << "its own flag still holds it";
    // The copy carries each entity's own flag: b is on and c is off, just as in the original.
    Entity* copy = Instantiate(a);
    EXPECT_TRUE(copy->transform()->Find("b")->entity()->activeInHierarchy());
    EXPECT_FALSE(copy->transform()->Find("b/c")->entity()->activeInHierarchy());
    // Detached first, so that switching a off afterwards no longer reaches b.
    b->transform()->SetParent(nullptr);
    a->SetActive(false);
    EXPECT_TRUE(b->activeInHierarchy());
}
