/*
 * Checks effect components whose fields are driven by timeline keys. A key is written through the
 * static setters, addressed by the hashes of a class name and a property name, and the next engine
 * step carries the value to a material, texture offset or entity. Write counts and an allocation
 * counter verify that unchanged values are not written again and that a warmed-up frame allocates
 * nothing. The particle tests build a character rig and follow an effect from its host to a bone
 * and along its checkpoints.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "actors/CharController.h"
#include "actors/OMSkeleton.h"
#include "effects/GlowController.h"
#include "effects/MaterialController.h"
#include "effects/ParticleAttach.h"
#include "effects/ParticleAttachController.h"
#include "effects/SkydomeController.h"
#include "effects/SpriteSheetAnim.h"
#include "effects/WetStrengthController.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "foundation/files/StringHash.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CaptureOutput.h"
#include "effects/GameObjActivator.h"
#include "timeline/KeyablePropertiesAttributeSetters.h"

namespace {

using namespace QuorvEngine;
using Setters = KeyablePropertiesAttributeSetters;

// Thirty steps make one second, which the timing of the particle test counts on.
constexpr float c_frame = 1.0f / 30.0f;

// The setters take hashes instead of names, so each key in these tests goes through here.
uint32_t Tag(const std::string& name) { return CommonTools::Utils::StringHash::MakeTag(name); }

// Uses a bare engine per test, without a game master: the effects need only a scene and stepped
// frames.
class KeyedEffectControllersTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The shared value tables and the skybox are static. Left filled, they would feed one
        // test's values to materials of the same name in the next.
        MaterialController::m_sharedFloatValues.clear();
        MaterialController::m_sharedVector3Values.clear();
        MaterialController::m_sharedColorValues.clear();
        RenderSettings::SetSkybox(nullptr);
    }

    Entity* Node(const std::string& name, Entity* parent = nullptr)
    {
        Entity* node = Entity::Create(name, m_engine.entryScene());
        if (parent != nullptr)
            node->transform()->SetParent(parent->transform(), false);
        return node;
    }

    // Two calls with one name give two separate materials; the tests of shared values depend on
    // having only the name in common.
    static Material* MakeMaterial(const std::string& name)
    {
        Material* material = Material::Create();
        material->SetName(name);
        return material;
    }

    void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            m_engine.Step(c_frame);
    }

    Engine m_engine;
    BrimorTest::CaptureOutput m_output;
};

TEST_F(KeyedEffectControllersTest, AGlowStartsFromItsAuthoredLookAndWritesOnlyChanges)
{
    Material* authored = MakeMaterial("Glow");
    // The look is set before the controller is added, because AddComponent already copies the
    // material and reads the fade from it; no frame has run when that is checked.
    authored->SetFloat("_InvFade", 0.7f);
    authored->SetColor("_Color", Color(0.2f, 0.4f, 0.6f, 1.0f));
    Entity* node = Node("Ember");
    auto* renderer = node->AddComponent<MeshRenderer>();
    renderer->sharedMaterials = {authored};
    auto* glow = node->AddComponent<GlowController>();
    ASSERT_NE(glow->m_glowMaterial.get(), nullptr);
    EXPECT_NE(glow->m_glowMaterial.get(), authored) << "a private copy";
    EXPECT_FLOAT_EQ(glow->m_softParticleFactor, 0.7f);
    Frames(1);
    Material* own = glow->m_glowMaterial.get();
    // Counted after the first frame, so the initial writes do not blur the comparison.
    const int32_t colorWrites = own->writeCount("_Color");
    const int32_t fadeWrites = own->writeCount("_InvFade");

    for (int32_t i = 0; i < 5; ++i)
    {
        Setters::SetAttributeColor32(glow, Tag("GlowController"), Tag("color"), Color32(255, 0, 0, 255));
        Frames(1);
    }
    EXPECT_EQ(own->writeCount("_Color"), colorWrites + 1) << "the same colour every frame writes once";
    EXPECT_EQ(own->GetColor("_Color"), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(own->writeCount("_InvFade"), fadeWrites);
    // Two frames follow a single key: the first writes the new fade, the second must find it
    // unchanged.
    Setters::SetAttributeFloat(glow, Tag("GlowController"), Tag("softParticleFactor"), 0.25f);
    Frames(2);
    EXPECT_EQ(own->writeCount("_InvFade"), fadeWrites + 1);
    EXPECT_FLOAT_EQ(authored->GetFloat("_InvFade"), 0.7f) << "the shared material is left alone";
}

TEST_F(KeyedEffectControllersTest, MaterialsOfOneNameFollowAValueKeyedOnEither)
{
    auto controller = [this](const std::string& name) {
        Entity* node = Node(name);
        // Each pane has a material object of its own, and only the name "Glass" links them.
        node->AddComponent<MeshRenderer>()->sharedMaterials = {MakeMaterial("Glass")};
        auto* c = node->AddComponent<MaterialController>();
        c->m_valueName = "_Frost";
        c->m_useShareMaterial = true;
        return c;
    };
    MaterialController* left = controller("LeftPane");
    MaterialController* right = controller("RightPane");
    Frames(1);
    ASSERT_NE(left->m_material.get(), right->m_material.get());

    // Only the right pane is keyed, yet a single frame has to bring the value to the left one too,
    // although that was created first.
    Setters::SetAttributeFloat(right, Tag("MaterialController"), Tag("currentValue"), 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(left->m_material->GetFloat("_Frost"), 0.5f);
    EXPECT_FLOAT_EQ(right->m_material->GetFloat("_Frost"), 0.5f);
    const int32_t writes = left->m_material->writeCount("_Frost");
    Frames(3);
    EXPECT_EQ(left->m_material->writeCount("_Frost"), writes) << "unchanged values are not written again";

    // Colours and vectors go through their own tables.
    left->m_argumentType = right->m_argumentType = MaterialController::ArgumentType::kVector3;
    // The vector is widened with a w of 0, so (1, 2, 3) is stored as (1, 2, 3, 0).
    Setters::SetAttributeVector3(left, Tag("MaterialController"), Tag("currentVector3Value"), Vector3(1.0f, 2.0f, 3.0f));
    Frames(1);
    EXPECT_EQ(right->m_material->GetVector("_Frost"), Vector4(1.0f, 2.0f, 3.0f, 0.0f));

    // One renderer below, or none that is one.
    Entity* parent = Node("Frame");
    // The controller's own entity has no renderer here, so the single one on the child is used.
    Node("PaneA", parent)->AddComponent<MeshRenderer>()->sharedMaterials = {MakeMaterial("Wood")};
    auto* single = parent->AddComponent<MaterialController>();
    Entity* crowded = Node("Crowded");
    Node("A", crowded)->AddComponent<MeshRenderer>();
    Node("B", crowded)->AddComponent<MeshRenderer>();
    // With two renderers below there is no clear choice: the controller stays without a material
    // and reports it once, not once per frame.
    auto* inert = crowded->AddComponent<MaterialController>();
    m_output.Clear();
    Frames(2);
    EXPECT_NE(single->m_material.get(), nullptr);
    EXPECT_EQ(inert->m_material.get(), nullptr);
    EXPECT_EQ(m_output.Count(), 1u);
    EXPECT_NE(m_output.Dump().find("MaterialController error, we must have one child renderer"), std::string::npos);
}

TEST_F(KeyedEffectControllersTest, ASpriteSheetRunsHoldsAKeyedFrameAndResumes)
{
    Entity* node = Node("Flame");
    auto* renderer = node->AddComponent<MeshRenderer>();
    renderer->sharedMaterials = {MakeMaterial("FlameSheet")};
    auto* sheet = node->AddComponent<SpriteSheetAnim>();
    // Stops the sheet from advancing by itself, so the frames seen are those set by the test.
    sheet->m_framesPerSecond = 0.0f;
    Frames(1);
    Material* material = renderer->material();
    // An untouched sheet is four by four, so one cell covers a quarter of the texture each way.
    EXPECT_EQ(material->mainTextureScale(), Vector2(0.25f, 0.25f));

    struct Case { int32_t frame; Vector2 offset; };
    // The column is frame % 4 and the row is frame / 4, counted from the top, while texture
    // offsets count from the bottom. Frame 5 is column 1, row 1: x = 1/4 and y = 1 - 2/4 = 0.5.
    for (const Case& c : {Case{0, {0.0f, 0.75f}}, Case{5, {0.25f, 0.5f}}, Case{15, {0.75f, 0.0f}}})
    {
        sheet->SetCurrentFrame(c.frame);
        EXPECT_EQ(material->mainTextureOffset(), c.offset) << c.frame;
        EXPECT_EQ(sheet->GetCurrentFrame(), c.frame);
    }
    sheet->SetCurrentFrame(2);
    // The key is one-based because 0 means "not locked": 5 holds frame 4. The running frame 2 is
    // kept meanwhile and returns on release, at column 2, row 0.
    Setters::SetAttributeInt(sheet, Tag("SpriteSheetAnim"), Tag("LockFrame"), 5);
    Frames(1);
    EXPECT_EQ(material->mainTextureOffset(), Vector2(0.0f, 0.5f)) << "frame 4: column 0, row 1";
    Setters::SetAttributeInt(sheet, Tag("SpriteSheetAnim"), Tag("LockFrame"), 0);
    Frames(1);
    EXPECT_EQ(material->mainTextureOffset(), Vector2(0.5f, 0.75f)) << "the running frame again";

    // The counter wraps within the sheet, however long a frame was.
    Setters::SetAttributeFloat(sheet, Tag("SpriteSheetAnim"), Tag("FramesPerSecond"), 1e9f);
    Frames(1);
    EXPECT_LE(sheet->m_currentFrame, 16.0f);
    EXPECT_GE(sheet->m_currentFrame, 0.0f);

    // No cells or no frames: reported once, nothing divides by zero or loops.
    for (auto [wide, high, total] : {std::tuple{0, 4, 16}, std::tuple{4, 0, 16}, std::tuple{4, 4, 0}})
    {
        // Each pass zeroes one of the three sizes. Three frames and a direct SetCurrentFrame must
        // together leave a single message.
        Entity* broken = Node("Broken");
        broken->AddComponent<MeshRenderer>()->sharedMaterials = {MakeMaterial("Broken")};
        auto* bad = broken->AddComponent<SpriteSheetAnim>();
        bad->m_framesWide = wide;
        bad->m_framesHigh = high;
        bad->m_totalFrames = total;
        m_output.Clear();
        Frames(3);
        bad->SetCurrentFrame(3);
        EXPECT_EQ(m_output.Count(), 1u) << m_output.Dump();
    }
}

TEST_F(KeyedEffectControllersTest, SkyAndWetnessTakeTheirKeysByClassAndPropertyHashes)
{
    Material* sky = MakeMaterial("Sky");
    // The dome writes to the skybox material itself, not to a copy, so the value is read back from
    // the authored object.
    RenderSettings::SetSkybox(sky);
    auto* dome = Node("Dome")->AddComponent<SkydomeController>();
    Setters::SetAttributeFloat(dome, Tag("SkydomeController"), Tag("textureFade"), 0.3f);
    Frames(2);
    EXPECT_FLOAT_EQ(sky->GetFloat("_Blend"), 0.3f);
    EXPECT_EQ(sky->writeCount("_Blend"), 1);

    Entity* rig = Node("Rig");
    auto* body = rig->AddComponent<SkinnedMeshRenderer>();
    Material* skin = MakeMaterial("Skin");
    skin->shader = "Custom/Skin";
    Material* wetmap = MakeMaterial("Wet");
    wetmap->shader = "Custom/VMRCharacterWetmap";
    // The wet map is in the second slot, so the controller has to pick it by its shader instead of
    // taking the first material.
    body->sharedMaterials = {skin, wetmap};
    auto* wet = rig->AddComponent<WetStrengthController>();
    wet->m_body = body;
    Frames(1);
    // Pins the result of the hash: keys stored as plain numbers would stop matching if the hash
    // function changed.
    ASSERT_EQ(Tag("wetStrength"), 0xe4e36d84u);
    Setters::SetAttributeFloat(wet, Tag("WetStrengthController"), 0xe4e36d84u, 0.8f);
    // The setter changes the field at once; the material follows in the next frame.
    EXPECT_FLOAT_EQ(wet->m_wetStrength, 0.8f);
    Frames(1);
    ASSERT_NE(wet->m_material.get(), nullptr);
    EXPECT_EQ(wet->m_material->shader, "Custom/VMRCharacterWetmap");
    EXPECT_FLOAT_EQ(wet->m_material->GetFloat("_WetStrength"), 0.8f);
    EXPECT_FLOAT_EQ(wetmap->GetFloat("_WetStrength"), 0.0f) << "the body's own copy is written";
}

// Runs several effects of each kind together, since the shared tables and per-frame updates are
// where a stray allocation would add up.
TEST_F(KeyedEffectControllersTest, AWarmFrameOfKeyedEffectsAllocatesNothing)
{
    std::vector<Component*> glows, materials, sheets, activators;
    for (int32_t i = 0; i < 4; ++i)
    {
        auto node = [&](const std::string& kind) {
            Entity* e = Node(kind + std::to_string(i));
            // Nodes of one kind get materials of the same name, so the material controllers meet
            // in the same shared entry.
            e->AddComponent<MeshRenderer>()->sharedMaterials = {MakeMaterial("Shared" + kind)};
            return e;
        };
        glows.push_back(node("Glow")->AddComponent<GlowController>());
        auto* material = node("Material")->AddComponent<MaterialController>();
        material->m_valueName = "_Amount";
        materials.push_back(material);
        sheets.push_back(node("Sheet")->AddComponent<SpriteSheetAnim>());
        auto* activator = node("Activator")->AddComponent<GameObjActivator>();
        activator->m_objectsToActivate.emplace_back(Node("Shown" + std::to_string(i)));
        activators.push_back(activator);
    }
    auto key = [&](int32_t frame) {
        // The values vary from frame to frame: the wave runs from 0 to 0.9, and frame % 17 covers
        // unlocked (0) as well as all 16 cells.
        const float wave = static_cast<float>(frame % 10) / 10.0f;
        for (Component* c : glows)
            Setters::SetAttributeColor32(c, Tag("GlowController"), Tag("color"), Color32(static_cast<uint8_t>(frame), 1, 2, 255));
        for (Component* c : materials)
            Setters::SetAttributeFloat(c, Tag("MaterialController"), Tag("currentValue"), wave);
        for (Component* c : sheets)
            Setters::SetAttributeInt(c, Tag("SpriteSheetAnim"), Tag("LockFrame"), frame % 17);
        for (Component* c : activators)
            Setters::SetAttributeBool(c, Tag("GameObjActivator"), Tag("Activated"), frame % 2 == 0);
    };
    // Warm-up: one-time allocations such as material copies and table entries have to happen
    // before counting starts.
    for (int32_t frame = 0; frame < 20; ++frame)
    {
        key(frame);
        Frames(1);
    }
    // Keyed before the counter exists, because Tag builds strings that may allocate. Compared with
    // frame 19, the red goes from 19 to 21, the wave from 0.9 to 0.1 and the lock from 2 to 4, so
    // the measured step has real changes to apply.
    key(21);
    BrimorTest::AllocationCounter counter;
    m_engine.Step(c_frame);
    EXPECT_EQ(counter.count(), 0);
}

// Adds a character and an attached effect to the base fixture, whose Node and Frames it uses.
class ParticleAttachTest : public KeyedEffectControllersTest
{
protected:
    // A rig with a hand bone, an attach controller naming it, and one effect with its checkpoints.
    void Build(const std::vector<Vector3>& checkpoints, const std::vector<std::string>& versions, float speed = 0.1f)
    {
        // The name joins the character and the version worn. With versions {"Overalls",
        // "Raincoat"} the match is index 1; with "Overalls" alone it is -1.
        Entity* rig = Node("Quenna_Raincoat");
        rig->AddComponent<OMSkeleton>();
        // The hand is two levels below the rig, so the bone has to be searched for beyond the
        // direct children.
        m_hand = Node("Hand", Node("Arm", rig));
        Entity* host = Node("Sparks");
        m_controller = host->AddComponent<ParticleAttachController>();
        m_controller->m_targetCharacter = "Quenna";
        m_controller->m_targetCharacterVersions = versions;
        // Starts under the host; attaching moves it to the bone, with m_localOffset as its local
        // position.
        Entity* effect = Node("Trail", host);
        m_attach = effect->AddComponent<ParticleAttach>();
        m_attach->m_targetBone = "Hand";
        m_attach->m_localOffset = Vector3(0.0f, 0.1f, 0.0f);
        m_attach->m_movementSpeed = speed;
        m_mesh = Node("Spark", effect)->transform();
        m_attach->m_mesh = m_mesh;
        for (size_t i = 0; i < checkpoints.size(); ++i)
        {
            Transform* point = Node("Checkpoint" + std::to_string(i), effect)->transform();
            point->SetLocalPosition(checkpoints[i]);
            m_attach->m_checkPoints.emplace_back(point);
        }
        Transform* coatPose = Node("CoatPose", effect)->transform();
        // Far from the checkpoints used in these tests, so a checkpoint 0 taken from this pose is
        // easy to recognise.
        coatPose->SetLocalPosition(Vector3(9.0f, 9.0f, 9.0f));
        // Indexed by the matched version, hence two entries for the longest version list used
        // here.
        m_attach->m_lastCharacterCheckpoints = {coatPose, coatPose};
        m_controller->m_objectsToActivate = {effect};
        m_controller->m_activated = true;
    }

    Entity* m_hand = nullptr;
    ParticleAttachController* m_controller = nullptr;
    ParticleAttach* m_attach = nullptr;
    Transform* m_mesh = nullptr;
};

TEST_F(ParticleAttachTest, AnEffectRunsItsCheckpointsDownAtItsSpeedAndRestsOnTheFirst)
{
    // The spark starts at the last checkpoint and moves towards the first: 0.5 units at 0.1 per
    // second take 5 s, or 150 steps.
    Build({Vector3(0.0f, 0.0f, 0.0f), Vector3(0.5f, 0.0f, 0.0f)}, {"Overalls"});
    Frames(1);
    EXPECT_EQ(m_attach->transform()->parent(), m_hand->transform()) << "on the bone";
    EXPECT_EQ(m_attach->transform()->localPosition(), Vector3(0.0f, 0.1f, 0.0f));
    EXPECT_EQ(m_attach->m_matchedNameIndex, -1) << "no version matches";
    EXPECT_EQ(m_attach->m_checkpointPositions[0], Vector3(0.0f, 0.0f, 0.0f)) << "checkpoint 0 as authored";
    EXPECT_TRUE(m_attach->entity()->activeSelf()) << "switched on by its controller";

    Frames(74);  // 2.5 s of movement, the first frame having set up
    EXPECT_NEAR(m_mesh->localPosition().x, 0.25f, 0.01f);
    // 74 + 76 makes the full 150 steps, so the spark has just arrived.
    Frames(76);
    EXPECT_NEAR(m_mesh->localPosition().x, 0.0f, 1e-5f);
    EXPECT_EQ(m_attach->m_posIndex, 0);
    // One more second must neither overshoot checkpoint 0 nor start the run again.
    Frames(30);
    EXPECT_EQ(m_mesh->localPosition(), Vector3(0.0f, 0.0f, 0.0f)) << "at rest on checkpoint 0";
}

TEST_F(ParticleAttachTest, AMatchedVersionMovesCheckpointZeroAndDegenerateChainsNeverDivideOrHang)
{
    // "Raincoat" is the second version, so the second entry of m_lastCharacterCheckpoints replaces
    // the authored checkpoint 0.
    Build({Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)}, {"Overalls", "Raincoat"});
    Frames(1);
    EXPECT_EQ(m_attach->m_matchedNameIndex, 1);
    EXPECT_EQ(m_attach->m_checkpointPositions[0], Vector3(9.0f, 9.0f, 9.0f));

    // An empty chain, a single point and three points in one place: none has a segment with a
    // length to divide by.
    for (const std::vector<Vector3>& chain : {std::vector<Vector3>{}, std::vector<Vector3>{Vector3(1.0f, 0.0f, 0.0f)},
                                              std::vector<Vector3>{Vector3(), Vector3(), Vector3()}})
    {
        SCOPED_TRACE(chain.size());
        // Each pass adds another rig and effect to the same engine, and the member pointers move
        // to the newest. At speed 1000 a step covers about 33 units, enough to pass several
        // checkpoints in one frame.
        Build(chain, {}, 1000.0f);
        Frames(3);
        for (float c : {m_mesh->localPosition().x, m_mesh->localPosition().y, m_mesh->localPosition().z})
            EXPECT_TRUE(std::isfinite(c));
    }
}

}  // namespace
