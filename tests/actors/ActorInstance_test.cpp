/*
 * Checks an actor instance from building its rig out of a template to mixing clips each frame and
 * unloading. Tests create templates, models and actors through the fixture, load an actor
 * explicitly, and then play the part of the timeline: a time change comes first, animation
 * requests follow, and an update turns the requests into state weights or a driven position. The
 * mixing tests start from a loaded, enabled actor. Others switch conditions, game modes or story
 * variables and look at the rig, the controller or the solver that results. Actors are unloaded
 * before the base fixture is torn down.
 */
#include "actors/CharController.h"
#include "actors/ActorInstance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorEmotionComponent.h"
#include "actors/ActorLookAtComponent.h"
#include "actors/ActorSpeechComponent.h"
#include "actors/ActorModel.h"
#include "actors/Animation.h"
#include "actors/EmotionSet.h"
#include "actors/FeatherSet.h"
#include "actors/FeatherSetManager.h"
#include "actors/VisemeSet.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "game/master/GameModeManager.h"
#include "story/ActorConditional.h"
#include "story/FWConditionalCommand.h"
#include "story/OmbrelEventManager.h"
#include "story/Sequence.h"
#include "storydata/DialogEvent.h"
#include "tests/story/GameStateFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ExpectNear.h"
#include "timeline/TimelineManager.h"

using PlotloomData::ActorInstance;
using PlotloomData::ActorModel;
using PlotloomData::AnimationType;
using QuorvEngine::Entity;
using QuorvEngine::Quaternion;
using QuorvEngine::Transform;
using QuorvEngine::Vector3;

namespace {

// A condition the test switches.
struct SwitchCondition : FWConditionalCommand
{
    // Read when the actor evaluates its variations. Changing it does nothing by itself; a swap or
    // an actor event has to follow.
    bool holds = true;
    bool InternalEvaluateThis(GameStateModel*) override { return holds; }
};

// Notes every behaviour change the actor asks for ("none" for dropping the behaviour).
class NotingActor : public ActorInstance
{
public:
    // The request is noted first and then passed on unchanged, so the actor behaves as it would
    // without the notes.
    bool AttemptChangeToBehavior(PlotloomCommon::FWActorBehaviorComponent* behavior, float blendOutTime, bool noBlendPlayNow) override
    {
        changes.push_back(behavior == nullptr ? "none" : "some");
        return ActorInstance::AttemptChangeToBehavior(behavior, blendOutTime, noBlendPlayNow);
    }
    std::vector<std::string> changes;
};

class ActorInstanceTest : public BrimorTest::GameStateFixture
{
protected:
    // Every actor is unloaded before any is destroyed, because a variation points at another actor
    // in the same vector. Unloading also takes an actor's callback off the event manager, so it
    // happens before the base tear-down.
    void TearDown() override
    {
        for (auto& actor : m_actors)
            if (actor)
                actor->UnloadEarly();
        m_actors.clear();
        GameStateFixture::TearDown();
    }

    // A rig template with its skeleton: Name/Reference and Name/Hips/Spine; the hips are the animation root.
    Entity* Template(const std::string& name)
    {
        Entity* rig = Entity::CreateTemplate(name);
        rig->AddComponent<OMSkeleton>();
        Entity* reference = Entity::CreateTemplate("Reference");
        reference->transform()->SetParent(rig->transform(), false);
        Entity* hips = Entity::CreateTemplate("Hips");
        hips->transform()->SetParent(rig->transform(), false);
        // This height is the starting pose that the reset test expects to get back, and the scene
        // and walk clips are written around it.
        hips->transform()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
        Entity* spine = Entity::CreateTemplate("Spine");
        spine->transform()->SetParent(hips->transform(), false);
        return rig;
    }

    // A null template is allowed and gives a model whose asset points at nothing, which is the
    // faulty case tested below.
    ActorModel* MakeModel(const std::string& name, Entity* rigTemplate)
    {
        auto model = std::make_unique<ActorModel>();
        model->nodeName = name;
        model->m_prefabAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
        model->m_prefabAsset->m_asset = rigTemplate;
        m_models.push_back(std::move(model));
        return m_models.back().get();
    }

    // The type parameter lets a test use a subclass and keep a pointer of that type, while the
    // vector holds the base class. The actor is not loaded here, so a test can add variations or
    // set flags before it calls PostLoadLate itself.
    template <class T = ActorInstance>
    T* Actor(const std::string& name, ActorModel* model)
    {
        auto actor = std::make_unique<T>();
        actor->nodeName = name;
        actor->actor = model;
        T* raw = actor.get();
        m_actors.push_back(std::move(actor));
        return raw;
    }

    // A variation of the actor that wears another model while its condition holds.
    SwitchCondition* Variation(ActorInstance& actor, ActorModel* model)
    {
        // The wearer is an actor of its own that is never loaded here and serves to name the other
        // model. Its condition starts out true, so a test that wants the plain rig first must
        // switch it off before loading.
        ActorInstance* wearer = Actor(actor.nodeName + "Variant", model);
        auto conditional = std::make_unique<PlotloomData::ActorConditional>();
        auto condition = std::make_unique<SwitchCondition>();
        SwitchCondition* raw = condition.get();
        conditional->conditional = std::move(condition);
        conditional->actor = wearer;
        actor.AddChild(std::move(conditional));
        return raw;
    }

    // A clip moving one node along a line over a second, optionally turned about the vertical axis.
    QuorvEngine::AnimationClip* Clip(const std::string& name, const std::string& path, Vector3 from, Vector3 to, float yaw = 0.0f)
    {
        auto clip = std::make_unique<QuorvEngine::AnimationClip>();
        clip->SetName(name);
        clip->length = 1.0f;
        QuorvEngine::AnimationClipCurve position;
        position.path = path;
        position.channel = QuorvEngine::AnimationChannel::kPosition;
        QuorvEngine::AnimationKey a, b;
        b.time = 1.0f;
        const float f[3] = {from.x, from.y, from.z};
        const float t[3] = {to.x, to.y, to.z};
        for (int i = 0; i < 3; ++i)
        {
            a.value[i] = f[i];
            b.value[i] = t[i];
            // Both tangents equal the difference between the keys, which over one second is the
            // slope of a straight line. The node therefore moves at constant speed: from 0 to 2 it
            // stands at 1 after half a second.
            a.inTangent[i] = a.outTangent[i] = b.inTangent[i] = b.outTangent[i] = t[i] - f[i];
        }
        position.keys = {a, b};
        clip->curves.push_back(position);
        // The two rotation keys are equal, so the turn is held for the length of the clip. With a
        // yaw of 0 no rotation curve is added and the clip carries position only.
        if (yaw != 0.0f)
        {
            const Quaternion q = Quaternion::Euler(0.0f, yaw, 0.0f);
            QuorvEngine::AnimationClipCurve rotation;
            rotation.path = path;
            rotation.channel = QuorvEngine::AnimationChannel::kRotation;
            QuorvEngine::AnimationKey r0, r1;
            r1.time = 1.0f;
            const float v[4] = {q.x, q.y, q.z, q.w};
            for (int i = 0; i < 4; ++i)
                r0.value[i] = r1.value[i] = v[i];
            rotation.keys = {r0, r1};
            clip->curves.push_back(rotation);
        }
        m_clips.push_back(std::move(clip));
        return m_clips.back().get();
    }

    // A null clip is accepted, and the record is then called "Missing", the name the error check
    // looks for.
    PlotloomData::Animation* Anim(QuorvEngine::AnimationClip* clip)
    {
        auto animation = std::make_unique<PlotloomData::Animation>();
        animation->clipName = clip != nullptr ? clip->name() : "Missing";
        animation->m_clip = clip;
        m_anims.push_back(std::move(animation));
        return m_anims.back().get();
    }

    // A tick of the main timeline: it is playing, the previous time is one frame back, and there
    // is no owning sequence.
    static Timeline::TimelineInfo MainTick(float time) { return {time, time - c_frame, TimelineGamePlayState::Play, nullptr}; }

    // A model may point at a feather set. The sets are declared first and therefore destroyed
    // after the models.
    std::vector<std::unique_ptr<PlotloomData::FeatherSet>> m_featherSets;
    std::vector<std::unique_ptr<ActorModel>> m_models;
    std::vector<std::unique_ptr<ActorInstance>> m_actors;
    std::vector<std::unique_ptr<QuorvEngine::AnimationClip>> m_clips;
    std::vector<std::unique_ptr<PlotloomData::Animation>> m_anims;
};

// ---- variations ----

TEST_F(ActorInstanceTest, VariationsRebuildTheRigOnlyWhenTheEvaluatedModelChanges)
{
    ActorInstance* plain = Actor("Plain", MakeModel("Plain", Template("PlainRig")));
    plain->PostLoadLate();
    Entity* rig = plain->Instance();
    ASSERT_NE(rig, nullptr);
    // With no variations a swap has nothing to evaluate: the evaluated actor stays null and the
    // very same rig object is kept.
    plain->Swap();
    EXPECT_EQ(plain->m_EvaluatedActor, nullptr);
    EXPECT_EQ(plain->Instance(), rig);

    ActorInstance* ann = Actor("Ann", MakeModel("Ann", Template("AnnRig")));
    SwitchCondition* robe = Variation(*ann, MakeModel("Robe", Template("RobeRig")));
    // Off before loading, so the first rig is Ann's own. The two swaps afterwards show that the
    // change works in both directions.
    robe->holds = false;
    ann->PostLoadLate();
    EXPECT_EQ(ann->Instance()->name(), "AnnRig");
    robe->holds = true;
    ann->Swap();
    EXPECT_EQ(ann->Instance()->name(), "RobeRig");
    robe->holds = false;
    ann->Swap();
    EXPECT_EQ(ann->Instance()->name(), "AnnRig");
}

TEST_F(ActorInstanceTest, AnActorEventReachesOnlyTheActorItNames)
{
    ActorInstance* ann = Actor("Ann", MakeModel("Ann", Template("AnnRig")));
    ActorInstance* bob = Actor("Bob", MakeModel("Bob", Template("BobRig")));
    SwitchCondition* annRobe = Variation(*ann, MakeModel("AnnRobe", Template("AnnRobeRig")));
    SwitchCondition* bobRobe = Variation(*bob, MakeModel("BobRobe", Template("BobRobeRig")));
    annRobe->holds = bobRobe->holds = false;
    ann->PostLoadLate();
    bob->PostLoadLate();
    annRobe->holds = bobRobe->holds = true;
    // The first word picks the actor, and neither the leading spaces nor the letter case matter.
    // Both conditions hold by now, so Bob keeps his rig only because the event does not name him.
    m_master->m_eventManager->FireCallbacks("Actor", "  ann ROBE x");
    EXPECT_EQ(ann->Instance()->name(), "AnnRobeRig");
    EXPECT_EQ(bob->Instance()->name(), "BobRig");
}

TEST_F(ActorInstanceTest, OutfitChangesRebuildOnlyForANewValueOutsideARestart)
{
    AddVariable("quenna_outfit", 1);
    m_story.Init();
    Model().Bind(&m_story);
    ActorInstance* quenna = Actor("Quenna", MakeModel("Quenna", Template("QuennaRig")));
    quenna->m_isMainCharacter = true;
    quenna->PostLoadLate();
    Entity* first = quenna->Instance();
    // Setting the value it already has must not rebuild the rig, which is checked by comparing the
    // object and not just its name.
    Model().SetValue("quenna_outfit", 1);
    EXPECT_EQ(quenna->Instance(), first);
    // During a restart the new value 2 is stored but the rig stays. The later change to 3 is again
    // a new value and, with the flag cleared, gives a new rig.
    m_master->m_RestartingFromCheckpoint = true;
    Model().SetValue("quenna_outfit", 2);
    EXPECT_EQ(quenna->Instance(), first);
    m_master->m_RestartingFromCheckpoint = false;
    Model().SetValue("quenna_outfit", 3);
    EXPECT_NE(quenna->Instance(), first);
}

// ---- the rig ----

TEST_F(ActorInstanceTest, ARigWithoutCollidersGetsABoxFromItsBoundsAndOneWithACollidersNone)
{
    ActorInstance* bare = Actor("Bare", MakeModel("Bare", Template("BareRig")));
    bare->PostLoadLate();
    auto* box = bare->Instance()->GetComponent<QuorvEngine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // Without renderers the bounds are a unit box around the rig.
    BrimorTest::ExpectNear(box->center(), Vector3(0.0f, 0.5f, 0.0f), 1e-5f);
    // The box keeps the bounds' full height but half their width and depth, and its centre is
    // raised by half the height so that it stands on the rig's origin.
    BrimorTest::ExpectNear(box->size(), Vector3(0.5f, 1.0f, 0.5f), 1e-5f);

    // The collider sits two levels down on the template, so the actor has to search below the
    // rig's root to find it and leave the box out.
    Entity* withCollider = Template("ColliderRig");
    withCollider->transform()->Find("Hips/Spine")->entity()->AddComponent<QuorvEngine::SphereCollider>();
    ActorInstance* held = Actor("Held", MakeModel("Held", withCollider));
    held->PostLoadLate();
    EXPECT_EQ(held->Instance()->GetComponent<QuorvEngine::BoxCollider>(), nullptr);
}

TEST_F(ActorInstanceTest, BadModelsAndClipsAreReportedWithoutARig)
{
    ActorInstance* empty = Actor("Empty", MakeModel("Empty", nullptr));
    empty->PostLoadLate();
    EXPECT_EQ(empty->Instance(), nullptr);
    EXPECT_TRUE(m_output.HasWarning("Empty has a problem with its actor pointer.  Please check it (and its variations)!"));
    // A rig never built plays nothing and answers zero.
    empty->SetEnabled(true);
    empty->TimeChanged(MainTick(1.0f));
    empty->PostTimelineUpdates(1.0f);
    BrimorTest::ExpectNear(empty->GetTransformPositionAtTime(1.0f, "Hips", false), Vector3::zero, 0.0f);

    ActorInstance* ok = Actor("Ok", MakeModel("Ok", Template("OkRig")));
    ok->PostLoadLate();
    // A record without a clip is answered with -1 and adds no entry. The request for an unknown
    // name after it is dropped as well, which is why the list is still empty at the end.
    EXPECT_EQ(ok->AddClip(Anim(nullptr), 60, AnimationType::kBody, false), -1);
    EXPECT_TRUE(m_output.HasError("Animation clip Missing couldn't be found on the asset Ok."));
    ok->SetAnimationInfo("Nowhere", 0.5f, 1.0f, 0, false);
    EXPECT_TRUE(ok->anims().empty());
}

TEST_F(ActorInstanceTest, TwoFaceOrMouthSetsLeaveOutThatHelperButTheRigIsStillSetUp)
{
    // The sets are left empty, since only their number matters. Two of a kind are an error and
    // leave the helper null, while one of each creates a helper that is merely invalid on this rig
    // without face and mouth bones.
    const auto addSets = [](ActorModel* model, int emotions, int visemes) {
        for (int i = 0; i < emotions; ++i)
            model->AddChild(std::make_unique<PlotloomData::EmotionSet>());
        for (int i = 0; i < visemes; ++i)
            model->AddChild(std::make_unique<PlotloomData::VisemeSet>());
    };
    ActorModel* doubled = MakeModel("Doubled", Template("DoubledRig"));
    addSets(doubled, 2, 2);
    ActorInstance* twin = Actor("Twin", doubled);
    twin->PostLoadLate();
    ASSERT_NE(twin->Instance(), nullptr);
    EXPECT_EQ(twin->EmotionComponent(), nullptr);
    EXPECT_EQ(twin->SpeechComponent(), nullptr);
    EXPECT_TRUE(m_output.HasError("actor model should have either 1 or 0 child EmotionSet"));
    EXPECT_TRUE(m_output.HasError("ActorSpeechComponent requires exactly 1 VisemeSet below parent ActorModel"));
    EXPECT_NE(twin->animationComponent(), nullptr) << "the body still plays";

    ActorModel* single = MakeModel("Single", Template("SingleRig"));
    addSets(single, 1, 1);
    ActorInstance* one = Actor("One", single);
    one->PostLoadLate();
    ASSERT_NE(one->EmotionComponent(), nullptr);
    ASSERT_NE(one->SpeechComponent(), nullptr);
    // The rig has no face or mouth bones: both helpers say so and stay idle.
    EXPECT_FALSE(one->EmotionComponent()->valid());
    EXPECT_FALSE(one->SpeechComponent()->valid());
    EXPECT_TRUE(m_output.HasWarning("Cannot animate this character's face since it can't find the corresponding face root: "));
    EXPECT_TRUE(m_output.HasWarning("Problem with dialog for model: Single"));
}

TEST_F(ActorInstanceTest, ARestartResetPutsBackOnlyTheCurrentRigsStartingPose)
{
    ActorInstance* ann = Actor("Ann", MakeModel("Ann", Template("AnnRig")));
    SwitchCondition* robe = Variation(*ann, MakeModel("Robe", Template("RobeRig")));
    robe->holds = false;
    ann->PostLoadLate();
    Transform* oldHips = ann->Instance()->transform()->Find("Hips");
    robe->holds = true;
    ann->Swap();
    Transform* newHips = ann->Instance()->transform()->Find("Hips");
    ASSERT_NE(oldHips, newHips);
    // Both rigs are moved to places that are neither the starting pose nor equal to each other, so
    // the checks can tell which of them was reset.
    oldHips->SetLocalPosition(Vector3(7, 7, 7));
    newHips->SetLocalPosition(Vector3(3, 3, 3));
    ann->ResetAnimTransform();
    BrimorTest::ExpectNear(newHips->localPosition(), Vector3(0, 1, 0));
    // The replaced rig (still there until the frame ends) is left alone.
    BrimorTest::ExpectNear(oldHips->localPosition(), Vector3(7, 7, 7));
    // The hips are the animation root, so the stored non-library position goes back to their
    // starting place too.
    BrimorTest::ExpectNear(ann->m_nonLibraryPosition, Vector3(0, 1, 0));
}

// ---- modes ----

TEST_F(ActorInstanceTest, ModesSwitchTheControllerEyesAndBehaviour)
{
    Entity* rigTemplate = Template("HeroRig");
    // The components go on the template, and the actor finds their counterparts on the rig it
    // builds when loading.
    rigTemplate->AddComponent<CharController>();
    rigTemplate->AddComponent<QuorvEngine::EyeMovementController>();
    auto* hero = Actor<NotingActor>("Hero", MakeModel("Hero", rigTemplate));
    hero->m_isMainCharacter = true;
    hero->PostLoadLate();
    CharController* controller = hero->m_controller.get();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->m_actor, hero);

    // The first argument is the mode being entered and the second the mode being left. Entering
    // free roam makes this controller the main character and passes the blink times of 3 and 6 on
    // to the eye controller.
    hero->ModeChanged(eGameMode::kFreeRoam, eGameMode::kCutscene);
    EXPECT_EQ(m_master->mainCharacter(), controller);
    EXPECT_FLOAT_EQ(hero->blinkMinTime(), 3.0f);
    EXPECT_FLOAT_EQ(hero->blinkMaxTime(), 6.0f);
    EXPECT_FLOAT_EQ(hero->m_eyeLookatController->blinkMax, 6.0f);
    // Requests made up to here are of no interest; the checks below concern only the two mode
    // changes that follow.
    hero->changes.clear();

    // Entering dialog switches the controller off and withdraws the main character but leaves the
    // behaviour alone. Only the cutscene after it drops the behaviour, with a single null request.
    hero->ModeChanged(eGameMode::kDialog, eGameMode::kFreeRoam);
    EXPECT_FALSE(controller->enabled());
    EXPECT_EQ(m_master->mainCharacter(), nullptr);
    EXPECT_TRUE(hero->changes.empty());
    hero->ModeChanged(eGameMode::kCutscene, eGameMode::kDialog);
    EXPECT_EQ(hero->changes, (std::vector<std::string>{"none"}));
}

TEST_F(ActorInstanceTest, LookAtHandOffDoesNothingWhilePaused)
{
    Entity* rigTemplate = Template("GazeRig");
    rigTemplate->AddComponent<QuorvEngine::LookAtSolver>();
    ActorInstance* gazer = Actor("Gazer", MakeModel("Gazer", rigTemplate));
    gazer->PostLoadLate();
    QuorvEngine::LookAtSolver* solver = gazer->LookAtIK();
    ASSERT_NE(solver, nullptr);
    ASSERT_NE(gazer->m_lookAtGO.get(), nullptr);
    EXPECT_EQ(gazer->m_lookAtGO->name(), "Gazer_LookAtGO");
    // The weight is stored on the component and reaches the solver only when the look-at is handed
    // over. That is why the solver still reads 0 after the call made during the pause and 0.7
    // after the one made once the pause has ended.
    gazer->LookAtComponent()->m_overallWeight = 0.7f;
    m_master->PauseGame(true, GameMaster::ePauseCause::kPauseWindow, false);
    gazer->SetLookAtEnabled(false);
    EXPECT_TRUE(solver->enabled());
    EXPECT_FLOAT_EQ(solver->positionWeight, 0.0f);
    m_master->PauseGame(false, GameMaster::ePauseCause::kPauseWindow, false);
    gazer->SetLookAtEnabled(true);
    EXPECT_FLOAT_EQ(solver->positionWeight, 0.7f);
}

// ---- mixing ----

class ActorMixingTest : public ActorInstanceTest
{
protected:
    // Loading builds the rig that the tests mix on, and enabling comes after it. Tests that need a
    // different rig make and enable their own actor in the same order.
    void SetUp() override
    {
        ActorInstanceTest::SetUp();
        m_actor = Actor("Mixer", MakeModel("Mixer", Template("MixerRig")));
        m_actor->PostLoadLate();
        m_actor->SetEnabled(true);
        m_hips = m_actor->Instance()->transform()->Find("Hips");
        ASSERT_NE(m_hips, nullptr);
    }

    // Registers a body clip and returns the result of AddClip, which is -1 for a clip that cannot
    // be used. The flag marks a library clip, whose movement is added to that of the scene clips.
    int32_t Add(QuorvEngine::AnimationClip* clip, bool library = false)
    {
        return m_actor->AddClip(Anim(clip), 1, AnimationType::kBody, library);
    }
    // Looks a state up by clip name. The name must have been added before, as most callers use the
    // result without testing it for null.
    QuorvEngine::AnimationState* State(const std::string& name) { return m_actor->animationComponent()->GetState(name); }

    ActorInstance* m_actor = nullptr;
    Transform* m_hips = nullptr;
};

TEST_F(ActorMixingTest, RequestsSetWeightTimeAndLayerAndTheLaterOneWins)
{
    Add(Clip("Wave", "Hips", Vector3::zero, Vector3::one));
    m_actor->TimeChanged(MainTick(1.0f));
    // Two requests for one clip in the same tick: the second replaces both weight and time, giving
    // 0.8 and 0.4, with no adding or averaging.
    m_actor->SetAnimationInfo("Wave", 0.2f, 0.5f, 0, false);
    m_actor->SetAnimationInfo("Wave", 0.4f, 0.8f, 0, false);
    EXPECT_EQ(State("Wave")->layer, 60);
    const auto& entry = *m_actor->anims()[0];
    EXPECT_FLOAT_EQ(entry.m_weight, 0.8f);
    EXPECT_FLOAT_EQ(entry.m_time, 0.4f);

    Timeline::TimelineInfo sequenceTick = MainTick(1.0f);
    // A non-continuous owning sequence makes a sequence timeline's tick.
    auto sequence = std::make_unique<PlotloomData::Sequence>();
    sequenceTick.OwningSeq = sequence.get();
    // The tick given last decides how a requested layer is placed, so it has to come before the
    // request. Layer 0 on the main timeline became 60; layer 2 on a sequence becomes 28.
    m_actor->TimeChanged(sequenceTick);
    m_actor->SetAnimationInfo("Wave", 0.4f, 0.8f, 2, false);
    EXPECT_EQ(State("Wave")->layer, 28);
}

TEST_F(ActorMixingTest, WeightsAndAdditiveClipsReachTheStates)
{
    Add(Clip("Idle", "Hips", Vector3::zero, Vector3::one));
    Add(Clip("Breath", "Spine", Vector3::zero, Vector3::one));
    // The blend mode is changed on the state after the clip was added, so the actor has to take it
    // from the state and not from the time of adding.
    State("Breath")->blendMode = QuorvEngine::AnimationBlendMode::Additive;
    m_actor->TimeChanged(MainTick(1.0f));
    // A request with weight 0 is valid and leaves the state disabled.
    m_actor->SetAnimationInfo("Idle", 0.3f, 0.0f, 0, false);
    m_actor->SetAnimationInfo("Breath", 0.2f, 0.6f, 0, false);
    m_actor->UpdateActiveAnimations(1.0f);
    EXPECT_FALSE(State("Idle")->enabled);
    EXPECT_TRUE(State("Breath")->enabled);
    // The additive clip stands at its end and not at the requested 0.2, while its weight is the
    // requested one. A speed of 0 keeps the state from running on by itself.
    EXPECT_FLOAT_EQ(State("Breath")->normalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(State("Breath")->weight, 0.6f);
    EXPECT_FLOAT_EQ(State("Breath")->speed, 0.0f);
}

TEST_F(ActorMixingTest, ALibraryWalkAddsHalfItsHorizontalStrideInTheSceneClipsFacing)
{
    // The scene clip holds the hips still at (0, 1, 0), turned 90 degrees; the walk moves them to
    // (2, 3, 4) over its length.
    Add(Clip("Stand", "Hips", Vector3(0, 1, 0), Vector3(0, 1, 0), 90.0f));
    // This clip is marked as a library clip here, and its request below carries the same flag.
    Add(Clip("Walk", "Hips", Vector3(0, 1, 0), Vector3(2, 3, 4)), true);
    m_actor->TimeChanged(MainTick(1.0f));
    m_actor->SetAnimationInfo("Stand", 0.5f, 1.0f, 0, false);
    m_actor->SetAnimationInfo("Walk", 1.0f, 0.5f, 0, true);
    m_actor->PostTimelineUpdates(1.0f);
    ASSERT_TRUE(m_actor->animationPositionDriver);
    // The expected result is the stand's (0, 1, 0) plus the turned stride (1, 0, -0.5), which
    // makes (1, 1, -0.5). The walk's own height of 2 does not appear in it.
    const Vector3 applied = m_actor->animationPositionDriver->GetAppliedPosition();
    // The walk alone at 0.5 (the rest of the weight on the rest pose) puts the hips at (1, 2, 2); its
    // horizontal part times 0.5 is (0.5, 0, 1), turned into the stand's facing: (x, z) -> (z, -x). The
    // stand's place and heading stay.
    BrimorTest::ExpectNear(applied, Vector3(1.0f, 1.0f, -0.5f), 1e-4f);
    EXPECT_NEAR(m_actor->animationPositionDriver->GetAppliedRotation().eulerAngles().y, 90.0f, 1e-3f);

    // Without library clips the driver switches off.
    m_actor->TimeChanged(MainTick(1.1f));
    m_actor->SetAnimationInfo("Stand", 0.5f, 1.0f, 0, false);
    m_actor->PostTimelineUpdates(1.1f);
    EXPECT_FALSE(m_actor->animationPositionDriver->enabled());
}

TEST_F(ActorMixingTest, TheNonLibraryPoseIsSampledInFreeRoamOrWhenForced)
{
    Add(Clip("Pose", "Hips", Vector3(5, 0, 0), Vector3(5, 0, 0)));
    // In a cutscene the clip plays but the stored position is not sampled, so x stays 0 although
    // the clip holds the hips at 5.
    m_master->m_gameModeManager->SetMode(eGameMode::kCutscene);
    m_actor->TimeChanged(MainTick(1.0f));
    m_actor->SetAnimationInfo("Pose", 0.5f, 1.0f, 0, false);
    m_actor->UpdateActiveAnimations(1.0f);
    EXPECT_FLOAT_EQ(m_actor->m_nonLibraryPosition.x, 0.0f);
    // The flag is static and shared by all actors, so it is cleared right after the one update
    // that needs it.
    ActorInstance::s_ForceSampleThisFrame = true;
    m_actor->UpdateActiveAnimations(1.0f);
    ActorInstance::s_ForceSampleThisFrame = false;
    EXPECT_FLOAT_EQ(m_actor->m_nonLibraryPosition.x, 5.0f);

    // The stored position is cleared first, so the 5 found afterwards must come from sampling in
    // free roam and not from the forced pass.
    m_actor->m_nonLibraryPosition = Vector3::zero;
    m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    m_actor->UpdateActiveAnimations(1.0f);
    EXPECT_FLOAT_EQ(m_actor->m_nonLibraryPosition.x, 5.0f);
}

TEST_F(ActorMixingTest, ABehaviourBlendInEndsOnePassAfterItReachesFullWeight)
{
    Add(Clip("Talk", "Hips", Vector3::zero, Vector3::one));
    // The behaviour's clip plays on the rig's animation component outside the actor's list.
    m_actor->animationComponent()->AddClip(Clip("Behave", "Spine", Vector3::zero, Vector3::one), "Behave");
    QuorvEngine::AnimationState* blendIn = State("Behave");
    blendIn->enabled = true;
    blendIn->weight = 0.25f;
    // From here on the actor's own clips get what the behaviour's clip leaves: with that at 0.25,
    // Talk is asked for at full weight and ends at 0.75.
    m_actor->SetBlendOut(blendIn);
    m_actor->TimeChanged(MainTick(1.0f));
    m_actor->SetAnimationInfo("Talk", 0.1f, 1.0f, 0, false);
    m_actor->UpdateActiveAnimations(1.0f);
    EXPECT_FLOAT_EQ(State("Talk")->weight, 0.75f);
    // The weight is raised by hand since nothing here advances the blend. The pass that sees 1.0
    // still keeps the blend-in, and the one after it lets go.
    blendIn->weight = 1.0f;
    m_actor->UpdateActiveAnimations(1.0f);
    EXPECT_TRUE(m_actor->m_BehaviorBlendInState);
    m_actor->UpdateActiveAnimations(1.0f);
    EXPECT_FALSE(m_actor->m_BehaviorBlendInState);
}

TEST_F(ActorMixingTest, ClipsStayOffWhileTheLookAtSolverInitialises)
{
    Entity* rigTemplate = Template("EyeRig");
    rigTemplate->AddComponent<QuorvEngine::LookAtSolver>();
    rigTemplate->AddComponent<QuorvEngine::EyeMovementController>();
    ActorInstance* eyes = Actor("Eyes", MakeModel("Eyes", rigTemplate));
    eyes->PostLoadLate();
    eyes->SetEnabled(true);
    // A rig with a solver starts in this state. Until the solver is ready a request at full weight
    // leaves its clip disabled, as the first update shows.
    ASSERT_TRUE(eyes->m_lookatIniting);
    eyes->LookAtIK()->head = eyes->Instance()->transform()->Find("Hips/Spine");
    eyes->AddClip(Anim(Clip("Nod", "Hips", Vector3::zero, Vector3::one)), 1, AnimationType::kBody, false);
    auto* nod = eyes->animationComponent()->GetState("Nod");
    eyes->TimeChanged(MainTick(1.0f));
    eyes->SetAnimationInfo("Nod", 0.5f, 1.0f, 0, false);
    eyes->UpdateActiveAnimations(1.0f);
    EXPECT_FALSE(nod->enabled);
    // The solver initialises during this frame. A fresh tick and request then switch the clip on.
    Frames(1);
    ASSERT_TRUE(eyes->LookAtIK()->initiated());
    eyes->TimeChanged(MainTick(1.1f));
    eyes->SetAnimationInfo("Nod", 0.5f, 1.0f, 0, false);
    eyes->UpdateActiveAnimations(1.1f);
    EXPECT_TRUE(nod->enabled);
}

TEST_F(ActorMixingTest, EachMainTimelineTickStartsTheBudgetsOver)
{
    // An earlier frame's events spent nearly all of both budgets.
    m_actor->m_remainingEmotionTimelineWeight = 0.1f;
    m_actor->m_remainingLookAtTimelineWeight = 0.2f;
    // The three calls of a main tick in their order. Only after the last one are the remaining
    // weights read, and both are full again.
    m_actor->TimeChanged(MainTick(2.0f));
    m_actor->PostTimeChange(MainTick(2.0f));
    Timeline::TimelineInfo late = MainTick(2.0f);
    m_actor->LateTimeChanged(late);
    EXPECT_FLOAT_EQ(m_actor->m_remainingEmotionWeight, 1.0f);
    EXPECT_FLOAT_EQ(m_actor->m_remainingLookAtWeight, 1.0f);
}

TEST_F(ActorMixingTest, TheSpeechFrameFadesOutOverTheFeatherOffsetAfterALine)
{
    m_featherSets.push_back(std::make_unique<PlotloomData::FeatherSet>());
    ActorModel* model = MakeModel("Speaker", Template("SpeakerRig"));
    // The feather set must be on the model before the actor is loaded, so that the actor has a
    // manager to test.
    model->dialogFeatherSet = m_featherSets.back().get();
    ActorInstance* speaker = Actor("Speaker", model);
    speaker->PostLoadLate();
    speaker->SetEnabled(true);
    PlotloomData::FeatherSetManager* manager = speaker->m_featherSetManager.get();
    ASSERT_NE(manager, nullptr);
    PlotloomData::DialogEvent line;
    line.startTime = 1.0f;
    line.duration = 1.0f;
    line.FeatherSetOffset = 1.0f;
    // The line runs from 1 to 2, and its offset of 1 lets the frame fade from 2 to 3. At 2.25 a
    // quarter of the fade is over, which leaves 0.75; at 3.5 the weight is 0 and the frame is
    // dropped.
    speaker->m_previousNonActiveDialogEvent = &line;
    speaker->UpdateFeatherSet(2.25f);
    EXPECT_NEAR(manager->m_speechFrameWeight, 0.75f, 1e-5f);
    speaker->UpdateFeatherSet(3.5f);
    EXPECT_FLOAT_EQ(manager->m_speechFrameWeight, 0.0f);
    EXPECT_EQ(manager->m_speechFrame, nullptr);
    // The line is a local of this test, while the actor lives on until tear-down, so the pointer
    // to it is cleared first.
    speaker->m_previousNonActiveDialogEvent = nullptr;
}

TEST_F(ActorMixingTest, AWarmFrameAllocatesNothing)
{
    Add(Clip("Stand", "Hips", Vector3(0, 1, 0), Vector3(0, 1, 0), 90.0f));
    Add(Clip("Walk", "Hips", Vector3(0, 1, 0), Vector3(2, 3, 4)), true);
    // Free roam also samples the non-library pose, so that work is part of the frame being
    // measured.
    m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    float time = 1.0f;
    // A complete frame in call order, with a scene clip and a library clip mixed. The time is
    // captured by reference, so every call moves on by one frame.
    auto frame = [&] {
        time += c_frame;
        const Timeline::TimelineInfo info = MainTick(time);
        m_actor->TimeChanged(info);
        m_actor->SetAnimationInfo("Stand", 0.5f, 1.0f, 0, false);
        m_actor->SetAnimationInfo("Walk", 0.5f, 0.5f, 1, true);
        // No such clip was added; a request that gets ignored must not allocate either.
        m_actor->SetAnimationInfo("Unknown", 0.5f, 0.5f, 1, false);
        m_actor->PostTimeChange(info);
        m_actor->PostTimelineUpdates(time);
        m_actor->LateTimeChanged(info);
        m_actor->PostLateTimelineUpdates(time);
    };
    // Two frames warm the buffers, and the counter is created after them so that it sees only the
    // third.
    frame();
    frame();
    BrimorTest::AllocationCounter counter;
    frame();
    EXPECT_EQ(counter.count(), 0);
}

TEST_F(ActorMixingTest, UnloadingLeavesNoCallbackBehind)
{
    ActorInstance* gone = Actor("Gone", MakeModel("Gone", Template("GoneRig")));
    gone->m_isMainCharacter = true;
    gone->PostLoadLate();
    // The callbacks are stored under the lower-case name although the event is fired as "Actor".
    const auto& swaps = m_master->m_eventManager->m_callbacks.at("actor");
    const size_t before = swaps.Count();
    gone->UnloadEarly();
    // The count is compared with the one before, because the fixture's own actor is loaded as well
    // and remains registered.
    EXPECT_EQ(swaps.Count(), before - 1);
    // Erasing destroys the actor now, before the events are fired, so a callback left behind would
    // run on a dead object. It also keeps tear-down from unloading the actor a second time.
    m_actors.erase(std::find_if(m_actors.begin(), m_actors.end(), [gone](const auto& held) { return held.get() == gone; }));
    // Everything the actor listened to fires without it.
    m_master->m_eventManager->FireCallbacks("Actor", "Gone");
    TimelineManager::PostTimelineUpdates();
    TimelineManager::PostLateTimelineUpdates();
    Model().SetValue("Foo", 9);
}

}  // namespace
