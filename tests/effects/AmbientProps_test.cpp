/*
 * Steps scenes of ambient props, such as gliding birds, rippling flags, weather vanes and
 * billboards, and checks their motion frame by frame against limits around their home pose. Props
 * that lack a sheet, mesh, vertex colours or camera must leave their objects as they were. One
 * test recomputes a flag vertex by hand, and the last runs many of the components together and
 * requires that a frame allocates no memory once they have warmed up. The fixture supplies the
 * engine, a ready-made bird and captured log output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "camera/BrimorMainCamera.h"
#include "effects/BirdFlight.h"
#include "effects/CameraFacingBillboard.h"
#include "effects/FlagRipple.h"
#include "effects/RandomBirdMotion.h"
#include "effects/SpriteSheetAnim.h"
#include "effects/WeatherVane.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "effects/CryController.h"
#include "effects/IntensityJitter.h"
#include "effects/MothParticles.h"
#include "effects/SmokeRibbonController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CaptureOutput.h"

namespace {

using namespace QuorvEngine;

constexpr float c_step = 1.0f / 64.0f;

class AmbientPropsTest : public ::testing::Test
{
protected:
    // The main camera is set through a static call and so outlives a test. Clearing it here, while
    // the engine member still exists, keeps the next test from starting with a camera whose engine
    // is gone.
    void TearDown() override { BrimorMainCamera::SetMain(nullptr); }

    Entity* Node(const std::string& name) { return Entity::Create(name, m_engine.entryScene()); }

    void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            m_engine.Step(c_step);
    }

    // A bird at home (2, 5, 0) on a 16-frame sheet.
    BirdFlight* Bird()
    {
        Entity* node = Node("Gull");
        node->transform()->SetLocalPosition(Vector3(2, 5, 0));
        auto* sheet = node->AddComponent<SpriteSheetAnim>();
        sheet->m_framesPerSecond = 10.0f;
        auto* bird = node->AddComponent<BirdFlight>();
        bird->m_spriteAnim = sheet;
        bird->m_minTimeBetweenGlides = 0.5f;
        bird->m_maxTimeBetweenGlides = 1.0f;
        bird->m_minGlideTime = 1.0f;
        bird->m_maxGlideTime = 2.0f;
        bird->m_dropAcceleration = 3.0f;
        bird->m_climbAcceleration = 2.0f;
        bird->m_glideFramesPerSecond = 20.0f;
        return bird;
    }

    Engine m_engine;
    // Declared after the engine, so it is built later and destroyed earlier: it captures what is
    // logged during a test, but not during the engine's construction or destruction.
    BrimorTest::CaptureOutput m_output;
};

TEST_F(AmbientPropsTest, AGlideWaitsForAGlideFrameAndTheBirdKeepsNearHome)
{
    Random::InitState(21);
    BirdFlight* bird = Bird();
    SpriteSheetAnim* sheet = bird->m_spriteAnim.get();
    m_engine.Step(c_step);
    EXPECT_FLOAT_EQ(bird->m_savedAnimSpeed, 10.0f);

    // The countdown runs out with the wings outside the glide frames: the bird keeps flapping.
    bird->m_glideCount = 0.0f;
    // Frame 9 lies outside the glide frames 4 to 8, and a rate of 0 holds the sheet there. The
    // rate may be zeroed because the step above has already saved 10 as the speed to return to.
    sheet->SetCurrentFrame(9);
    sheet->m_framesPerSecond = 0.0f;
    Frames(10);
    EXPECT_FALSE(bird->m_gliding);
    EXPECT_LT(bird->m_glideCount, 0.0f);
    sheet->SetCurrentFrame(6);
    m_engine.Step(c_step);
    ASSERT_TRUE(bird->m_gliding) << "the first glide frame starts it";
    EXPECT_FLOAT_EQ(sheet->m_framesPerSecond, 20.0f);
    // A glide time between 1 and 2 s is drawn when the glide starts; the allowance covers one step
    // already taken off it.
    EXPECT_GE(bird->m_glideCount, 1.0f - c_step);

    bool rocked = false, climbedHome = false;
    for (int32_t i = 0; i < 64 * 30; ++i)
    {
        // Read before the step, so that the frame in which a glide ends can be recognised. The
        // flapping rate is checked in that frame, when it is 1.5 times the saved 10, and it falls
        // back to 10 once the bird is home.
        const bool wasGliding = bird->m_gliding;
        m_engine.Step(c_step);
        const Vector3 offset = bird->transform()->localPosition() - Vector3(2, 5, 0);
        ASSERT_LE(offset.y, 0.0f);
        ASSERT_GE(offset.y, -1.0f);
        ASSERT_LE(std::fabs(offset.x), 2.0f);
        ASSERT_FLOAT_EQ(offset.z, 0.0f);
        if (bird->m_gliding)
        {
            rocked = rocked || bird->m_animSpeed < 0.0f;
            ASSERT_FLOAT_EQ(std::fabs(sheet->m_framesPerSecond), 20.0f);
            ASSERT_GE(sheet->GetCurrentFrame(), 4);
            ASSERT_LE(sheet->GetCurrentFrame(), 8);
        }
        if (wasGliding && !bird->m_gliding)
        {
            EXPECT_FLOAT_EQ(sheet->m_framesPerSecond, 15.0f) << "flaps hard after a glide";
        }
        if (!bird->m_gliding && offset.y == 0.0f && bird->m_pos.y == 0.0f && sheet->m_framesPerSecond == 10.0f)
            climbedHome = true;
    }
    EXPECT_TRUE(rocked) << "the wings rock inside the glide frames";
    EXPECT_TRUE(climbedHome) << "back at home height, flapping at the sheet's own rate";
}

TEST_F(AmbientPropsTest, PropsWithoutTheirPartsWriteNothing)
{
    Entity* node = Node("Bare");
    node->transform()->SetLocalPosition(Vector3(1, 1, 1));
    auto* bird = node->AddComponent<BirdFlight>();
    bird->m_maxTimeBetweenGlides = 0.5f;
    auto* vane = node->AddComponent<WeatherVane>();
    vane->m_windSpeed = Vector2(10, 20);
    auto* drift = Node("Instant")->AddComponent<RandomBirdMotion>();
    drift->m_maxMovement = Vector3(1, 1, 1);
    Frames(64);
    EXPECT_EQ(node->transform()->localPosition(), Vector3(1, 1, 1)) << "no sheet, no glide frame, no drop";
    EXPECT_GT(vane->m_wheelRotation.x, 0.0f);
    // With a move time of zero the bird jumps straight to its target, at most the corner of a unit
    // box, the square root of 3 away. A NaN from dividing by that zero would fail here too, since
    // comparisons with NaN are false.
    EXPECT_LE(drift->transform()->localPosition().magnitude(), std::sqrt(3.0f)) << "moves of no time arrive at once";
}

TEST_F(AmbientPropsTest, ADriftingBirdEasesBetweenTargetsAndStaysHomeWithoutMovement)
{
    Random::InitState(4);
    Entity* still = Node("Still");
    still->transform()->SetLocalPosition(Vector3(1, 2, 3));
    auto* motionless = still->AddComponent<RandomBirdMotion>();
    motionless->m_movementTimes = Vector2(0.5f, 1.0f);
    Entity* drifting = Node("Drifting");
    auto* drift = drifting->AddComponent<RandomBirdMotion>();
    drift->m_maxMovement = Vector3(1, 0.5f, 2);
    drift->m_movementTimes = Vector2(0.5f, 1.0f);
    m_engine.Step(c_step);
    EXPECT_EQ(drift->m_previousDelta, Vector3()) << "the first move starts from home";
    // Five seconds hold at least five moves of up to 1 s each. The limits apply to the distance
    // from home, so successive targets must not add up.
    for (int32_t i = 0; i < 64 * 5; ++i)
    {
        m_engine.Step(c_step);
        ASSERT_EQ(still->transform()->localPosition(), Vector3(1, 2, 3));
        const Vector3 p = drifting->transform()->localPosition();
        ASSERT_LE(std::fabs(p.x), 1.0f + 1e-5f);
        ASSERT_LE(std::fabs(p.y), 0.5f + 1e-5f);
        ASSERT_LE(std::fabs(p.z), 2.0f + 1e-5f);
    }
    EXPECT_NE(drifting->transform()->localPosition(), Vector3());
}

TEST_F(AmbientPropsTest, AFlagRipplesByItsColoursAndAWhiteFlagStaysStill)
{
    auto flag = [this](const std::string& name, Color32 color) {
        Entity* node = Node(name);
        Mesh* mesh = Mesh::Create(name);
        std::vector<Vector3> vertices;
        for (int32_t i = 0; i < 8; ++i)
            vertices.emplace_back(0.25f * static_cast<float>(i), static_cast<float>(i % 2), 0.0f);
        mesh->SetVertices(vertices);
        // A vertex colour channel of 255 pins its axis and 0 lets it move. White therefore holds a
        // vertex completely, while (0, 255, 0) holds y and frees x and z.
        mesh->colors32.assign(vertices.size(), color);
        mesh->colors32[0] = Color32(255, 255, 255, 255);  // the pole edge is pinned
        node->AddComponent<MeshFilter>()->sharedMesh = mesh;
        return node->AddComponent<FlagRipple>();
    };
    FlagRipple* white = flag("White", Color32(255, 255, 255, 255));
    FlagRipple* cloth = flag("Cloth", Color32(0, 255, 0, 255));
    Frames(10);
    ASSERT_NE(white->m_mesh.get(), nullptr);
    EXPECT_EQ(white->m_mesh->vertices(), white->m_savedVertices);
    // This is a reference to the live vertices, not a copy, so the comparisons that use it have to
    // come before the next call to Frames.
    const std::vector<Vector3>& moved = cloth->m_mesh->vertices();
    EXPECT_EQ(moved[0], cloth->m_savedVertices[0]);
    bool anyMoved = false;
    for (size_t i = 1; i < moved.size(); ++i)
    {
        EXPECT_FLOAT_EQ(moved[i].y, cloth->m_savedVertices[i].y) << "green pins y";
        anyMoved = anyMoved || moved[i].x != cloth->m_savedVertices[i].x;
    }
    EXPECT_TRUE(anyMoved);

    // One vertex by hand, at t = 10 steps.
    const float t = 10 * c_step;
    const Vector3 v = cloth->m_savedVertices[3];
    // Vertex 3 starts at x = 0.75. Ten steps are 0.15625 s, which at 5 units per second adds
    // 0.78125, so the waves are taken at 1.53125. The z waves depend on z alone and not on time. A
    // step added before this point would change the expected x.
    const float fx = v.x + t * 5.0f;
    const float expectedX = v.x + FlagRipple::CosWithPeriod(fx, 17.64f) + FlagRipple::CosWithPeriod(fx, 5.88f) +
                            FlagRipple::SinWithPeriod(fx, 1.0f);
    EXPECT_NEAR(moved[3].x, expectedX, 1e-5f);
    const float fz = v.z;
    EXPECT_NEAR(moved[3].z, v.z + FlagRipple::CosWithPeriod(fz, 16.5f) + FlagRipple::CosWithPeriod(fz, 5.52f) +
                                FlagRipple::SinWithPeriod(fz, 1.0f), 1e-5f);
    EXPECT_GE(cloth->m_mesh->bounds().max().x, moved[3].x) << "the bounds follow";

    // No mesh, or a mesh without its colours, stays as it is.
    Node("NoMesh")->AddComponent<FlagRipple>();
    Entity* uncoloured = Node("Uncoloured");
    Mesh* plain = Mesh::Create("Plain");
    plain->SetVertices({Vector3(0, 0, 0), Vector3(1, 0, 0)});
    uncoloured->AddComponent<MeshFilter>()->sharedMesh = plain;
    FlagRipple* bare = uncoloured->AddComponent<FlagRipple>();
    Frames(2);
    EXPECT_EQ(bare->m_mesh.get(), nullptr);
    EXPECT_TRUE(m_output.HasWarning("FlagRipple on Uncoloured"));
}

TEST_F(AmbientPropsTest, AVaneSpinsItsWheelAndTurnsItsBodyOnlyWhenAsked)
{
    Random::InitState(8);
    auto vane = [this](const std::string& name, bool baseRotates) {
        Entity* base = Node(name);
        base->transform()->SetLocalEulerAngles(Vector3(0, 30, 0));
        Entity* wheel = Node(name + "Wheel");
        wheel->transform()->SetParent(base->transform(), false);
        auto* v = base->AddComponent<WeatherVane>();
        v->m_base = base->transform();
        v->m_wheel = wheel->transform();
        v->m_windSpeed = Vector2(30, 60);
        v->m_windGustSpeed = Vector2(200, 300);
        v->m_directionRange = Vector2(90, 180);
        v->m_gustFrequency = Vector2(0.5f, 1.0f);
        v->m_gustDuration = Vector2(0.5f, 1.0f);
        v->m_changeSpeed = 100.0f;
        // The body starts at 30 degrees and the wind angle is at most 180, so the longest turn is
        // 150 degrees. At 45 degrees per second that takes 3.3 s, inside the 4 s of the loop
        // below.
        v->m_rotateSpeed = 45.0f;
        v->m_baseRotates = baseRotates;
        return v;
    };
    WeatherVane* turning = vane("Turning", true);
    WeatherVane* fixed = vane("Fixed", false);
    m_engine.Step(c_step);
    float lastSpin = fixed->m_wheelRotation.x;
    bool gusted = false;
    for (int32_t i = 0; i < 64 * 4; ++i)
    {
        m_engine.Step(c_step);
        // The spin has to grow in each step, so the stored angle must not wrap at 360: a gust of
        // up to 300 degrees per second could carry it past that within the 4 s.
        ASSERT_GT(fixed->m_wheelRotation.x, lastSpin);
        lastSpin = fixed->m_wheelRotation.x;
        ASSERT_NEAR(fixed->transform()->localEulerAngles().y, 30.0f, 1e-3f) << "the body stays";
        gusted = gusted || turning->m_gusting;
        ASSERT_GE(turning->m_windAngle, 90.0f);
        ASSERT_LE(turning->m_windAngle, 180.0f);
    }
    EXPECT_TRUE(gusted);
    EXPECT_NEAR(turning->transform()->localEulerAngles().y, turning->m_windAngle, 1e-3f);
    EXPECT_GT(turning->m_currentSpeed, 0.0f);
}

TEST_F(AmbientPropsTest, ABillboardFacesAsTheCameraDoes)
{
    Entity* board = Node("Board");
    // The board stands away from the origin, where the camera will be, so copying the camera's
    // rotation gives a different result from turning to look at it. The 5 degrees of roll must be
    // taken over as well.
    board->transform()->SetPosition(Vector3(3, 1, 4));
    board->AddComponent<CameraFacingBillboard>();
    m_engine.Step(c_step);
    EXPECT_EQ(board->transform()->rotation(), Quaternion::identity) << "no camera, nothing turned";

    Entity* eye = Node("Eye");
    auto* camera = eye->AddComponent<Camera>();
    eye->transform()->SetRotation(Quaternion::Euler(10, 120, 5));
    BrimorMainCamera::SetMain(camera);
    m_engine.Step(c_step);
    EXPECT_LT(Quaternion::Angle(board->transform()->rotation(), eye->transform()->rotation()), 0.05f);
}

TEST_F(AmbientPropsTest, AWarmFrameOfAmbientLifeAllocatesNothing)
{
    Random::InitState(2);
    BirdFlight* bird = Bird();
    bird->m_spriteAnim->entity()->AddComponent<MeshRenderer>()->sharedMaterials = {Material::Create()};
    Entity* lamp = Node("Lamp");
    auto* moths = lamp->AddComponent<ParticleSystem>();
    moths->maxParticles = 12;
    moths->rateOverTime = 0.0f;
    moths->startSpeedMultiplier = 0.0f;
    moths->Emit(12);
    lamp->AddComponent<MothParticles>();
    lamp->AddComponent<Light>();
    auto* flicker = lamp->AddComponent<IntensityJitter>();
    flicker->m_lights = {lamp->GetComponent<Light>()};
    flicker->m_colors = {Color(1, 0.9f, 0.8f, 1)};
    // Short periods make work fall inside the measured second: the flicker waits at most 0.1 s,
    // the smoke sheet advances 10 frames per second and the bird waits at most 1 s between glides.
    // A quiet second would prove little about allocation.
    flicker->m_flickerDelayMinMax = Vector2(0.05f, 0.1f);
    Entity* flag = Node("Flag");
    Mesh* mesh = Mesh::Create("Flag");
    mesh->SetVertices(std::vector<Vector3>(100, Vector3(0.5f, 0.5f, 0)));
    mesh->colors32.assign(100, Color32(0, 0, 0, 255));
    flag->AddComponent<MeshFilter>()->sharedMesh = mesh;
    auto* ripple = flag->AddComponent<FlagRipple>();
    Entity* smoker = Node("Smoker");
    auto* smoke = smoker->AddComponent<SmokeRibbonController>();
    smoke->m_ribbonRenderer = smoker->AddComponent<MeshRenderer>();
    smoke->m_ribbonRenderer->sharedMaterials = {Material::Create()};
    smoke->m_framesWide = smoke->m_framesHigh = 2;
    smoke->m_animSpeed = 10.0f;
    smoke->m_speed = 1.0f;
    auto* cry = smoker->AddComponent<CryController>();
    cry->m_head = smoker->AddComponent<SkinnedMeshRenderer>();
    Material* crying = Material::Create();
    crying->shader = "Custom/VMRCharacterCrying";
    cry->m_head->sharedMaterials = {crying};
    // The first second is left unmeasured, because starting up may allocate, for instance for the
    // flag's own mesh copy. The counter lives in its own scope and covers the second batch of 64
    // frames alone.
    Frames(64);
    {
        BrimorTest::AllocationCounter counter;
        Frames(64);
        EXPECT_EQ(counter.count(), 0);
    }
    ASSERT_NE(ripple->m_mesh.get(), nullptr);
    // Zero allocations would also result if the flag had done nothing. A moved vertex shows that
    // it took over its mesh and was rippling.
    EXPECT_NE(ripple->m_mesh->vertices()[0], Vector3(0.5f, 0.5f, 0)) << "the flag's own copy moves";
}

}  // namespace
