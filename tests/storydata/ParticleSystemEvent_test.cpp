/*
 * Puts a particle event on a torch and checks the live copy it makes of a particle template: when
 * the copy plays, pauses and stops, where it stands and when it is removed. Setting the model
 * creates the copy at once. After that, ticks drive both playback and placement, so a test changes
 * a field, sends a tick and then looks. Frames are run in between to let particles appear and
 * destroyed copies go away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "storydata/ParticleSystemEvent.h"
#include "storydata/ParticleSystemModel.h"
#include "storydata/SceneObject.h"
#include "support/ExpectNear.h"
#include "tests/storydata/SoundFixture.h"

namespace {

using QuorvEngine::Entity;
using QuorvEngine::ParticleSystem;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

using BrimorTest::ExpectNear;

// Compares the angle between the two and not their components, because a quaternion and its
// negation describe the same rotation.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected)
{
    EXPECT_NEAR(Quaternion::Angle(actual, expected), 0.0f, 1e-2f);
}

// A torch whose instance holds an arm and a hand, and a particle event on it over 1..5 whose model is a
// spark template with an ember system below it.
class ParticleSystemEventTest : public SoundFixture
{
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        Entity* sparks = Entity::CreateTemplate("Sparks");
        // Off, so that any playing seen later was started by the event and not by the copy waking
        // up.
        sparks->AddComponent<ParticleSystem>()->playOnAwake = false;
        Entity* embers = Entity::CreateTemplate("Embers");
        embers->transform()->SetParent(sparks->transform(), false);
        embers->AddComponent<ParticleSystem>()->playOnAwake = false;
        m_model.m_prefabAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
        m_model.m_prefabAsset->m_asset = sparks;

        Entity* torch = Entity::Create("Torch");
        Entity* arm = Entity::Create("Arm");
        arm->transform()->SetParent(torch->transform(), false);
        arm->transform()->SetLocalPosition(Vector3(0, 1, 0));
        m_hand = Entity::Create("Hand");
        m_hand->transform()->SetParent(arm->transform(), false);
        m_hand->transform()->SetLocalPosition(Vector3(0.5f, 0, 0));
        // The hand is turned so that an attachment offset applied without the bone's rotation
        // would end up in the wrong place.
        m_hand->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));
        m_torch.SetInstance(torch);
        m_torch.SetLocalPosition(Vector3(3, 0, 0));
        m_torch.SetLocalRotation(Quaternion::Euler(0, 90, 0));
        m_torch.SetLocalScale(Vector3(2, 2, 2));

        m_event.SetOwner(&m_torch);
        m_event.startTime = 1.0f;
        m_event.duration = 4.0f;
        m_event.SetEmitEnabled(true);
        // Comes last because setting the model builds the copy straight away, and by then the
        // owner, the span and the emission switch are in place.
        m_event.SetParticlesModel(&m_model);
    }

    ParticleSystem* System() const { return m_event.particleSystem(); }

    PlotloomData::ParticleSystemModel m_model;
    DataEditor::SceneObject m_torch;
    Entity* m_hand = nullptr;
    PlotloomData::ParticleSystemEvent m_event;
};

TEST_F(ParticleSystemEventTest, ThePausedTimelinePausesTheEffectAndPlayingResumesIt)
{
    ASSERT_NE(m_event.instance(), nullptr);
    EXPECT_EQ(m_event.instance()->scene(), m_engine->entryScene()) << "the copy lives in the entry scene";
    ASSERT_NE(System(), nullptr);
    EXPECT_TRUE(System()->isStopped());

    m_event.TimeChanged(Tick(0.9f, 1.0f));
    EXPECT_TRUE(m_event.activeInTimeline());
    EXPECT_TRUE(System()->isPlaying());
    Frames(6);
    const float played = System()->time();
    const int32_t particles = System()->particleCount();
    ASSERT_GT(particles, 0);

    m_event.TimeChanged(Tick(1.2f, 1.2f, TimelineGamePlayState::Pause));
    EXPECT_TRUE(System()->isPaused());
    Frames(3);
    EXPECT_EQ(System()->particleCount(), particles);
    m_event.TimeChanged(Tick(1.2f, 1.3f));
    EXPECT_TRUE(System()->isPlaying());
    EXPECT_GE(System()->time(), played) << "resumed, not restarted";
    EXPECT_EQ(System()->particleCount(), particles);
}

TEST_F(ParticleSystemEventTest, LeavingTheSpanLetsParticlesDieOutUnlessTheyAreKilledOrTheSceneRestarts)
{
    struct Case
    {
        bool kill;
        bool restarting;
        bool stillShown;
    };
    // Each round crosses the start at 1 and then the end at 1 + 4 = 5. The copy stays active to
    // let its particles finish only when neither flag is set; either one hides it at once. All
    // rounds share one copy, so each start also has to undo the previous ending.
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}})
    {
        SCOPED_TRACE(testing::Message() << "kill " << c.kill << " restarting " << c.restarting);
        m_event.killParticlesAtEnd = c.kill;
        m_master->m_restartingToSceneInPoint = c.restarting;
        m_event.TimeChanged(Tick(0.9f, 1.0f));
        Frames(6);
        ASSERT_GT(System()->particleCount(), 0);
        m_event.TimeChanged(Tick(4.9f, 5.1f));
        EXPECT_FALSE(m_event.activeInTimeline());
        EXPECT_TRUE(System()->isStopped());
        EXPECT_EQ(System()->entity()->activeSelf(), c.stillShown);
        if (c.stillShown)
        {
            EXPECT_GT(System()->particleCount(), 0) << "live particles finish";
        }
    }
    // Crossing the start again clears what was left.
    m_event.TimeChanged(Tick(0.9f, 1.0f));
    // The last round left the copy inactive, so this start has to show it again as well as empty
    // it.
    EXPECT_TRUE(System()->entity()->activeSelf());
    EXPECT_EQ(System()->particleCount(), 0);
}

TEST_F(ParticleSystemEventTest, TheEmissionSwitchReachesEverySystemOfTheCopy)
{
    ASSERT_EQ(System()->entity()->transform()->childCount(), 1);
    ParticleSystem* embers = System()->entity()->transform()->GetChild(0)->entity()->GetComponent<ParticleSystem>();
    ASSERT_NE(embers, nullptr);
    EXPECT_TRUE(System()->emissionEnabled);
    // Keyed values go through the property.
    ASSERT_TRUE(QuorvEngine::SetMember(m_event, "emitEnabled", QuorvEngine::Value(false)));
    EXPECT_FALSE(System()->emissionEnabled);
    EXPECT_FALSE(embers->emissionEnabled);
    m_event.SetEmitEnabled(true);
    EXPECT_TRUE(embers->emissionEnabled);

    m_event.SetEmitWhenPaused(true);
    // The setter has no effect: the property still reads false, both directly and through
    // reflection.
    EXPECT_FALSE(m_event.emitWhenPaused());
    EXPECT_FALSE(QuorvEngine::GetMember(m_event, "emitWhenPaused").AsBool());
}

TEST_F(ParticleSystemEventTest, TheCopyFollowsItsBoneOrItsOwner)
{
    m_event.localRotation = Quaternion::Euler(10, 0, 0);
    m_event.m_attachmentOffset = Vector3(0, 0, 1);
    m_event.SetAttachmentPoint("Hand");
    m_event.TimeChanged(Tick(0.9f, 1.0f));
    ASSERT_EQ(m_event.attachmentPointTransform(), m_hand->transform());
    const QuorvEngine::Transform* placed = m_event.instance()->transform();
    const QuorvEngine::Transform* hand = m_hand->transform();
    // The offset is turned by the hand's world rotation but not scaled by the torch's factor of 2,
    // so it keeps its length of 1.
    ExpectNear(placed->localPosition(), hand->position() + hand->rotation() * Vector3(0, 0, 1));
    // The rotation combines the owner's 90 degrees about y with the event's own 10 about x. The
    // hand's 45 about z plays no part, although the position comes from the hand.
    ExpectSameRotation(placed->localRotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(10, 0, 0));
    ExpectNear(placed->localScale(), Vector3(2, 2, 2));

    // A bone that is not there leaves the copy on the owner's position.
    m_event.SetAttachmentPoint("Tail");
    EXPECT_EQ(m_event.attachmentPointTransform(), nullptr);
    m_event.TimeChanged(Tick(1.0f, 1.1f));
    ExpectNear(placed->localPosition(), Vector3(3, 0, 0));

    // A rotation left out of the data (all zeros), or one that is not finite, turns nothing.
    for (const Quaternion& none : {Quaternion(), Quaternion(std::numeric_limits<float>::quiet_NaN(), 0, 0, 1)})
    {
        // Either value would spoil the product with the owner's rotation, zeros by wiping it out
        // and NaN by spreading through it. The copy has to end up with the owner's 90 degrees
        // alone.
        m_event.localRotation = none;
        m_event.TimeChanged(Tick(1.1f, 1.2f));
        ExpectSameRotation(placed->localRotation(), Quaternion::Euler(0, 90, 0));
    }
    // The NaN from the last round is still set, so this builds a fresh copy with it and checks
    // that creation guards against it as well as the tick.
    m_event.CreateInstantiated();
    EXPECT_TRUE(QuorvEngine::IsFinite(m_event.instance()->transform()->localRotation()));
}

TEST_F(ParticleSystemEventTest, DeepChildrenAreFoundByPathFirstThenDepthFirst)
{
    using Event = PlotloomData::ParticleSystemEvent;
    QuorvEngine::Transform* torch = m_torch.Instance()->transform();
    // Hand is no direct child of the torch, so it fails as a path and is then found below the arm.
    EXPECT_EQ(Event::FindDeepChild(torch, "Hand"), m_hand->transform());
    EXPECT_EQ(Event::FindDeepChild(torch, "Arm/Hand"), m_hand->transform());
    // A direct child wins over a deeper one of the same name.
    Entity* shallow = Entity::Create("Hand");
    shallow->transform()->SetParent(torch, false);
    EXPECT_EQ(Event::FindDeepChild(torch, "Hand"), shallow->transform());
    EXPECT_EQ(Event::FindDeepChild(torch, "Nothing"), nullptr);
    EXPECT_EQ(Event::FindDeepChild(nullptr, "Hand"), nullptr);
}

TEST_F(ParticleSystemEventTest, WithoutALoadedTemplateThereIsNoCopyAndNothingHappens)
{
    // A Ref and not a plain pointer, because it reads as empty once the entity has been destroyed.
    QuorvEngine::Ref<Entity> old = m_event.instance();
    m_model.m_prefabAsset->m_asset = nullptr;
    // Clearing the asset does not reach the event by itself. This announcement makes it drop the
    // old copy and try to build another.
    m_event.PropertyChanged("ParticlesModel");
    EXPECT_EQ(m_event.instance(), nullptr);
    EXPECT_EQ(System(), nullptr);
    Frames(1);
    EXPECT_FALSE(old) << "the old copy went";
    // Start, disabling and end all run without a copy here and must not log anything.
    m_event.TimeChanged(Tick(0.9f, 1.0f));
    m_event.Enable(false);
    m_event.TimeChanged(Tick(4.9f, 5.1f));
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();

    // Unloading destroys a copy.
    m_model.m_prefabAsset->m_asset = Entity::CreateTemplate("Smoke");
    m_event.CreateInstantiated();
    QuorvEngine::Ref<Entity> copy = m_event.instance();
    ASSERT_TRUE(copy);
    EXPECT_EQ(System(), nullptr) << "a template without a particle system on its root gives none";
    m_event.Unload();
    Frames(1);
    EXPECT_FALSE(copy);
}

}  // namespace
