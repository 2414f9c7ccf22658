/*
 * Tests how actor behaviours choose, run and replace their entries, and how the behaviour manager
 * steps them. The fixture builds a walker with an animation component, hangs behaviours below it
 * and fills them with entries, after which a test calls Enable to initialise and start them. Time
 * then comes in by one of two routes: Tick drives a behaviour directly, as a timeline would, while
 * engine.Step lets the manager advance those that update on start. Expected failures are checked
 * through the captured error output.
 */
#include "actors/ActorBehaviorComponent.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "actors/ActorBehaviorAnimEntry.h"
#include "actors/ActorBehaviorManager.h"
#include "actors/ActorBehaviorPathEntry.h"
#include "actors/BehaviorPath.h"
#include "engine/anim/AnimFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CaptureOutput.h"

using QuorvEngine::Entity;
using QuorvEngine::Vector3;

namespace {

using Range = ActorBehaviorComponent::RangePair;

// Finishes on every step it is given.
class FinishingEntry : public ActorBehaviorAnimEntry
{
public:
    // The base update runs first, so the entry takes its normal step before it reports completion
    // with no time left over.
    void UpdateEntry(float dt) override
    {
        ActorBehaviorAnimEntry::UpdateEntry(dt);
        EntryComplete(0.0f);
    }
};

class ActorBehaviorTest : public AnimFixture
{
protected:
    void SetUp() override
    {
        AnimFixture::SetUp();
        m_walker = Rig("Walker");
        auto* animation = m_walker->AddComponent<QuorvEngine::Animation>();
        // Keeps the component from starting a clip of its own, so that what plays comes from the
        // behaviour under test.
        animation->playAutomatically = false;
    }

    // The behaviour goes below the character it drives, the walker unless another is given,
    // because initialisation fails without a parent.
    ActorBehaviorComponent* Behavior(const char* name, Entity* driven = nullptr)
    {
        Entity* root = Entity::Create(name);
        root->transform()->SetParent((driven != nullptr ? driven : m_walker)->transform(), false);
        auto* behavior = root->AddComponent<ActorBehaviorComponent>();
        // Left disabled so that a test can set fields and add entries before it calls Enable.
        behavior->SetEnabled(false);
        return behavior;
    }

    // Appends an entry in call order; Enable sorts them later. A clip length of 0 leaves the clip
    // unset, which is how a test makes an entry that fails to initialise.
    template <class T = ActorBehaviorAnimEntry>
    T* Entry(ActorBehaviorComponent* behavior, int32_t weight, float clipLength = 3.0f)
    {
        Entity* node = Entity::Create("Entry");
        node->transform()->SetParent(behavior->transform(), false);
        T* entry = node->template AddComponent<T>();
        entry->m_originalWeight = weight;
        if (clipLength > 0)
            entry->m_animClip = Line("Fidget", "B", {0, 0, 0}, {1, 0, 0}, clipLength);
        behavior->m_behaviorEntries.emplace_back(entry);
        return entry;
    }

    // One frame in which the behaviour's timeline moves it on by dt.
    void Tick(ActorBehaviorComponent* behavior, float dt)
    {
        behavior->UpdateTime(dt);
        // The engine step has zero length: it runs a frame without adding time to the dt already
        // given.
        engine.Step(0.0f);
    }

    // Counts how many values each entry wins when every value from 0 up to, but not including, the
    // last range's top is tried once. The weights must not be empty, since the last range is read.
    static std::vector<int32_t> Tally(std::span<const int32_t> weights)
    {
        std::vector<Range> ranges;
        ActorBehaviorComponent::MakeRanges(weights, ranges);
        std::vector<int32_t> wins(weights.size(), 0);
        for (int32_t value = 0; value < ranges.back().max; ++value)
            ++wins[ActorBehaviorComponent::PickEntry(ranges, value)];
        return wins;
    }

    Entity* m_walker = nullptr;
    BrimorTest::CaptureOutput m_output;
};

}  // namespace

TEST_F(ActorBehaviorTest, WeightedChoiceCountsEveryValueOfTheRangesButTheLastTop)
{
    // The ranges are 0 to 5 and 6 to 11, both ends included. Leaving out 11 gives the first entry
    // six values and the second five.
    EXPECT_EQ(Tally(std::array<int32_t, 2>{5, 5}), (std::vector<int32_t>{6, 5}));
    // A decayed entry of weight 0 is never chosen; its one value falls to the first entry.
    EXPECT_EQ(Tally(std::array<int32_t, 3>{10, 0, 6}), (std::vector<int32_t>{12, 0, 6}));
    std::vector<Range> ranges;
    ActorBehaviorComponent::MakeRanges(std::array<int32_t, 3>{10, 0, 6}, ranges);
    // The first range ends at 10 and the last begins at 12, so 11 is the single value belonging to
    // the entry of weight 0.
    EXPECT_EQ(ActorBehaviorComponent::PickEntry(ranges, 11), 0);
    EXPECT_EQ(ranges.back().min, 12);
    EXPECT_EQ(ranges.back().max, 18);
}

TEST_F(ActorBehaviorTest, EntriesAreSortedByWeightAndDecayEmptiesThenResetsTheUses)
{
    ActorBehaviorComponent* behavior = Behavior("Idle");
    behavior->m_weightDecay = 5;
    // The light entry is added first on purpose, so finding the heavy one at the front proves that
    // sorting took place.
    ActorBehaviorAnimEntry* light = Entry(behavior, 2);
    ActorBehaviorAnimEntry* heavy = Entry(behavior, 250);
    ASSERT_NE(behavior->Enable(false), nullptr) << m_output.Dump();
    EXPECT_EQ(heavy->m_originalWeight, 100) << "clamped";
    EXPECT_EQ(behavior->m_behaviorEntries[0].get(), heavy);
    // The name is built from the driven character, not from the entry's own node, which was
    // created as "Entry".
    EXPECT_EQ(light->GetName(), "AnimBeh_Walker");
    EXPECT_TRUE(behavior->enabled());
    ASSERT_NE(ActorBehaviorManager::s_instance, nullptr);
    EXPECT_EQ(ActorBehaviorManager::s_instance->entity()->name(), "BehaviorManager");
    EXPECT_EQ(ActorBehaviorManager::s_instance->m_ActiveBehaviors.size(), 1u);

    ActorBehaviorComponent* once = Behavior("Once");
    once->m_weightDecay = 5;
    ActorBehaviorAnimEntry* only = Entry(once, 5);
    once->Enable(false);
    // Enable already chooses an entry, and that counts as its first use. One use at a decay of 5
    // brings the weight from 5 down to 0.
    EXPECT_EQ(only->m_numUses, 1);
    EXPECT_EQ(only->GetCurrentWeight(), 0);
    // With no weight left to draw from, the uses are cleared and the entry is chosen again, so the
    // count is 1 where carrying on would give 2.
    once->ChooseBehaviorEntry(false, 0.0f);
    EXPECT_EQ(only->m_numUses, 1) << "every weight spent: the uses start again";
    EXPECT_EQ(once->CurrentEntry(), only);
}

TEST_F(ActorBehaviorTest, BadEntriesLeaveTheBehaviourStoppedAndARetryAddsTheDecayAgain)
{
    ActorBehaviorComponent* empty = Behavior("Empty");
    EXPECT_EQ(empty->Enable(false), nullptr);
    EXPECT_TRUE(m_output.HasError("InitBehaviorEntries(), no behavior entries, behavior not initialized."));

    ActorBehaviorComponent* behavior = Behavior("Retry");
    behavior->m_weightDecay = 2;
    ActorBehaviorAnimEntry* good = Entry(behavior, 5);
    // One entry without a clip is enough to make the whole behaviour fail, even though the other
    // is usable.
    ActorBehaviorAnimEntry* clipless = Entry(behavior, 5, 0.0f);
    EXPECT_EQ(behavior->Enable(false), nullptr);
    EXPECT_TRUE(m_output.HasError("ActorBehaviorAnimEntry.Init(), the animation clip of AnimBeh_Walker is missing"))
        << m_output.Dump();
    EXPECT_FALSE(behavior->enabled());
    // A failed Enable need not have created the manager, so both a missing manager and an empty
    // list are accepted.
    EXPECT_TRUE(ActorBehaviorManager::s_instance == nullptr || ActorBehaviorManager::s_instance->m_ActiveBehaviors.empty());

    clipless->m_animClip = Line("Fidget", "B", {0, 0, 0}, {1, 0, 0}, 3.0f);
    EXPECT_NE(behavior->Enable(false), nullptr);
    // The usable entry took the decay of 2 on both attempts, giving 4. The repaired one took it
    // only on the second, so it has 2.
    EXPECT_EQ(good->m_weightDecay, 4) << "kept as authored: the retry adds the decay again";
    EXPECT_EQ(clipless->m_weightDecay, 2);

    // Created without the fixture's helper, so the component's entity has no parent to drive.
    ActorBehaviorComponent* orphan = Entity::Create("Orphan")->AddComponent<ActorBehaviorComponent>();
    Entry(orphan, 5);
    EXPECT_EQ(orphan->Enable(false), nullptr);
    EXPECT_TRUE(m_output.HasError("InitBehaviorEntries(), no parent found for behavior component, behavior not initialized."));

    ActorBehaviorComponent* pathless = Behavior("Pathless");
    Entry<ActorBehaviorPathEntry>(pathless, 5);
    EXPECT_EQ(pathless->Enable(false), nullptr);
    EXPECT_TRUE(m_output.HasError("ActorBehaviorPathEntry.Init(), no valid BehaviorPath was found."));
}

TEST_F(ActorBehaviorTest, NearlyFinishedEntryStartsTheNextOneEarlyOnLayerOne)
{
    ActorBehaviorComponent* behavior = Behavior("Fidget");
    ActorBehaviorAnimEntry* entry = Entry(behavior, 5, 3.0f);
    // With a clip of 3 s the next entry is due once the timer is past 2.5 s.
    entry->m_nearlyFinishedOffset = 0.5f;
    ASSERT_NE(behavior->Enable(false), nullptr);
    EXPECT_EQ(entry->m_duration, 3.0f);
    QuorvEngine::AnimationState* state = entry->m_animState.get();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->layer, 1);
    EXPECT_EQ(state->wrapMode, QuorvEngine::WrapMode::Loop);
    // The entry holds a second animation state for crossfading, and right after the start that is
    // the active one.
    ASSERT_NE(entry->m_crossfadeAnimState.get(), nullptr);
    EXPECT_EQ(entry->GetActiveAnimState(), entry->m_crossfadeAnimState.get());

    // Steps of 0.25 are exact in binary, so ten of them land on 2.5 itself. This checks that the
    // limit must be passed and not merely reached.
    for (int i = 0; i < 10; ++i)
        Tick(behavior, 0.25f);
    EXPECT_EQ(entry->m_numUses, 1) << "at 2.5 s, not yet past the offset";
    Tick(behavior, 0.25f);
    // The behaviour has a single entry, so it follows itself and the change shows as a second use.
    // Its timer restarts at 0 and does not keep the 0.25 s by which the limit was passed.
    EXPECT_EQ(entry->m_numUses, 2) << "the next entry starts 0.5 s before the end";
    EXPECT_EQ(entry->timer(), 0.0f);

    // Run back before the start: the behaviour stops.
    Tick(behavior, -1.0f);
    EXPECT_FALSE(behavior->enabled());
    EXPECT_FALSE(behavior->HasActiveBehaviorEntry());
    EXPECT_TRUE(ActorBehaviorManager::s_instance->m_ActiveBehaviors.empty());
}

TEST_F(ActorBehaviorTest, OncePathHandsItsOvershootOnAndTheFirstExternalCallbackStays)
{
    auto* path = Entity::Create("LaneNode")->AddComponent<BehaviorPath>();
    path->m_pathName = "Lane";
    // The points lie evenly on a straight line of length 1, so the position along x can be
    // compared directly with the path percentage.
    path->m_points = {Vector3(0, 0, 0), Vector3(1.0f / 3, 0, 0), Vector3(2.0f / 3, 0, 0), Vector3(1, 0, 0)};
    ActorBehaviorComponent* behavior = Behavior("Stroll");
    auto* walk = Entry<ActorBehaviorPathEntry>(behavior, 5, 30.0f);
    walk->m_behaviorPath = path;
    walk->m_percentPerSecond = 0.5f;
    walk->m_wrapMode = ActorBehaviorPathEntry::PathWrapMode::Once;

    std::vector<float> firstCalls;
    int secondCalls = 0;
    behavior->SetExternalCallback([&](ActorBehaviorEntry*, float extra) { firstCalls.push_back(extra); });
    // A callback is already set, so this one must be ignored; secondCalls stays at 0 to show it.
    behavior->SetExternalCallback([&](ActorBehaviorEntry*, float) { ++secondCalls; });
    ASSERT_NE(behavior->Enable(false), nullptr) << m_output.Dump();
    EXPECT_EQ(walk->GetName(), "PathBeh_Lane");
    // The clip lasts 30 s, yet the entry's duration is not taken from it: the run ends with the
    // path.
    EXPECT_EQ(walk->m_duration, -1.0f);

    // Six steps of 0.3 s at 0.5 per second reach 0.9, just short of the end. The seventh would
    // make 1.05 and so finishes the path.
    for (int i = 0; i < 6; ++i)
        Tick(behavior, 0.3f);
    EXPECT_NEAR(walk->m_currPercent, 0.9f, 1e-3f);
    EXPECT_NEAR(m_walker->transform()->position().x, 0.9f, 1e-3f);
    EXPECT_TRUE(firstCalls.empty());
    Tick(behavior, 0.3f);
    ASSERT_EQ(firstCalls.size(), 1u);
    // The callback receives the same figure that the next run starts from, checked below.
    EXPECT_NEAR(firstCalls[0], 0.125f, 1e-3f);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_NEAR(walk->m_currPercent, 0.125f, 1e-3f) << "the next run starts where the overshoot left it";
    EXPECT_EQ(walk->m_numUses, 2);

    // Null is the one value that gets past an existing callback: it clears the slot.
    behavior->SetExternalCallback(nullptr);
    EXPECT_FALSE(behavior->EntryFinishedExternalCallback);
}

TEST_F(ActorBehaviorTest, ManagerAdvancesOnlyBehavioursThatUpdateOnStart)
{
    ActorBehaviorComponent* self = Behavior("Self");
    self->m_updateOnStart = true;
    ActorBehaviorAnimEntry* selfEntry = Entry(self, 5);
    // This behaviour is enabled as well but keeps the default for updating on start, and nothing
    // calls UpdateTime on it. Its timer must therefore stay at 0 while the other gains two steps
    // of 0.25 s.
    ActorBehaviorComponent* timed = Behavior("Timed");
    ActorBehaviorAnimEntry* timedEntry = Entry(timed, 5);
    ASSERT_NE(self->Enable(false), nullptr);
    ASSERT_NE(timed->Enable(false), nullptr);
    engine.Step(0.25f);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(selfEntry->timer(), 0.5f);
    EXPECT_FLOAT_EQ(timedEntry->timer(), 0.0f);
}

TEST_F(ActorBehaviorTest, ABehaviourStoppingItselfMidWalkLeavesTheOthersSteppedOnce)
{
    ActorBehaviorComponent* quitter = Behavior("Quitter");
    quitter->m_updateOnStart = true;
    Entry<FinishingEntry>(quitter, 5);
    // The callback fires from within the manager's own step, so Disable changes the list of active
    // behaviours while it is being walked.
    quitter->SetExternalCallback([quitter](ActorBehaviorEntry*, float) { quitter->Disable(); });
    // On another character: the animation entries of one character share one state.
    Entity* other = Rig("Other");
    other->AddComponent<QuorvEngine::Animation>()->playAutomatically = false;
    ActorBehaviorComponent* stayer = Behavior("Stayer", other);
    stayer->m_updateOnStart = true;
    ActorBehaviorAnimEntry* stayerEntry = Entry(stayer, 5);
    // The quitter is enabled first so that it comes before the stayer, whose turn is then the one
    // at risk when the quitter drops out.
    ASSERT_NE(quitter->Enable(false), nullptr);
    ASSERT_NE(stayer->Enable(false), nullptr);

    engine.Step(0.25f);
    EXPECT_FALSE(quitter->enabled());
    // A timer of 0 would mean the stayer was passed over in that frame, and 0.5 that it was
    // stepped twice.
    EXPECT_FLOAT_EQ(stayerEntry->timer(), 0.25f);
    ASSERT_EQ(ActorBehaviorManager::s_instance->m_ActiveBehaviors.size(), 1u);
    EXPECT_EQ(ActorBehaviorManager::s_instance->m_ActiveBehaviors[0].get(), stayer);
}

TEST_F(ActorBehaviorTest, WarmPathWalkingAllocatesNothing)
{
    auto* path = Entity::Create("LoopNode")->AddComponent<BehaviorPath>();
    path->m_pathName = "Loop";
    path->m_points = {Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(1, 0, 0)};
    ActorBehaviorComponent* behavior = Behavior("Circle");
    behavior->m_updateOnStart = true;
    auto* walk = Entry<ActorBehaviorPathEntry>(behavior, 5, 2.0f);
    walk->m_behaviorPath = path;
    ASSERT_NE(behavior->Enable(false), nullptr);
    // These frames let buffers and first-use setup settle before counting begins, as only the
    // steady state has to be free of allocations.
    for (int i = 0; i < 5; ++i)
        engine.Step(0.1f);
    BrimorTest::AllocationCounter counter;
    for (int i = 0; i < 3; ++i)
        engine.Step(0.1f);
    EXPECT_EQ(counter.count(), 0);
    // Shows that the walk really moved; a count of zero from a standing walker would prove
    // nothing.
    EXPECT_GT(walk->m_currPercent, 0.0f);
}

TEST_F(ActorBehaviorTest, CurrentAnimStateInfoSamplesTheActiveStateAloneAndGivesTheOthersBack)
{
    auto* animation = m_walker->GetComponent<QuorvEngine::Animation>();
    // This clip holds the bone at z = 5 with full weight, so any share it had in the sample would
    // show up in z.
    animation->AddClip(Line("Stand", "B", {0, 0, 5}, {0, 0, 5}), "Stand");
    QuorvEngine::AnimationState* stand = animation->GetState("Stand");
    stand->enabled = true;
    stand->weight = 1.0f;

    ActorBehaviorComponent* behavior = Behavior("Fidget");
    ActorBehaviorAnimEntry* entry = Entry(behavior, 5, 3.0f);
    ASSERT_NE(behavior->Enable(false), nullptr);
    QuorvEngine::AnimationState* active = entry->GetActiveAnimState();
    ASSERT_NE(active, nullptr);
    // Half of the 3 s clip, in which the bone moves from x = 0 to x = 1, so the sample should give
    // 0.5.
    active->time = 1.5f;

    // Starts from values that neither clip produces, so an output left unwritten would be noticed.
    Vector3 bone(7, 7, 7);
    std::vector<QuorvEngine::Ref<QuorvEngine::Transform>> transforms;
    // The query says "b" while the clips animate "B", and the bone must still be found. The result
    // tells whether a manual blend is active, not whether the bone exists.
    EXPECT_FALSE(entry->GetCurrentAnimStateInfo("b", bone, transforms)) << "no manual blend";
    EXPECT_FLOAT_EQ(bone.x, 0.5f) << "the fidget alone, half way";
    EXPECT_FLOAT_EQ(bone.z, 0.0f) << "the standing pose takes no part";
    // The other state has to be taken out for the sample, so its enabled flag and weight are
    // checked to be back as they were.
    EXPECT_TRUE(stand->enabled);
    EXPECT_FLOAT_EQ(stand->weight, 1.0f);
    EXPECT_FALSE(transforms.empty());

    EXPECT_FALSE(entry->GetCurrentAnimStateInfo("NoSuchBone", bone, transforms));
    // An unknown bone resets the output to zero, so the 0.5 from the earlier query does not
    // linger.
    EXPECT_EQ(bone, Vector3(0, 0, 0));
}
