/*
 * Checks the face side of an actor piece by piece: emotion poses, wrinkle weights, mouth shapes
 * and look-at events, driven by direct calls with hand-made data. The fixture builds a small rig,
 * animation records and a model. The emotion and speech components register their clips in a list
 * of entries when they are constructed, and their later calls write weights into that same list.
 * Emotion and look-at handlers take an allowance and return what is left of it, which is how
 * several events can share one frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorEmotionComponent.h"
#include "actors/ActorLookAtComponent.h"
#include "actors/ActorLookatEvent.h"
#include "actors/ActorModel.h"
#include "actors/ActorSpeechComponent.h"
#include "actors/Animation.h"
#include "actors/AnimationWeightPointer.h"
#include "actors/EmotionEvent.h"
#include "actors/EmotionSet.h"
#include "actors/OMSkeleton.h"
#include "actors/VisemeElement.h"
#include "actors/VisemeSet.h"
#include "actors/WrinkleEvent.h"
#include "actors/WrinkleWeights.h"
#include "engine/assets/AssetObjects.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "tests/story/GameStateFixture.h"
#include "storydata/LocatorInstance.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ExpectNear.h"

using PlotloomData::ActorEmotionComponent;
using PlotloomData::ActorModel;
using PlotloomData::ActorSpeechComponent;
using PlotloomData::AnimInfo;
using PlotloomData::AnimationType;
using QuorvEngine::Entity;
using QuorvEngine::Transform;

namespace {

using AnimList = std::vector<std::unique_ptr<AnimInfo>>;

class ActorFaceTest : public BrimorTest::GameStateFixture
{
protected:
    // A null parent leaves the node without one, which is how the rigs themselves are made.
    Entity* Node(const std::string& name, Transform* parent)
    {
        Entity* node = Entity::Create(name, m_engine->entryScene());
        if (parent != nullptr)
            node->transform()->SetParent(parent, false);
        return node;
    }

    // Creates the nodes of a "/"-joined path below a node; the last one is returned.
    Transform* Chain(Transform* below, std::string_view path)
    {
        size_t start = 0;
        // The bound is inclusive so that the last segment is handled too. For "a/b" the first pass
        // ends at 1 and continues at 2; the second finds no slash, ends at 3, and the next start
        // of 4 stops the loop. An empty path still makes one node, with an empty name.
        while (start <= path.size())
        {
            const size_t end = std::min(path.find('/', start), path.size());
            below = Node(std::string(path.substr(start, end - start)), below)->transform();
            start = end + 1;
        }
        return below;
    }

    // A rig with an animation component and a body bone; the face bones are added by each test.
    Entity* Rig()
    {
        // Each call replaces the rig, animation and body pointers, so in a test that builds
        // several rigs the members refer to the latest one only.
        m_rig = Node("Rig", nullptr);
        m_animation = m_rig->AddComponent<QuorvEngine::Animation>();
        m_body = Node("Hips", m_rig->transform())->transform();
        return m_rig;
    }

    // The record's node name differs from its clip name on purpose, so a check on a message shows
    // which of the two was used. Without a clip the record is still complete apart from its clip
    // pointer, which is how the broken-pose and broken-viseme cases are made.
    PlotloomData::Animation* Anim(const std::string& clipName, bool withClip = true)
    {
        auto animation = std::make_unique<PlotloomData::Animation>();
        animation->clipName = clipName;
        animation->nodeName = clipName + "Record";
        if (withClip)
        {
            auto clip = std::make_unique<QuorvEngine::AnimationClip>();
            clip->SetName(clipName);
            clip->length = 1.0f;
            animation->m_clip = clip.get();
            m_clips.push_back(std::move(clip));
        }
        m_records.push_back(std::move(animation));
        return m_records.back().get();
    }

    // The model's name matters to the checks, because several warnings and errors quote it.
    ActorModel* Model(const std::string& name)
    {
        auto model = std::make_unique<ActorModel>();
        model->nodeName = name;
        m_models.push_back(std::move(model));
        return m_models.back().get();
    }

    // An emotion set on the model, one pose per animation (none: a pointer without a pose).
    PlotloomData::EmotionSet* Poses(ActorModel* model, const std::vector<PlotloomData::Animation*>& poses)
    {
        auto set = std::make_unique<PlotloomData::EmotionSet>();
        for (PlotloomData::Animation* pose : poses)
        {
            auto pointer = std::make_unique<PlotloomData::AnimationWeightPointer>();
            pointer->poseAnim = pose;
            pointer->nodeName = pose != nullptr ? pose->nodeName : "EmptyPose";
            set->poseAnimations.push_back(std::move(pointer));
        }
        // The plain pointer has to be taken before the move, which leaves the local owner empty.
        // The model owns the set from then on, so the returned pointer is good only as long as the
        // model is.
        PlotloomData::EmotionSet* raw = set.get();
        model->AddChild(std::move(set));
        return raw;
    }

    // Each pair is an animation and its feather modifier. A null animation is accepted and still
    // adds an element, so a test can build a viseme that points at nothing.
    PlotloomData::VisemeSet* Visemes(ActorModel* model, const std::vector<std::pair<PlotloomData::Animation*, float>>& visemes)
    {
        auto set = std::make_unique<PlotloomData::VisemeSet>();
        for (const auto& [animation, modifier] : visemes)
        {
            auto element = std::make_unique<PlotloomData::VisemeElement>();
            element->Animation = animation;
            element->m_featherSetModifier = modifier;
            set->Visemes.push_back(std::move(element));
        }
        PlotloomData::VisemeSet* raw = set.get();
        model->AddChild(std::move(set));
        return raw;
    }

    // An emotion event active from 0 to 4 with the given per-pose weights at full strength.
    PlotloomData::EmotionEvent& Emotion(std::vector<float> weights, float crossFade = 1.0f, float blend = 1.0f)
    {
        auto event = std::make_unique<PlotloomData::EmotionEvent>();
        event->duration = 4.0f;
        event->strength = 1.0f;
        event->m_weights = std::move(weights);
        event->m_crossFade = crossFade;
        event->SetBlend(blend);
        m_events.push_back(std::move(event));
        return *m_events.back();
    }

    // A five-pose face with its root below the rig's skeleton; pose 4 is the neutral face.
    std::unique_ptr<ActorEmotionComponent> FiveFace(AnimList& list)
    {
        Rig();
        m_faceRoot = Node("Face_Root", m_rig->transform())->transform();
        // The face root is put on the skeleton before the emotion component is built, because the
        // constructor is what looks for it. This rig has no node on the fixed fallback path, so a
        // later assignment would leave the face invalid.
        m_rig->AddComponent<OMSkeleton>()->m_faceRoot = m_faceRoot;
        ActorModel* model = Model("Hero");
        Poses(model, {Anim("E_Happy"), Anim("E_Sad"), Anim("E_Angry"), Anim("E_Fear"), Anim("E_Face_Neutral_B")});
        return std::make_unique<ActorEmotionComponent>(list, m_rig, m_animation, model);
    }

    // Returns the weight of the first entry with that name. A missing name fails the test but does
    // not stop it, and the -1 returned then matches none of the weights the tests expect.
    static float Weight(const AnimList& list, const std::string& name)
    {
        for (const auto& info : list)
            if (info->m_name == name)
                return info->m_weight;
        ADD_FAILURE() << "no entry " << name;
        return -1.0f;
    }

    // These four point at things the fixture does not own. The vectors below own what the helpers
    // create, and since they hold unique pointers, a growing vector moves only the pointers and
    // the addresses already handed out stay good.
    Entity* m_rig = nullptr;
    QuorvEngine::Animation* m_animation = nullptr;
    Transform* m_body = nullptr;
    Transform* m_faceRoot = nullptr;
    std::vector<std::unique_ptr<QuorvEngine::AnimationClip>> m_clips;
    std::vector<std::unique_ptr<PlotloomData::Animation>> m_records;
    std::vector<std::unique_ptr<ActorModel>> m_models;
    std::vector<std::unique_ptr<PlotloomData::EmotionEvent>> m_events;
};

// ---- emotion ----

TEST_F(ActorFaceTest, PosesAreAddedOnTheFaceLayerAndMoveOnlyTheFace)
{
    AnimList list;
    list.push_back(std::make_unique<AnimInfo>("Walk", nullptr));
    // An entry already named after a pose is taken over rather than added again.
    list.push_back(std::make_unique<AnimInfo>("E_Sad", nullptr));
    auto face = FiveFace(list);
    ASSERT_TRUE(face->valid());
    // The numbers are positions in the list, given in pose order. Walk is 0 and the existing E_Sad
    // is 1, so E_Happy is appended at 2, E_Sad keeps 1, and the remaining three follow at 3, 4 and
    // 5.
    EXPECT_EQ(face->indices(), (std::vector<int32_t>{2, 1, 3, 4, 5}));
    EXPECT_EQ(list.size(), 6u);
    EXPECT_EQ(face->neutralFaceIndex(), 5) << "the clip name holds the neutral name";

    // The jaw is created after the poses were registered, so the check holds only if a pose drives
    // what lies below the face root and not just the nodes that were there at the time.
    Transform* jaw = Node("Jaw", m_faceRoot)->transform();
    for (const char* name : {"E_Happy", "E_Sad", "E_Angry", "E_Fear"})
    {
        QuorvEngine::AnimationState* state = m_animation->GetState(name);
        ASSERT_NE(state, nullptr) << name;
        EXPECT_EQ(state->layer, 61) << name;
        EXPECT_EQ(state->blendMode, QuorvEngine::AnimationBlendMode::Additive) << name;
        EXPECT_EQ(state->wrapMode, QuorvEngine::WrapMode::ClampForever) << name;
        EXPECT_TRUE(state->Drives(jaw)) << name;
        EXPECT_FALSE(state->Drives(m_body)) << name;
    }
    EXPECT_EQ(list[1]->m_animType, AnimationType::kEmotion);
    EXPECT_EQ(list[1]->m_state.get(), m_animation->GetState("E_Sad"));
    QuorvEngine::AnimationState* neutral = m_animation->GetState("E_Face_Neutral_B");
    // The neutral face is an ordinary blended clip on a low layer, and the additive poses on layer
    // 61 are added over it.
    EXPECT_EQ(neutral->layer, 1);
    EXPECT_EQ(neutral->blendMode, QuorvEngine::AnimationBlendMode::Blend);

    // This call writes both the list entry and the live state, so no weight processing is needed
    // before the checks.
    face->SetNeutralAnimationEnabled(list);
    EXPECT_EQ(list[5]->m_weight, 1.0f);
    EXPECT_TRUE(neutral->enabled);
    EXPECT_EQ(neutral->weight, 1.0f);
}

// Three rigs cover the ways a face can be built: with the root on the fallback path, with no root
// at all, and with a root but faulty poses. The last two give an invalid face, but only the
// missing root keeps the list empty.
TEST_F(ActorFaceTest, MissingFaceRootsPosesAndClipsLeaveTheFaceInvalid)
{
    {
        // No skeleton face root: the fixed path below the rig is taken.
        AnimList list;
        Rig();
        Transform* root = Chain(m_rig->transform(), ActorEmotionComponent::c_faceRootPath);
        ActorModel* model = Model("Fallback");
        Poses(model, {Anim("E_Happy")});
        ActorEmotionComponent face(list, m_rig, m_animation, model);
        EXPECT_TRUE(face.valid());
        EXPECT_TRUE(m_animation->GetState("E_Happy")->Drives(root));
    }
    {
        AnimList list;
        Rig();
        ActorModel* model = Model("NoFace");
        Poses(model, {Anim("E_Happy")});
        ActorEmotionComponent face(list, m_rig, m_animation, model);
        EXPECT_FALSE(face.valid());
        EXPECT_TRUE(m_output.HasWarning(std::string("Cannot animate this character's face since it can't find the corresponding face root: ") +
                                        std::string(ActorEmotionComponent::c_faceRootPath)));
        EXPECT_TRUE(list.empty());
        // The allowance of 0.75 comes back whole, so an invalid face takes nothing away from
        // events handled after it.
        EXPECT_EQ(face.HandleEmotionEvent(list, &Emotion({1.0f}), 1.0f, 0.75f), 0.75f) << "an invalid face does nothing";
    }
    {
        AnimList list;
        Rig();
        Chain(m_rig->transform(), ActorEmotionComponent::c_faceRootPath);
        ActorModel* model = Model("Broken");
        // The faulty poses come first, so the good one is registered only if the constructor
        // carries on after each warning. The first warning names the pointer and the second names
        // the animation record.
        Poses(model, {nullptr, Anim("E_NoClip", false), Anim("E_Happy")});
        ActorEmotionComponent face(list, m_rig, m_animation, model);
        EXPECT_FALSE(face.valid());
        EXPECT_TRUE(m_output.HasWarning("An emotion pose has a null poseAnim; AnimationWeightPointer.nodeName: EmptyPose"));
        EXPECT_TRUE(m_output.HasWarning("A Face Pose doesn't have a clip, do you need to redo the Meta file?  Animation name: E_NoClipRecord"));
        EXPECT_EQ(list.size(), 1u) << "the good pose is still registered";
    }
}

TEST_F(ActorFaceTest, EmotionWeightsFillTheListedSlotsInsideTheSpanAndZeroAllOutside)
{
    PlotloomData::EmotionEvent& event = Emotion({0.2f, 0.4f, 0.6f});
    event.strength = 0.5f;
    // The value 9 marks slots that were not written. The event has three weights for five slots,
    // so the last two show whether a call leaves the rest alone.
    std::vector<float> slots{9.0f, 9.0f, 9.0f, 9.0f, 9.0f};
    // Time 4.0 is the very end of the event and still counts as inside. Each weight is multiplied
    // by the strength, so 0.2 at strength 0.5 gives 0.1.
    event.GetEmotionWeights(4.0f, slots);
    EXPECT_EQ(slots, (std::vector<float>{0.1f, 0.2f, 0.3f, 9.0f, 9.0f}));
    // Past the end all five slots are cleared, including the two for which the event has no
    // weight.
    event.GetEmotionWeights(4.5f, slots);
    EXPECT_EQ(slots, (std::vector<float>(5, 0.0f)));
    slots.assign(5, 9.0f);
    Emotion({}).GetEmotionWeights(1.0f, slots);
    EXPECT_EQ(slots, (std::vector<float>(5, 9.0f))) << "no weights, nothing written";
}

TEST_F(ActorFaceTest, AnEventTakesCrossfadeTimesBlendTimesItsAllowance)
{
    // One event against a fresh face. The allowance is what earlier events left over, the pose
    // weight goes to the first pose, and the expected remainder is what the handler returns.
    struct Case
    {
        const char* name;
        float crossFade, blend, allowed, poseWeight;
        bool blendOverride;
        float expectedPose, expectedLeft;
    };
    // The share taken is crossfade times blend times allowance, and the pose gets its weight times
    // that share: at a quarter allowance 0.8 becomes 0.2 and nothing is left. In the last row the
    // share is 0.5 and 1.4 times 0.5 would be 0.7, but the pose ends at 0.5, so a weight above one
    // cannot exceed the share. A blend override makes the event take nothing and hands the
    // allowance back.
    const Case cases[] = {
        {"crossfade 0", 0.0f, 1.0f, 1.0f, 0.8f, false, 0.0f, 1.0f},
        {"blend 0", 1.0f, 0.0f, 1.0f, 0.8f, false, 0.0f, 1.0f},
        {"blend override", 1.0f, 1.0f, 1.0f, 0.8f, true, 0.0f, 1.0f},
        {"allowance 0", 1.0f, 1.0f, 0.0f, 0.8f, false, 0.0f, 0.0f},
        {"everything", 1.0f, 1.0f, 1.0f, 0.8f, false, 0.8f, 0.0f},
        {"quarter allowance", 1.0f, 1.0f, 0.25f, 0.8f, false, 0.2f, 0.0f},
        {"half crossfade, strong pose", 0.5f, 1.0f, 1.0f, 1.4f, false, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
    {
        AnimList list;
        auto face = FiveFace(list);
        // The 0.3 in the neutral slot is there to be ignored: the neutral face is expected at 1 or
        // 0, never at a value derived from it.
        PlotloomData::EmotionEvent& event = Emotion({c.poseWeight, 0.0f, 0.0f, 0.0f, 0.3f}, c.crossFade, c.blend);
        event.m_blendOverride = c.blendOverride;
        EXPECT_FLOAT_EQ(face->HandleEmotionEvent(list, &event, 1.0f, c.allowed), c.expectedLeft) << c.name;
        face->ProcessWeights(list, 0);
        EXPECT_FLOAT_EQ(Weight(list, "E_Happy"), c.expectedPose) << c.name;
        // The neutral face takes full weight from every event that weighs at all.
        EXPECT_EQ(Weight(list, "E_Face_Neutral_B"), c.expectedLeft < c.allowed ? 1.0f : 0.0f) << c.name;
    }
}

TEST_F(ActorFaceTest, OnlyTheStrongestPosesFitBesideTheReservedAnimations)
{
    AnimList list;
    auto face = FiveFace(list);
    face->HandleEmotionEvent(list, &Emotion({0.2f, 0.9f, 0.5f, 0.1f, 0.0f}), 1.0f, 1.0f);
    // With 30 animations reserved, only two of the five poses are written: the neutral face at 1.0
    // and E_Sad at 0.9. E_Angry comes next with 0.5 and is already left out.
    face->ProcessWeights(list, 30);
    EXPECT_EQ(Weight(list, "E_Face_Neutral_B"), 1.0f);
    EXPECT_FLOAT_EQ(Weight(list, "E_Sad"), 0.9f);
    for (const char* kept : {"E_Happy", "E_Angry", "E_Fear"})
        EXPECT_EQ(Weight(list, kept), 0.0f) << kept << " keeps the weight it had";

    // A reset puts every pair back to no animation: the next update writes nothing it did not weigh.
    face->ResetSortedWeightObjects();
    // The weights from the first pass are cleared by hand, so a value other than zero after the
    // next pass could only come from a pair that outlived the reset.
    for (auto& info : list)
        info->m_weight = 0.0f;
    face->ProcessWeights(list, 0);
    for (const auto& info : list)
        EXPECT_EQ(info->m_weight, 0.0f) << info->m_name;
}

TEST_F(ActorFaceTest, AFaceWithoutANeutralPoseSaysSoOnceAndAWarmUpdateAllocatesNothing)
{
    AnimList list;
    Rig();
    Chain(m_rig->transform(), ActorEmotionComponent::c_faceRootPath);
    ActorModel* model = Model("Plain");
    Poses(model, {Anim("E_Happy"), Anim("E_Sad")});
    ActorEmotionComponent face(list, m_rig, m_animation, model);
    PlotloomData::EmotionEvent& event = Emotion({0.5f, 0.5f});
    // One frame's calls in order: forget the last frame's pairs, collect the event's weights,
    // enable the neutral face, then write the weights to the list.
    const auto update = [&] {
        face.ResetSortedWeightObjects();
        face.HandleEmotionEvent(list, &event, 1.0f, 1.0f);
        face.SetNeutralAnimationEnabled(list);
        face.ProcessWeights(list, 4);
    };
    // The first update reports the missing neutral face, with -1 standing for "none found", and
    // warms the buffers. The error count is taken after it, so the second update must neither
    // allocate nor report again.
    update();
    EXPECT_TRUE(m_output.HasError("Actor \"Plain\" attempted to enable its neutral face emotion at index -1 and was unable to find its animation state"));
    const size_t errors = m_output.Count(BrimorTest::CaptureOutput::Kind::ErrorMsg);
    BrimorTest::AllocationCounter counter;
    update();
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(m_output.Count(BrimorTest::CaptureOutput::Kind::ErrorMsg), errors);
}

TEST_F(ActorFaceTest, AnEmotionSetDescribesItsPoses)
{
    ActorModel* model = Model("Hero");
    PlotloomData::EmotionSet* set = Poses(model, {Anim("E_Happy"), Anim("E_Sad")});
    // The text lists clip names, not the record names ending in "Record", and each line ends with
    // a line break, the last one included.
    EXPECT_EQ(set->ToString(), "EmotionSet - num animations: 2\n\tname: E_Happy\n\tname: E_Sad\n");
    EXPECT_EQ(PlotloomData::EmotionSet().ToString(), "EmotionSet - num animations: 0\n");
}

// ---- wrinkles ----

TEST_F(ActorFaceTest, OneWrinkleSetterCopiesAllEightAndTheMaterialChangesOnlyOnADifference)
{
    PlotloomData::LocatorInstance owner;
    Entity* rig = Node("Rig", nullptr);
    auto* wrinkles = rig->AddComponent<WrinkleWeights>();
    QuorvEngine::Material* face = QuorvEngine::Material::Create();
    wrinkles->m_wrinkleMaterial = face;
    // The owner starts with an instance that has no wrinkle component, so the first setter finds
    // nothing to write to.
    owner.SetInstance(Node("Nobody", nullptr));

    PlotloomData::WrinkleEvent event;
    event.SetOwner(&owner);
    event.PostLoadLate();
    // The event keeps this 0.5 itself even though no component takes it. That is why it can arrive
    // later, when weight 7 is set on the swapped instance.
    event.SetWrinkleWeight0(0.5f);
    EXPECT_EQ(event.m_scriptObject.get(), nullptr) << "an instance without the component takes nothing";
    // A swapped instance is searched again.
    owner.SetInstance(rig);
    event.SetWrinkleWeight7(0.25f);
    EXPECT_EQ(wrinkles->m_wrinkleWeight0, 0.5f) << "all eight are copied";
    EXPECT_EQ(wrinkles->m_wrinkleWeight7, 0.25f);
    EXPECT_EQ(face->GetVector("_WrinkleWeights03"), QuorvEngine::Vector4()) << "the material waits for the frame step";

    // The frame step packs weights 0 to 3 into one vector and 4 to 7 into the other, so weight 7
    // lands in the last component of the second.
    wrinkles->Update();
    EXPECT_EQ(face->GetVector("_WrinkleWeights03"), QuorvEngine::Vector4(0.5f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(face->GetVector("_WrinkleWeights47"), QuorvEngine::Vector4(0.0f, 0.0f, 0.0f, 0.25f));
    // Unchanged weights leave the material alone.
    face->SetVector("_WrinkleWeights03", QuorvEngine::Vector4(9.0f, 9.0f, 9.0f, 9.0f));
    wrinkles->Update();
    EXPECT_EQ(face->GetVector("_WrinkleWeights03"), QuorvEngine::Vector4(9.0f, 9.0f, 9.0f, 9.0f));
    // One changed weight is enough to rewrite the vector in full: the nines are replaced by 0.5
    // and 0.1, with zeros for the other two.
    event.SetWrinkleWeight1(0.1f);
    wrinkles->Update();
    EXPECT_EQ(face->GetVector("_WrinkleWeights03"), QuorvEngine::Vector4(0.5f, 0.1f, 0.0f, 0.0f));

    event.Unload();
    EXPECT_EQ(event.m_eventAttachedOwner, nullptr);
}

// ---- speech ----

TEST_F(ActorFaceTest, TheMouthRootIsFoundOnTheSecondPathAndAVisemeWithoutAClipSpoilsTheMouth)
{
    {
        AnimList list;
        Rig();
        // Only the second path exists on this rig, so the mouth is found only if the search goes
        // on after the first path fails.
        Transform* mouth = Chain(m_rig->transform(), ActorSpeechComponent::c_mouthRootPath2);
        ActorModel* model = Model("Second");
        Visemes(model, {{Anim("V_AA"), 1.0f}, {Anim("V_OO"), 1.0f}});
        ActorSpeechComponent speech(list, m_rig, m_animation, model);
        EXPECT_TRUE(speech.valid());
        EXPECT_EQ(speech.mouthRoot(), mouth);
        QuorvEngine::AnimationState* state = m_animation->GetState("V_OO");
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->layer, 62);
        EXPECT_EQ(state->blendMode, QuorvEngine::AnimationBlendMode::Additive);
        EXPECT_EQ(state->wrapMode, QuorvEngine::WrapMode::ClampForever);
        EXPECT_TRUE(state->Drives(mouth));
        EXPECT_FALSE(state->Drives(m_body));
        // The list was empty, so entries follow the order of the visemes and index 1 is V_OO.
        EXPECT_EQ(list[1]->m_animType, AnimationType::kSpeech);
    }
    {
        AnimList list;
        Rig();
        Chain(m_rig->transform(), ActorSpeechComponent::c_mouthRootPath);
        ActorModel* model = Model("Broken");
        Visemes(model, {{Anim("V_AA"), 1.0f}, {Anim("V_Mute", false), 1.0f}, {nullptr, 1.0f}});
        ActorSpeechComponent speech(list, m_rig, m_animation, model);
        EXPECT_FALSE(speech.valid()) << "one viseme without a clip spoils the whole mouth";
        EXPECT_TRUE(m_output.HasWarning("A Viseme doesn't have a clip, do you need to redo the Meta file?"));
        EXPECT_TRUE(m_output.HasWarning("An Viseme animation is not set correctly for this model: Broken"));
        float feather = 0.5f;
        // This source would set every viseme to 1. Neither the feather value nor the good viseme's
        // entry moves, so an invalid mouth stops before any result is written.
        speech.HandleDialog(list, feather, [](float, std::span<float> out) { std::fill(out.begin(), out.end(), 1.0f); }, 1.0f);
        EXPECT_EQ(feather, 0.5f);
        EXPECT_EQ(list[0]->m_weight, 0.0f);
    }
    {
        AnimList list;
        Rig();
        ActorModel* model = Model("Mute");
        Visemes(model, {{Anim("V_AA"), 1.0f}});
        ActorSpeechComponent speech(list, m_rig, m_animation, model);
        EXPECT_FALSE(speech.valid());
        EXPECT_TRUE(m_output.HasWarning("Problem with dialog for model: Mute"));
        EXPECT_TRUE(m_output.HasWarning(std::string("Cannot animate this character's mouth since it can't find the corresponding mouth root: ") +
                                        std::string(ActorSpeechComponent::c_mouthRootPath)));
    }
}

// The first part runs one line per case and looks at the feather value. The second keeps one mouth
// and feeds it several sources in turn to see how weights for the same viseme combine.
TEST_F(ActorFaceTest, TheStrongestSourceWinsPerVisemeAndTheFeatherModifierFollowsTheWeightedVisemes)
{
    struct Case
    {
        const char* name;
        std::vector<float> weights;
        float expectedFeather;
    };
    // The results fit a sum of weight times modifier capped at 1: 0.8 times 0.5 gives 0.4, while
    // 0.8 plus 0.6 gives 1.4 and ends at 1. With no viseme weighted the value passed in stays as
    // it was.
    const Case cases[] = {
        {"no viseme weighted", {0.0f, 0.0f, 0.0f}, 1.0f},
        {"one at 0.8 with modifier 0.5", {0.8f, 0.0f, 0.0f}, 0.4f},
        {"two at 0.8 and 0.6 with modifier 1", {0.0f, 0.8f, 0.6f}, 1.0f},
    };
    for (const Case& c : cases)
    {
        AnimList list;
        Rig();
        Chain(m_rig->transform(), ActorSpeechComponent::c_mouthRootPath);
        ActorModel* model = Model("Talker");
        Visemes(model, {{Anim("V_AA"), 0.5f}, {Anim("V_OO"), 1.0f}, {Anim("V_EE"), 1.0f}});
        ActorSpeechComponent speech(list, m_rig, m_animation, model);
        ASSERT_TRUE(speech.valid());
        // The feather value is read and changed through a reference, so each case has to start
        // again from 1.
        float feather = 1.0f;
        std::vector<float> weights = c.weights;
        speech.HandleDialog(list, feather, [&weights](float, std::span<float> out) { std::copy(weights.begin(), weights.end(), out.begin()); }, 1.0f);
        EXPECT_FLOAT_EQ(feather, c.expectedFeather) << c.name;
    }

    AnimList list;
    Rig();
    Chain(m_rig->transform(), ActorSpeechComponent::c_mouthRootPath);
    ActorModel* model = Model("Talker");
    Visemes(model, {{Anim("V_AA"), 1.0f}, {Anim("V_OO"), 1.0f}});
    ActorSpeechComponent speech(list, m_rig, m_animation, model);
    float feather = 1.0f;
    // Builds a source that gives the first viseme the chosen weight and the second 0.2. The weight
    // is captured by value because the returned function outlives this call.
    const auto source = [](float first) {
        return [first](float, std::span<float> out) {
            out[0] = first;
            out[1] = 0.2f;
        };
    };
    auto loud = source(0.7f);
    auto soft = source(0.3f);
    // The order soft, loud, soft tests both directions: the entry rises from 0.3 to 0.7 and then
    // stays there. Adding would give more than 0.7, and letting the last source win would give
    // 0.3.
    speech.HandleDialog(list, feather, soft, 1.0f);
    speech.HandleDialog(list, feather, loud, 1.0f);
    EXPECT_FLOAT_EQ(list[0]->m_weight, 0.7f);
    speech.HandleDialog(list, feather, soft, 1.0f);
    EXPECT_FLOAT_EQ(list[0]->m_weight, 0.7f) << "sources never add up";

    // The neutral mouth uses the first viseme and overwrites its weight, so 0.7 drops to 0.6
    // instead of the larger value winning. List entry and live state change together, both when it
    // is switched on and when it is switched off.
    speech.SetNeutralMouthEnabled(true, list, 0.6f);
    EXPECT_FLOAT_EQ(list[0]->m_weight, 0.6f);
    EXPECT_TRUE(list[0]->m_state->enabled);
    EXPECT_FLOAT_EQ(list[0]->m_state->weight, 0.6f);
    speech.SetNeutralMouthEnabled(false, list, 0.6f);
    EXPECT_EQ(list[0]->m_weight, 0.0f);
    EXPECT_FALSE(list[0]->m_state->enabled);

    // The second viseme still has the 0.2 from the last line, as the neutral mouth touched only
    // the first. This call is what clears it.
    speech.UpdateOutsideEvent(list);
    EXPECT_EQ(list[1]->m_weight, 0.0f);

    // A warm line allocates nothing.
    speech.HandleDialog(list, feather, loud, 1.0f);
    BrimorTest::AllocationCounter counter;
    speech.HandleDialog(list, feather, loud, 1.0f);
    EXPECT_EQ(counter.count(), 0);
}

// ---- look-at ----

class ActorLookAtTest : public ActorFaceTest
{
protected:
    // Makes a target at the given position. The fixture keeps it, so an event can point at it for
    // the length of the test.
    PlotloomData::LocatorInstance* Spot(const QuorvEngine::Vector3& at)
    {
        auto spot = std::make_unique<PlotloomData::LocatorInstance>();
        spot->SetLocalPosition(at);
        m_spots.push_back(std::move(spot));
        return m_spots.back().get();
    }

    // Active from 0 to 2, full weights unless given.
    PlotloomData::ActorLookatEvent& LookAt(DataEditor::SceneObject* target, float crossFade = 1.0f, float weight = 1.0f)
    {
        auto event = std::make_unique<PlotloomData::ActorLookatEvent>();
        event->duration = 2.0f;
        event->target = target;
        event->m_crossFade = crossFade;
        // The four weights share one value so a test can check whichever it likes. The eye clamp
        // is fixed at 0.7, which lets the reset test recognise it afterwards.
        event->overallWeight = event->bodyWeight = event->headWeight = event->eyesWeight = weight;
        event->clampWeightEyes = 0.7f;
        m_lookAts.push_back(std::move(event));
        return *m_lookAts.back();
    }

    // Events point at spots. Members are destroyed in reverse order, so the events go first and
    // the spots outlast them.
    std::vector<std::unique_ptr<PlotloomData::LocatorInstance>> m_spots;
    std::vector<std::unique_ptr<PlotloomData::ActorLookatEvent>> m_lookAts;
};

TEST_F(ActorLookAtTest, EventsShareTheWeightBudgetAndPullTheTargets)
{
    using QuorvEngine::Vector3;
    PlotloomData::ActorLookAtComponent look;
    EXPECT_EQ(look.HandleLookAtEvent(&LookAt(nullptr), 1.0f, false, 1.0f), 1.0f) << "no target, nothing";
    EXPECT_FALSE(look.active);

    // A full crossfade uses up the entire allowance, so the call returns 0. The following event
    // gets that 0 and must not pull the target towards its own place at 9.
    PlotloomData::ActorLookatEvent& first = LookAt(Spot(Vector3(2.0f, 0.0f, 0.0f)), 1.0f, 0.8f);
    EXPECT_EQ(look.HandleLookAtEvent(&first, 1.0f, false, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(look.m_headWeight, 0.8f);
    BrimorTest::ExpectNear(look.m_mainTargetPos, Vector3(2.0f, 0.0f, 0.0f), 1e-6f);
    EXPECT_EQ(look.HandleLookAtEvent(&LookAt(Spot(Vector3(9.0f, 0.0f, 0.0f))), 1.0f, false, 0.0f), 0.0f);
    BrimorTest::ExpectNear(look.m_mainTargetPos, Vector3(2.0f, 0.0f, 0.0f), 1e-6f);

    look.ResetLookAts();
    EXPECT_FLOAT_EQ(look.m_eyesWeightClamp, 0.7f) << "the eye clamp survives the reset";
    EXPECT_FALSE(look.active);
    // Two events at half crossfade each: the overall weight goes from 0.5 to 1.0, and the target
    // ends halfway between 0 and 4, at 2.
    look.HandleLookAtEvent(&LookAt(Spot(Vector3::zero), 0.5f), 1.0f, false, 1.0f);
    EXPECT_FLOAT_EQ(look.m_overallWeight, 0.5f);
    look.HandleLookAtEvent(&LookAt(Spot(Vector3(4.0f, 0.0f, 0.0f)), 0.5f), 1.0f, false, 1.0f);
    EXPECT_FLOAT_EQ(look.m_overallWeight, 1.0f);
    BrimorTest::ExpectNear(look.m_mainTargetPos, Vector3(2.0f, 0.0f, 0.0f), 1e-6f);

    // A first event in its last frame gives way to the next one.
    look.ResetLookAts();
    // Time 2 is the end of the event's span, which sets the last-frame flag. The next event then
    // replaces the weights, so the body weight is 0.3 and not the first event's 1.0.
    look.HandleLookAtEvent(&LookAt(Spot(Vector3::zero), 1.0f, 1.0f), 2.0f, false, 1.0f);
    EXPECT_TRUE(look.m_firstEventOnLastFrame);
    look.HandleLookAtEvent(&LookAt(Spot(Vector3::zero), 1.0f, 0.3f), 1.0f, false, 1.0f);
    EXPECT_FLOAT_EQ(look.m_bodyWeight, 0.3f);

    // A behaviour's call (-1) ignores the event's span.
    look.ResetLookAts();
    PlotloomData::ActorLookatEvent& late = LookAt(Spot(Vector3::zero));
    // The span now starts at 50, so time 1 lies outside it and the allowance comes back untouched.
    // The same event called with -1 takes all of it.
    late.startTime = 50.0f;
    EXPECT_EQ(look.HandleLookAtEvent(&late, 1.0f, false, 1.0f), 1.0f);
    EXPECT_EQ(look.HandleLookAtEvent(&late, -1.0f, true, 1.0f), 0.0f);
}

TEST_F(ActorLookAtTest, NoBoneAimsAtTheTargetAndEyesWithoutATargetFollowTheMainOne)
{
    using QuorvEngine::Vector3;
    PlotloomData::ActorLookatEvent& event = LookAt(Spot(Vector3(1.0f, 2.0f, 3.0f)));
    event.subTarget = "(none)";
    event.SetOffset(Vector3(0.0f, 1.0f, 0.0f));
    event.SetEyesOffset(Vector3(0.0f, 0.0f, 5.0f));
    Vector3 bare;
    // The offset is part of the returned position, (1, 2, 3) plus (0, 1, 0), while the third
    // argument receives the position without it.
    BrimorTest::ExpectNear(PlotloomData::ActorLookAtComponent::GetTargetPos(&event, 1.0f, bare, false), Vector3(1.0f, 3.0f, 3.0f), 1e-6f);
    BrimorTest::ExpectNear(bare, Vector3(1.0f, 2.0f, 3.0f), 1e-6f);
    // Eyes without a target of their own start from the main target's bare position. Only the
    // eyes' offset is added, so z becomes 8 and y stays 2, without the main offset.
    BrimorTest::ExpectNear(PlotloomData::ActorLookAtComponent::GetEyesTargetPos(&event, 1.0f, bare, false), Vector3(1.0f, 2.0f, 8.0f), 1e-6f);
    BrimorTest::ExpectNear(bare, Vector3(1.0f, 2.0f, 3.0f), 1e-6f);

    // With its own target the eyes leave the main one entirely: (-1, 0, 0) plus the eyes' offset
    // of 5 along z.
    event.eyesTarget = Spot(Vector3(-1.0f, 0.0f, 0.0f));
    BrimorTest::ExpectNear(PlotloomData::ActorLookAtComponent::GetEyesTargetPos(&event, 1.0f, bare, false), Vector3(-1.0f, 0.0f, 5.0f), 1e-6f);
}

}  // namespace
