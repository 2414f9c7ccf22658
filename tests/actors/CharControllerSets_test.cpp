/*
 * Exercises how a CharController installs character animation sets and how it then blends, pauses
 * and moves by the clips in them. One fixture starts an engine with a small rig, builds set
 * templates from clips it owns, hands them to ChangeAnimSet and inspects the resulting states,
 * props, attachments and logged texts. A second fixture extends it with root motion for the walk
 * slots and a navigation mesh floor, then drives the blend and walk updates by hand at a fixed
 * frame time. Order matters in both: a template is filled before it is installed, because
 * installation reads its clips and motion texts, and the engine goes down while the assets made
 * for it still exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharAnimSet.h"
#include "actors/CharController.h"
#include "actors/FWCharAnimSet.h"
#include "actors/WalkAnimationArea.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshFilter.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/json/JsonSerializer.h"
#include "screens/ObjectiveReminder.h"
#include "tests/support/CaptureOutput.h"
#include "tests/support/ResetGameStatics.h"
#include "tests/timeline/KeyCurves.h"
#include "timeline/RootMotionData.h"

namespace {

using namespace QuorvEngine;
using Slot = CharAnimSet::eCharMoveAnim;

// A rig with its controller in the active scene, and set templates of clips made here.
class CharControllerSetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Statics are cleared before the engine is made and again after it is gone, so what
        // another test left in the process does not reach this rig.
        BrimorTest::ResetGameStatics();
        m_engine = std::make_unique<Engine>();
        m_rig = Entity::Create("Quenna");
        Entity* reference = Entity::Create("Reference");
        reference->transform()->SetParent(m_rig->transform(), false);
        m_hand = Entity::Create("RightHand");
        m_hand->transform()->SetParent(reference->transform(), false);
        m_controller = m_rig->AddComponent<CharController>();
    }
    void TearDown() override
    {
        // The engine goes first, while the clips, records and texts its objects point at are still
        // alive. Left to the fixture's destructor the order would be the reverse: m_engine is
        // declared before those vectors, so it would be destroyed after them.
        m_engine.reset();
        BrimorTest::ResetGameStatics();
    }

    // The fixture keeps ownership and the caller gets a plain pointer. Clips sit behind
    // unique_ptr, so the pointer stays good when the vector grows.
    AnimationClip* Clip(float length)
    {
        m_clips.push_back(std::make_unique<AnimationClip>());
        m_clips.back()->length = length;
        return m_clips.back().get();
    }
    // A set template with a clip for each of the first `clips` slots.
    Entity* SetTemplate(const std::string& name, int32_t clips, Entity* prop = nullptr)
    {
        // Clip lengths differ by slot: slot 0 gets 1.0, slot 1 gets 1.1, slot 5 gets 1.5. The
        // locomotion tests count on the 1.1 of the slow walk, so changing this formula changes
        // their numbers.
        Entity* node = Entity::CreateTemplate(name);
        CharAnimSet* set = node->AddComponent<CharAnimSet>();
        for (int32_t slot = 0; slot < clips; ++slot)
            set->m_clips.emplace_back(Clip(1.0f + 0.1f * static_cast<float>(slot)));
        if (prop != nullptr)
        {
            // A prop needs a clip list as long as the character's, so that a slot index finds the
            // twin state in both. These clips are all 1.0 long, unlike the character's.
            set->m_Prop = prop;
            for (int32_t slot = 0; slot < clips; ++slot)
                set->m_PropClips.emplace_back(Clip(1.0f));
        }
        return node;
    }
    Entity* PropTemplate(const std::string& name)
    {
        Entity* prop = Entity::CreateTemplate(name);
        prop->AddComponent<Animation>();
        return prop;
    }
    // The object made is an FWCharAnimSet though the pointer returned is to its base. That makes
    // the static_cast back to FWCharAnimSet in the tests valid, while the same helper also serves
    // for attachment records. A null asset leaves m_prefabAsset itself null, not an asset holder
    // with nothing in it.
    EngineData::PrefabData* Record(Object* asset, const std::string& name = "Record")
    {
        auto record = std::make_unique<FWCharAnimSet>();
        record->nodeName = name;
        if (asset != nullptr)
        {
            record->m_prefabAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
            record->m_prefabAsset->m_asset = asset;
        }
        m_records.push_back(std::move(record));
        return m_records.back().get();
    }
    // Null until a first set has been installed.
    CharAnimSet* Installed() const { return m_controller->CurrentAnimSet().animSet.get(); }

    std::unique_ptr<Engine> m_engine;
    Entity* m_rig = nullptr;
    Entity* m_hand = nullptr;
    CharController* m_controller = nullptr;
    std::vector<std::unique_ptr<AnimationClip>> m_clips;
    std::vector<std::unique_ptr<EngineData::PrefabData>> m_records;
    std::vector<std::unique_ptr<TextAsset>> m_texts;
};

// Counts whole-string matches; a text that merely contains the wanted one is not counted.
size_t CountOf(const std::vector<std::string>& texts, const std::string& text) { return static_cast<size_t>(std::count(texts.begin(), texts.end(), text)); }

TEST_F(CharControllerSetsTest, TheFirstInstallationMakesTheWalkSlotsAndStandsOnTheIdle)
{
    BrimorTest::CaptureOutput output;
    m_controller->ChangeAnimSet(SetTemplate("WalkSet", 6), nullptr, nullptr);
    ASSERT_NE(Installed(), nullptr);
    EXPECT_TRUE(output.HasMsg("CharController.ChangeAnimSet: changed character animation set to WalkSet."));
    // The three walk slots in rising order of speed. A first installation writes them to both the
    // current and the default list, and the base slot is the last of them, kJog.
    const CharAnimSet::WalkSlots standard = {Slot::kWalkSlow, Slot::kWalk, Slot::kJog};
    EXPECT_EQ(m_controller->m_currentAnims, standard);
    EXPECT_EQ(m_controller->m_defaultAnims, standard);
    EXPECT_EQ(m_controller->m_baseAnim, Slot::kJog);
    EXPECT_EQ(m_rig->GetComponent<ObjectiveReminder>(), nullptr) << "six clips have no objective look";

    // Every clip plays under its slot's name, looping on the base layer, off until blended in.
    Animation* animation = m_rig->GetComponent<Animation>();
    ASSERT_EQ(m_controller->m_animStates.size(), 6u);
    for (int32_t slot = 0; slot < 6; ++slot)
    {
        AnimationState* state = m_controller->m_animStates[static_cast<size_t>(slot)];
        // Comparing pointers proves that the controller's list and the Animation component hold
        // the same state object, so a change made through one is seen through the other.
        ASSERT_EQ(state, animation->GetState(Installed()->GetAnimName(slot))) << slot;
        EXPECT_EQ(state->wrapMode, WrapMode::Loop);
        EXPECT_EQ(state->layer, 0);
        EXPECT_EQ(state->enabled, slot == Slot::kIdle);
        EXPECT_EQ(state->weight, slot == Slot::kIdle ? 1.0f : 0.0f);
    }
    // Validity follows the installed clips: kWalkFast lies within the six, kObjectiveLookEnter
    // lies beyond them, and a negative index is refused instead of being used to index the list.
    EXPECT_TRUE(m_controller->IsAnimValid(Slot::kWalkFast));
    EXPECT_FALSE(m_controller->IsAnimValid(Slot::kObjectiveLookEnter));
    EXPECT_FALSE(m_controller->IsAnimValid(-1));

    // Reinstalling the same template reuses its node below the rig; seven clips bring the objective look.
    Entity* seven = SetTemplate("LookSet", 7);
    m_controller->ChangeAnimSet(seven, nullptr, nullptr);
    m_controller->ChangeAnimSet(seven, nullptr, nullptr);
    // Three installations leave two set nodes below the rig, one for WalkSet and one for LookSet,
    // because the second LookSet call finds the node made by the first.
    EXPECT_EQ(m_rig->GetComponentsInChildren<CharAnimSet>(true).size(), 2u);
    EXPECT_NE(m_rig->GetComponent<ObjectiveReminder>(), nullptr);
    EXPECT_EQ(animation->GetState("kWalk"), m_controller->m_animStates[Slot::kWalk]);
    // The clip playing is the very object the template refers to, so templates and installed sets
    // share clips, and a clip has to outlive both.
    EXPECT_EQ(animation->GetClip("kWalk"), seven->GetComponent<CharAnimSet>()->m_clips[Slot::kWalk].get());
}

TEST_F(CharControllerSetsTest, StatesAreEnabledAndResetWithTheirPropTwins)
{
    m_controller->ChangeAnimSet(SetTemplate("CarrySet", 6, PropTemplate("Basket")), nullptr, nullptr);
    ASSERT_EQ(m_controller->m_propAnimStates.size(), 6u);
    AnimationState& walk = *m_controller->m_animStates[Slot::kWalk];
    AnimationState& prop = *m_controller->m_propAnimStates[Slot::kWalk];
    // Both twins start at a time other than zero, so the checks below can tell a kept time from a
    // rewound one.
    walk.time = prop.time = 0.4f;
    // The second argument chooses whether the time is rewound and the third is the weight. Here
    // 0.4 stays and the weight becomes 0.6; the next call rewinds to 0 and leaves the weight at
    // 0.6.
    m_controller->EnableAnimState(Slot::kWalk, false, 0.6f);
    EXPECT_TRUE(walk.enabled && prop.enabled);
    EXPECT_EQ(prop.weight, 0.6f);
    EXPECT_EQ(walk.time, 0.4f);
    m_controller->EnableAnimState(Slot::kWalk, true, -1);  // a negative weight keeps it
    EXPECT_EQ(walk.weight, 0.6f);
    EXPECT_EQ(prop.time, 0.0f);

    m_controller->m_previousTimes[Slot::kWalk] = 0.3f;
    // The flag decides about the remembered previous time alone: false switches the state off but
    // keeps 0.3, true clears it as well. That time is where the next root motion step is measured
    // from.
    m_controller->ResetAnimState(Slot::kWalk, false);
    EXPECT_FALSE(walk.enabled || prop.enabled);
    EXPECT_EQ(prop.weight, 0.0f);
    EXPECT_EQ(m_controller->m_previousTimes[Slot::kWalk], 0.3f);
    m_controller->ResetAnimState(Slot::kWalk, true);
    EXPECT_EQ(m_controller->m_previousTimes[Slot::kWalk], 0.0f);
}

TEST_F(CharControllerSetsTest, AnAreasSlotsSurviveASetChangeAndOnlyInstalledCharactersAreOverridden)
{
    Entity* areaNode = Entity::Create("CarefulSteps");
    WalkAnimationArea* area = areaNode->AddComponent<WalkAnimationArea>();
    area->m_partialStickWalk = Slot::kWalkSlow;
    // One engine frame has to pass before the area's slots are used, as that frame replaces the
    // kWalkSlow given above with kWalk.
    m_engine->Step(1.0f / 30.0f);
    EXPECT_EQ(area->m_partialStickWalk, Slot::kWalk) << "the first frame sets the partial-stick walk";

    Collider* body = m_rig->GetComponent<CapsuleCollider>();
    ASSERT_NE(body, nullptr);
    // No set yet: entering overrides nothing.
    area->OnTriggerEnter(body);
    // The area checks for initialized defaults before it overrides. A collider turned away here is
    // not entered in m_collidersSet either, which leaves OnTriggerStay free to pick it up later.
    EXPECT_FALSE(m_controller->DefaultAnimsInitialized());
    EXPECT_TRUE(area->m_collidersSet.empty());

    // Installed while inside: the next frame inside overrides.
    m_controller->ChangeAnimSet(SetTemplate("WalkSet", 6), nullptr, nullptr);
    area->OnTriggerStay(body);
    const CharAnimSet::WalkSlots careful = {Slot::kWalk, Slot::kWalk, Slot::kWalkFast};
    EXPECT_EQ(m_controller->m_currentAnims, careful);

    // A set change inside keeps the area's slots and makes them the defaults, so leaving keeps them.
    m_controller->ChangeAnimSet(SetTemplate("OtherSet", 6), nullptr, nullptr);
    EXPECT_EQ(m_controller->m_defaultAnims, careful);
    // Leaving puts back the controller's defaults. Since the set change copied the area's {kWalk,
    // kWalk, kWalkFast} into them, putting them back changes nothing, and the walk slots of the
    // first installation do not return.
    area->OnTriggerExit(body);
    EXPECT_EQ(m_controller->m_currentAnims, careful);
    EXPECT_TRUE(area->m_collidersSet.empty());
}

TEST_F(CharControllerSetsTest, TheSamePropTemplateKeepsThePropAndAnAttachedObjectReplacesIt)
{
    Entity* basket = PropTemplate("Basket");
    m_controller->ChangeAnimSet(SetTemplate("CarrySet", 6, basket), nullptr, nullptr);
    // Held as a Ref so that the test can ask after destruction whether the entity is gone; a plain
    // pointer would dangle there.
    Ref<Entity> prop = Installed()->m_PropInstance;
    ASSERT_TRUE(prop);
    EXPECT_EQ(prop->transform()->parent(), m_rig->transform()) << "beside the set's node";
    EXPECT_TRUE(m_controller->CurrentAnimSet().HasProp());

    m_controller->ChangeAnimSet(SetTemplate("CarryFastSet", 6, basket), nullptr, nullptr);
    EXPECT_EQ(Installed()->m_PropInstance.get(), prop.get());
    // Destruction is requested first and carried out later, so an unchanged pointer alone would
    // not prove that the prop survives.
    EXPECT_FALSE(prop->IsDestroyRequested());

    Entity* lantern = Entity::CreateTemplate("Lantern");
    EngineData::PrefabData* lanternRecord = Record(lantern, "Lantern");
    // This set names the basket as its prop too, yet the attachment record wins: the prop is
    // destroyed and HasProp() turns false.
    m_controller->ChangeAnimSet(SetTemplate("LanternSet", 6, basket), lanternRecord, m_hand->transform());
    // The step lets the requested destruction take effect; before it the Ref could still find the
    // prop.
    m_engine->Step(1.0f / 30.0f);
    EXPECT_FALSE(prop) << "an attached object destroys the prop";
    EXPECT_FALSE(m_controller->CurrentAnimSet().HasProp());
    Entity* attached = m_controller->m_AttachObj.get();
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->transform()->parent(), m_hand->transform());
    EXPECT_EQ(attached->transform()->localPosition(), Vector3::zero);
    EXPECT_EQ(m_controller->CurrentAnimSet().socketName, "RightHand");
    EXPECT_EQ(m_controller->CurrentAnimSet().attachObjectPrefab, lanternRecord);

    // Outside free roam the attachment is hidden; shown again on request; no object removes it.
    EXPECT_FALSE(attached->activeSelf());
    m_controller->SetAttachObjActive(true);
    EXPECT_TRUE(attached->activeSelf());
    m_controller->AttachObject(nullptr, m_hand->transform());
    // Removal is deferred like that of the prop, so the hand's child count is read after a frame.
    m_engine->Step(1.0f / 30.0f);
    EXPECT_EQ(m_controller->m_AttachObj.get(), nullptr);
    EXPECT_EQ(m_hand->transform()->childCount(), 0);
}

TEST_F(CharControllerSetsTest, MissingSetsAndRecordsReportAndKeepTheInstalledSet)
{
    m_controller->ChangeAnimSet(SetTemplate("WalkSet", 6), nullptr, nullptr);
    CharAnimSet* installed = Installed();
    BrimorTest::CaptureOutput output;

    m_controller->ChangeAnimSet(static_cast<Entity*>(nullptr), nullptr, nullptr);
    EXPECT_TRUE(output.HasError("ChangeAnimSet() - Anim Set is null! Unable to change current Anim Set"));
    m_controller->ChangeAnimSet(Entity::CreateTemplate("NotASet"), nullptr, nullptr);
    EXPECT_TRUE(output.HasError("ChangeAnimSet() - newSet created from prefab is null! Unable to change current Anim Set"));
    // The cast picks the overload that takes a record. The same call with a plain null would not
    // say which of the two is meant, hence the casts on the null arguments as well.
    m_controller->ChangeAnimSet(static_cast<FWCharAnimSet*>(Record(nullptr, "EmptyRecord")), nullptr, nullptr);
    EXPECT_TRUE(output.HasMsg("CharController.ChangeAnimSet: anim set EmptyRecord does not have a valid prefab asset."));
    // A record whose asset is no scene node, and no record without a default set.
    m_controller->ChangeAnimSet(static_cast<FWCharAnimSet*>(Record(Clip(1.0f))), nullptr, nullptr);
    m_controller->ChangeAnimSet(static_cast<FWCharAnimSet*>(nullptr), nullptr, nullptr);
    // The three are the null entity, the record holding a clip, and the null record while no
    // default set is given. The node without a CharAnimSet and the record without an asset have
    // messages of their own and do not count here.
    EXPECT_EQ(CountOf(output.Errors(), "ChangeAnimSet() - Anim Set is null! Unable to change current Anim Set"), 3u);
    EXPECT_EQ(Installed(), installed);

    // With a default set, no record installs it; every move state then starts from rest.
    Entity* fallback = SetTemplate("DefaultSet", 6);
    m_controller->m_DefaultAnimSet = fallback->GetComponent<CharAnimSet>();
    m_controller->ChangeAnimSet(static_cast<FWCharAnimSet*>(nullptr), nullptr, nullptr);
    ASSERT_NE(Installed(), installed);
    // Searches within the name, so the installed node may carry more than the template's name.
    EXPECT_NE(Installed()->entity()->name().find("DefaultSet"), std::string::npos);
    // A first installation switches the idle on, but replacing a set leaves even the idle
    // disabled; blending it in is left to the calls that follow.
    EXPECT_FALSE(m_controller->m_animStates[Slot::kIdle]->enabled);
    // An invalid record re-installs the default set too; a valid one its own template.
    m_controller->SetupAnimSet(CharController::CurrentAnimSetInfo{});
    EXPECT_NE(Installed()->entity()->name().find("DefaultSet"), std::string::npos);
}

TEST_F(CharControllerSetsTest, RootMotionTextsAndExtrasAreReadOncePerSet)
{
    EngineData::RootMotionData walk;
    // Curve values are a hundred times the position read back: 120 at one second comes out of
    // GetPositionAtTime as 1.2.
    walk.transZ = BrimorTest::LineCurve(120.0f);
    const std::string text = DataEditor::JsonSerializer::SerializeObject(walk, DataEditor::JsonFormat::kMinimal);
    Entity* node = SetTemplate("ExtraSet", 6);
    CharAnimSet* set = node->GetComponent<CharAnimSet>();
    auto textAsset = [this](const std::string& name, const std::string& body) {
        m_texts.push_back(std::make_unique<TextAsset>(name, std::vector<uint8_t>(body.begin(), body.end())));
        return m_texts.back().get();
    };
    // The list covers a missing asset, a text that does not parse and a good one. The first two
    // both yield null data, but their places are kept, so index 2 still finds the walk.
    set->m_motionDataAssets = {nullptr, textAsset("Broken", "{ not json"), textAsset("Walk", text)};
    set->m_idleExtras = {Ref<AnimationClip>(Clip(2.0f)), nullptr, Ref<AnimationClip>(Clip(3.0f))};
    // One weight for three extras: the missing ones count as 1, which gives 2 + 1 + 1 = 4. The
    // empty middle extra keeps its share of the total although no state is made for it.
    set->m_idleExtrasWeights = {2.0f};
    set->m_walkExtras = {Ref<AnimationClip>(Clip(2.0f))};

    BrimorTest::CaptureOutput output;
    m_controller->ChangeAnimSet(node, nullptr, nullptr);
    CharAnimSet* installed = Installed();
    EXPECT_EQ(CountOf(output.Errors(), "Null motion data at index 1"), 1u);
    EXPECT_EQ(installed->MotionData(0), nullptr);
    EXPECT_EQ(installed->MotionData(1), nullptr);
    ASSERT_NE(installed->MotionData(2), nullptr);
    EXPECT_FLOAT_EQ(installed->MotionData(2)->GetPositionAtTime(1.0f).z, 1.2f);
    EXPECT_EQ(installed->MotionData(7), nullptr);

    // Weights padded with 1, names only for extras with a clip.
    EXPECT_EQ(installed->m_idleExtrasWeights, (std::vector<float>{2, 1, 1}));
    EXPECT_EQ(m_controller->m_idleExtrasTotalWeight, 4.0f);
    EXPECT_EQ(m_controller->m_walkExtrasTotalWeight, 1.0f);
    Animation* animation = m_rig->GetComponent<Animation>();
    // Names carry the position in the extras list, not a running count of usable clips, so the gap
    // at 1 stays and the third extra is IdleExtra2.
    EXPECT_EQ(animation->GetState("IdleExtra1"), nullptr);
    AnimationState* extra = animation->GetState("IdleExtra2");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->blendMode, AnimationBlendMode::Additive);
    EXPECT_EQ(extra->wrapMode, WrapMode::Once);
    EXPECT_EQ(extra->layer, 1);
    EXPECT_NE(animation->GetState("WalkExtra0"), nullptr);

    // Installing it again reads nothing twice; a set change takes its clips off.
    m_controller->ChangeAnimSet(node, nullptr, nullptr);
    EXPECT_EQ(CountOf(output.Errors(), "Null motion data at index 1"), 1u);
    // A set of two clips shows that removal reaches both kinds of state: the extras and the slots
    // that the new set does not fill.
    m_controller->ChangeAnimSet(SetTemplate("PlainSet", 2), nullptr, nullptr);
    EXPECT_EQ(animation->GetState("IdleExtra2"), nullptr);
    EXPECT_EQ(animation->GetState("kWalkFast"), nullptr);
}

TEST_F(CharControllerSetsTest, PauseSavesTheSpeedsOnceAndRestoresOnlyWhatItSaved)
{
    m_controller->ChangeAnimSet(SetTemplate("WalkSet", 6), nullptr, nullptr);
    for (AnimationState* state : m_controller->m_animStates)
        state->speed = 1.5f;
    m_controller->Pause(true);
    // The second call finds speeds already at 0. Saving again would overwrite 1.5 with 0, and the
    // character would stay frozen after the pause.
    m_controller->Pause(true);
    // Eight entries for six clips: the size of this list is not the number of states, so it must
    // not be used to bound a walk over m_animStates.
    ASSERT_EQ(m_controller->m_pauseSpeeds.size(), 8u);
    EXPECT_EQ(m_controller->m_pauseSpeeds[Slot::kWalk], 1.5f);
    EXPECT_EQ(m_controller->m_animStates[Slot::kWalk]->speed, 0.0f);
    m_controller->Pause(false);
    EXPECT_EQ(m_controller->m_animStates[Slot::kWalk]->speed, 1.5f);
    EXPECT_TRUE(m_controller->m_pauseSpeeds.empty());

    // The set changed during the pause: nothing is restored, the list is emptied.
    m_controller->Pause(true);
    m_controller->ChangeAnimSet(SetTemplate("LookSet", 7), nullptr, nullptr);
    // A speed that is neither 0 nor the saved 1.5, so a wrong restore onto the new set's state
    // would show.
    m_controller->m_animStates[Slot::kWalk]->speed = 0.25f;
    m_controller->Pause(false);
    EXPECT_EQ(m_controller->m_animStates[Slot::kWalk]->speed, 0.25f);
    EXPECT_TRUE(m_controller->m_pauseSpeeds.empty());
}

}  // namespace

namespace {

// A set whose walks move forward by their root motion: 1 m/s on each walk slot; the idle has none.
class CharControllerLocomotionTest : public CharControllerSetsTest
{
protected:
    // Everything the set needs is in place before ChangeAnimSet, because the motion texts are read
    // once at installation. The nav agent is activated after the mesh has been built for it to
    // stand on.
    void SetUp() override
    {
        CharControllerSetsTest::SetUp();
        Entity* node = SetTemplate("WalkSet", 6);
        CharAnimSet* set = node->GetComponent<CharAnimSet>();
        EngineData::RootMotionData forward;
        forward.transZ = BrimorTest::LineCurve(100.0f);
        const std::string text = DataEditor::JsonSerializer::SerializeObject(forward, DataEditor::JsonFormat::kMinimal);
        // An empty entry for the idle keeps the motion list in step with the slots; without it
        // each walk would read its neighbour's motion.
        set->m_motionDataAssets.emplace_back(nullptr);
        for (int32_t slot = 1; slot < 6; ++slot)
        {
            m_texts.push_back(std::make_unique<TextAsset>("Motion", std::vector<uint8_t>(text.begin(), text.end())));
            set->m_motionDataAssets.emplace_back(m_texts.back().get());
        }
        m_controller->ChangeAnimSet(node, nullptr, nullptr);
        // Root motion moves the character through its agent, on a floor of navigation mesh.
        Scene* scene = m_rig->scene();
        Mesh* mesh = Mesh::Create("Floor");
        mesh->SetVertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
        // Two triangles cover the 10 by 10 square, wound so that the cross product of their edges
        // points up along y.
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        Entity* ground = Entity::Create("Ground", scene);
        ground->AddComponent<MeshFilter>()->sharedMesh = mesh;
        ground->AddComponent<NavMeshSource>();
        // A fatal failure here leaves SetUp at once, and the test body is then skipped, though
        // TearDown still runs.
        ASSERT_TRUE(NavMesh::BuildForScene(scene));
        m_controller->ActivateNavAgent();
        m_engine->Step(c_frame);  // the frame time the blend reads
    }
    void TearDown() override
    {
        // The mesh was built from the scene, so it is dropped while the engine that owns the scene
        // is still there.
        NavMesh::DropAll();
        CharControllerSetsTest::TearDown();
    }
    // Looks the state up at the time of the call. A set change takes states away, so don't hold
    // the reference across ChangeAnimSet.
    AnimationState& State(int32_t slot) const { return *m_controller->m_animStates[static_cast<size_t>(slot)]; }

    static constexpr float c_frame = 1.0f / 30.0f;
};

TEST_F(CharControllerLocomotionTest, AFullStickFromStandingLeadsWithTheFirstWalkAndHandsOverInStep)
{
    // A time other than zero, to show that SetupNewAnim rewinds the leading walk.
    State(Slot::kWalkSlow).time = 0.5f;
    m_controller->SetupNewAnim(Vector3(0, 0, 1), 0, 1);
    EXPECT_EQ(m_controller->m_baseAnim, Slot::kWalkSlow);
    EXPECT_EQ(State(Slot::kWalkSlow).time, 0.0f) << "from the start of its cycle";
    EXPECT_EQ(m_controller->m_targetProgression, 2.0f);

    float previous = 0;
    bool handedOver = false;
    for (int32_t frame = 0; frame < 12 && !handedOver; ++frame)
    {
        // Half way through the first step segment of the slow walk when the hand-over comes.
        State(Slot::kWalkSlow).time = 0.15f * State(Slot::kWalkSlow).length();
        m_controller->UpdateBlend();
        // Progression rises by 7 per second, 0.2333 a frame, and is capped at the target of 2. Six
        // updates reach 1.4 and the seventh 1.6333, so the hand-over at 1.5 comes on the seventh,
        // well within the limit of twelve.
        EXPECT_NEAR(m_controller->m_currProgression - previous, std::min(7.0f * c_frame, 2.0f - previous), 1e-5f);
        previous = m_controller->m_currProgression;
        handedOver = m_controller->m_baseAnim == Slot::kWalk;
        EXPECT_EQ(handedOver, m_controller->m_currProgression >= 1.5f) << m_controller->m_currProgression;
    }
    ASSERT_TRUE(handedOver);
    // The time is carried over by step segment, not by plain fraction of the cycle: 0.15 in the
    // slow walk becomes 0.18 in the walk, the matching point between footfalls. Copying 0.15 would
    // put the feet out of step.
    EXPECT_NEAR(State(Slot::kWalk).time / State(Slot::kWalk).length(), 0.18f, 1e-5f);

    // A held jog from standing jumps straight to the full-stick walk.
    m_controller->ChangeAnimSet(m_controller->CurrentAnimSet().animSetPrefab.get(), nullptr, nullptr);
    m_controller->SetupNewAnim(Vector3(0, 0, 1), 1, 1);
    EXPECT_EQ(m_controller->m_targetProgression, 3.0f);
    EXPECT_EQ(m_controller->m_currProgression, 2.0f);
}

TEST_F(CharControllerLocomotionTest, PassingTheEndOfTheCycleMovesByTheWholeRootMotionCovered)
{
    m_controller->SetupNewAnim(Vector3(0, 0, 1), 0, 1);
    m_controller->m_moveDirection = Vector3(0, 0, 1);
    AnimationState& lead = State(Slot::kWalkSlow);
    lead.enabled = true;
    lead.weight = 1;
    ASSERT_FLOAT_EQ(lead.length(), 1.1f);
    // The step runs from 1.0 to 1.21 on a clip 1.1 long, so it crosses the end once and leaves
    // 1.21 - 1.1 = 0.11. Subtracting positions at the two wrapped times would give 0.11 - 1.0 and
    // throw the character backwards.
    m_controller->m_previousTimes[Slot::kWalkSlow] = 1.0f;
    lead.time = 1.21f;
    const Vector3 start = m_rig->transform()->position();
    // Progression and fade are set by hand because UpdateWalkAnims is called here without
    // UpdateBlend before it.
    m_controller->m_currProgression = 1;
    m_controller->m_currentFade = 0;
    m_controller->UpdateWalkAnims();
    EXPECT_NEAR(lead.time, 0.11f, 1e-5f);
    // From 1.0 to the end at 1.1, then from the start to 0.11: 0.21 m.
    EXPECT_NEAR((m_rig->transform()->position() - start).z, 0.21f, 1e-4f);
    // The remembered position belongs to the wrapped time, 0.11, and not to the distance moved,
    // 0.21.
    EXPECT_NEAR(m_controller->m_prevPos.z, 0.11f, 1e-5f);
}

TEST_F(CharControllerLocomotionTest, StoppingFadesTheWalksAndThenRestsOnTheIdle)
{
    m_controller->SetupNewAnim(Vector3(0, 0, 1), 0, 1);
    // Ten updates allow for 2.33 of progression, enough to reach the target of 2 from standing.
    for (int32_t frame = 0; frame < 10; ++frame)
        m_controller->UpdateBlend();
    ASSERT_TRUE(m_controller->IsWalking());
    m_controller->SetupIdle();
    int32_t frames = 0;
    // Weights fall by 2 per second, so a full weight of 1 is gone in 15 frames; the limit of 40
    // stops the loop if the fade never ends.
    while (m_controller->IsWalking() && frames < 40)
    {
        const float before = State(Slot::kWalk).weight;
        m_controller->UpdateBlendIdle();
        ++frames;
        // The last step may have less than a full 0.0667 left to take, so the rate is checked only
        // while the walk is still enabled.
        if (State(Slot::kWalk).enabled)
        {
            EXPECT_NEAR(before - State(Slot::kWalk).weight, 2.0f * c_frame, 1e-5f);
        }
        float walks = 0;
        for (int32_t slot : {Slot::kWalkSlow, Slot::kWalk, Slot::kJog})
            walks += State(slot).weight;
        // The idle gets whatever the walks leave free, so the weights add up to 1 throughout the
        // fade.
        EXPECT_NEAR(State(Slot::kIdle).weight, std::clamp(1.0f - walks, 0.0f, 1.0f), 1e-5f);
        EXPECT_EQ(m_controller->m_charAnimState, Slot::kWalk);
    }
    EXPECT_LT(frames, 40);
    m_controller->UpdateBlendIdle();
    EXPECT_EQ(State(Slot::kIdle).weight, 1.0f);
    EXPECT_FALSE(State(Slot::kWalk).enabled);
}

TEST_F(CharControllerLocomotionTest, AnExtraIdlePlaysAfterItsWaitAndFadesOutWhenTheCharacterWalks)
{
    Entity* node = SetTemplate("FidgetSet", 6);
    CharAnimSet* set = node->GetComponent<CharAnimSet>();
    set->m_idleExtras = {Ref<AnimationClip>(Clip(2.0f)), Ref<AnimationClip>(Clip(2.0f))};
    m_controller->ChangeAnimSet(node, nullptr, nullptr);
    // Walk, then stop: the idle comes back and the wait for an extra begins.
    m_controller->SetupNewAnim(Vector3(0, 0, 1), 0, 1);
    for (int32_t frame = 0; frame < 10; ++frame)
        m_controller->UpdateBlend();
    // Proves that the walk has fully replaced the idle, so the timer checked below is started by
    // the stop.
    ASSERT_FALSE(State(Slot::kIdle).enabled);
    m_controller->SetupIdle();
    ASSERT_TRUE(m_controller->m_extrasTimer.Running());
    EXPECT_GE(m_controller->m_extrasTimer.m_time, set->c_minIdleExtrasTime);
    EXPECT_LE(m_controller->m_extrasTimer.m_time, set->c_maxIdleExtrasTime);

    int32_t frames = 0;
    // At most 330 frames, 11 seconds, which must stay longer than c_maxIdleExtrasTime. The counter
    // rises only while no extra is playing, so afterwards it equals the number of updates run.
    while (m_controller->m_currentExtraIdle == nullptr && frames++ < 11 * 30)
    {
        m_controller->UpdateBlendIdle();
        m_controller->UpdateExtrasTimer(true);
    }
    AnimationState* extra = m_controller->m_currentExtraIdle;
    ASSERT_NE(extra, nullptr);
    // One frame of slack, since the wait is used up in whole frames.
    EXPECT_GE(static_cast<float>(frames) * c_frame, set->c_minIdleExtrasTime - c_frame);
    EXPECT_TRUE(m_controller->UsingExtra());
    EXPECT_TRUE(extra->enabled);
    // Either of the two extras may have been chosen, so the expected name is built from the index
    // that the controller reports.
    EXPECT_EQ(extra->name(), "IdleExtra" + std::to_string(m_controller->m_idleExtraIndex));
    EXPECT_EQ(m_controller->m_previousIdleExtraIndex, m_controller->m_idleExtraIndex);
    EXPECT_FALSE(m_controller->m_extraFading);

    // Walking off fades it out once; when it has run out it is forgotten and the wait starts again.
    m_controller->SetupNewAnim(Vector3(0, 0, 1), 0, 1);
    m_controller->UpdateBlend();
    m_controller->UpdateExtrasTimer(true);
    EXPECT_TRUE(m_controller->m_extraFading);
    // Jumps to the end of the clip in place of playing it out; the next timer update then treats
    // the extra as finished.
    extra->time = extra->length();
    m_controller->UpdateExtrasTimer(true);
    EXPECT_EQ(m_controller->m_currentExtraIdle, nullptr);
    EXPECT_EQ(m_controller->m_idleExtraIndex, -1);
    EXPECT_FALSE(m_controller->m_extraFading);
    EXPECT_TRUE(m_controller->m_extrasTimer.Running());
}

}  // namespace
