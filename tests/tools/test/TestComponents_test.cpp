/*
 * Drives small test components through real engine steps and checks their state, the scene and the
 * logged messages. The first fixture gives a test its own engine and builds animated objects and
 * motion data testers for it. Its tests cover motion data set-up and frame values, the scene
 * loader's countdown, and the movers and testers when there is no game master. The second fixture
 * boots a game master, so the save tester's keys can be followed through to the save manager's
 * calls.
 */
#include "tools/test/TestComponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/assets/AssetObjects.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "support/CaptureOutput.h"
#include "support/ResetGameStatics.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/master/GameMaster.h"
#include "save/GameDataSaveManager.h"
#include "story/GameStateModel.h"
#include "tests/game/master/GameMasterFixture.h"

namespace {

using QuorvEngine::Entity;
using QuorvEngine::Vector3;

class TestComponentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Statics outlive an engine, so they are reset before one is made and again after it is
        // gone; otherwise one test's state could reach the next.
        BrimorTest::ResetGameStatics();
        m_engine = std::make_unique<QuorvEngine::Engine>();
    }
    void TearDown() override
    {
        // The engine goes before the reset, so anything its teardown leaves in the statics is
        // wiped too. It also goes before the clips and assets, which its components hold by raw
        // pointer.
        m_engine.reset();
        BrimorTest::ResetGameStatics();
    }

    // An object playing a clip of the name by default.
    Entity* Animated(const std::string& name, const std::string& clipName)
    {
        auto clip = std::make_unique<QuorvEngine::AnimationClip>();
        clip->SetName(clipName);
        clip->length = 4.0f;
        Entity* node = Entity::Create(name, m_engine->entryScene());
        auto* animation = node->AddComponent<QuorvEngine::Animation>();
        animation->playAutomatically = false;
        animation->AddClip(clip.get(), clipName);
        // Registering the clip under a name does not replace this assignment: the tester's set-up
        // asks for a default clip.
        animation->clip = clip.get();
        // Moving the pointer into the list leaves the clip at the same address, so the raw
        // pointers handed out above stay good, even when the list grows.
        m_clips.push_back(std::move(clip));
        return node;
    }

    MotionDataTester* Tester(Entity* plain, Entity* moved, const char* json)
    {
        Entity* node = Entity::Create("Tester", m_engine->entryScene());
        // The node stays inactive while the fields are filled in, and set-up runs when it is
        // activated at the end. Callers can therefore check setUpValid and the errors straight
        // away, without an engine step.
        node->SetActive(false);
        auto* tester = node->AddComponent<MotionDataTester>();
        tester->normal = plain;
        tester->usingMotionData = moved;
        if (json != nullptr)
        {
            // With a null json the asset is not assigned, which is how the missing asset case is
            // made. The bytes are taken from the string's range, so no terminating zero is
            // included.
            const std::string text(json);
            m_assets.push_back(std::make_unique<QuorvEngine::TextAsset>("motion", std::vector<uint8_t>(text.begin(), text.end())));
            tester->motionDataTextAsset = m_assets.back().get();
        }
        node->SetActive(true);
        return tester;
    }

    std::unique_ptr<QuorvEngine::Engine> m_engine;
    std::vector<std::unique_ptr<QuorvEngine::AnimationClip>> m_clips;
    std::vector<std::unique_ptr<QuorvEngine::TextAsset>> m_assets;
    BrimorTest::CaptureOutput m_output;
};

// Holds a type tag and no motion values, which is enough for set-up to succeed.
constexpr const char* c_motion = R"({"$type":"EngineData.RootMotionData"})";

TEST_F(TestComponentsTest, MotionDataSetUpFailuresLeaveTheTesterIdle)
{
    // The cases follow the order of the set-up checks: each one satisfies what the cases before it
    // lacked, so it gets as far as its own error. The make functions delay building the objects
    // until the loop has cleared the output.
    const struct
    {
        const char* name;
        std::function<MotionDataTester*()> make;
        std::string error;
    } cases[] = {
        {"no objects", [this] { return Tester(nullptr, nullptr, c_motion); },
         "Both the normal object using a normal animation and one that's using motion data need to be set"},
        {"no animation", [this] { return Tester(Entity::Create("A", m_engine->entryScene()), Animated("B", "Walk"), c_motion); },
         "The normal object requires an animation component and an animation assigned to it's default clip"},
        {"no text asset", [this] { return Tester(Animated("A", "Walk"), Animated("B", "Walk"), nullptr); },
         "The motionDataTextAsset has to be set and matching the anim that the usingMotionData object is using by default"},
        {"text that is no motion data", [this] { return Tester(Animated("A", "Walk"), Animated("B", "Walk"), "{ not json"); },
         "Motion Data failed to load"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_output.Clear();
        MotionDataTester* tester = c.make();
        EXPECT_TRUE(m_output.HasError(c.error)) << m_output.Dump();
        EXPECT_FALSE(tester->setUpValid());
        // A valid tester would take this value up on the next step. Here the last seen value has
        // to stay at -1, its mark for none.
        tester->frameCheckValue = 15;
        m_engine->Step(1.0f / 30);
        EXPECT_EQ(tester->m_lastFrameCheckValue, -1) << "frame values are ignored";
    }
}

TEST_F(TestComponentsTest, AStrippedClipDrivesTheNormalObjectUnderItsBaseNameAndAFrameValueAppliesOnce)
{
    Entity* plain = Animated("Plain", "Walk");
    Entity* moved = Animated("Moved", "Walk.stripped");
    MotionDataTester* tester = Tester(plain, moved, c_motion);
    ASSERT_TRUE(tester->setUpValid()) << m_output.Dump();
    // The moved object's clip is Walk.stripped; dropping the suffix gives the name to look up on
    // the normal object.
    EXPECT_EQ(tester->m_normalClipName, "Walk");

    tester->frameCheckValue = 15;
    m_engine->Step(1.0f / 30);
    QuorvEngine::AnimationState* normalState = plain->GetComponent<QuorvEngine::Animation>()->GetState("Walk");
    QuorvEngine::AnimationState* movedState = moved->GetComponent<QuorvEngine::Animation>()->GetState("Walk.stripped");
    ASSERT_NE(normalState, nullptr);
    ASSERT_NE(movedState, nullptr);
    // Frame 15 at 30 frames a second is 0.5 seconds. The normal state's speed is 0, so the step
    // does not carry its time past that point.
    EXPECT_FLOAT_EQ(normalState->time, 0.5f);
    EXPECT_FLOAT_EQ(movedState->time, 0.5f);
    EXPECT_EQ(normalState->speed, 0.0f);

    // Moving the time by hand shows whether the value is applied again: a second application would
    // pull it back from 2.0 to 0.5.
    normalState->time = 2.0f;
    tester->frameCheckValue = 15;
    m_engine->Step(1.0f / 30);
    EXPECT_FLOAT_EQ(normalState->time, 2.0f) << "the same value twice moves the objects once";

    tester->Reset();
    EXPECT_EQ(tester->frameCheckValue, -1);
    EXPECT_EQ(tester->m_currState, MotionDataTester::eState::kWaiting);
    EXPECT_FLOAT_EQ(normalState->time, 0.0f);
}

TEST_F(TestComponentsTest, TheSceneLoaderKeepsTheFirstCamerasListenerAndShowsTheLocation5000FramesLater)
{
    Entity* loader = Entity::Create("Loader", m_engine->entryScene());
    loader->AddComponent<QuorvEngine::Camera>();
    Entity* root = Entity::Create("Harbour", m_engine->entryScene());
    for (const char* name : {"CamA", "CamB"})
    {
        Entity* camera = Entity::Create(name, m_engine->entryScene());
        camera->transform()->SetParent(root->transform(), false);
        camera->AddComponent<QuorvEngine::Camera>();
        camera->AddComponent<QuorvEngine::AudioListener>();
    }
    // A position away from the origin, so that the later check for zero proves the loader moved
    // the root.
    root->transform()->SetLocalPosition(Vector3(3, 4, 5));
    auto* test = loader->AddComponent<TestSceneLoader>();
    int changes = 0;
    test->LocationCameraChangedEvent.Subscribe(this, [&changes] { ++changes; });
    // Has to be set before the first step, in which the loader looks for the cameras under this
    // root.
    test->m_rootObject = root;
    m_engine->Step(1.0f / 30);

    EXPECT_EQ(test->m_state, 1);
    EXPECT_EQ(changes, 1);
    ASSERT_NE(test->LocationMainCamera(), nullptr);
    EXPECT_EQ(test->LocationMainCamera()->entity()->name(), "CamA");
    EXPECT_TRUE(m_output.HasWarning("The Harbour location scene contained more than 1 camera."));
    // The children keep the order they were parented in, so child 0 is CamA, which keeps its
    // listener, and child 1 is CamB, which loses it.
    EXPECT_NE(root->transform()->GetChild(0)->entity()->GetComponent<QuorvEngine::AudioListener>(), nullptr);
    EXPECT_EQ(root->transform()->GetChild(1)->entity()->GetComponent<QuorvEngine::AudioListener>(), nullptr);
    EXPECT_EQ(root->transform()->localPosition(), Vector3::zero);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(loader->CompareTag("MainCamera"));

    // The state goes up by one a step: 1 after the first step and 4998 more make 4999, with the
    // location still hidden. The next step passes 5000, shows the location, switches the loader
    // off and leaves the state at 5005.
    for (int i = 0; i < 4998; ++i)
        m_engine->Step(1.0f / 30);
    EXPECT_EQ(test->m_state, 4999);
    EXPECT_FALSE(root->activeSelf());
    m_engine->Step(1.0f / 30);
    EXPECT_EQ(test->m_state, 5005);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(loader->CompareTag("Untagged"));
    EXPECT_FALSE(loader->activeSelf());
}

TEST_F(TestComponentsTest, MoversAndTestersWithoutAGameMaster)
{
    Entity* sphere = Entity::Create("Sphere", m_engine->entryScene());
    auto* move = sphere->AddComponent<MoveSpheres>();
    move->m_pos0 = Vector3(0, 0, 0);
    move->m_pos1 = Vector3(10, 0, 0);
    move->m_speed = 3.14159265f / 2.0f;  // a quarter turn of the phase a second
    auto* tumble = sphere->AddComponent<Tumble>();
    Entity* testers = Entity::Create("Testers", m_engine->entryScene());
    testers->AddComponent<AchievementTester>();
    testers->AddComponent<SaveTester>();
    // Ten steps of 0.1 make one second, so the phase reaches a quarter turn, where the sine is 1
    // and the sphere is at m_pos1.
    for (int i = 0; i < 10; ++i)
        m_engine->Step(0.1f);
    EXPECT_NEAR(sphere->transform()->position().x, 10.0f, 1e-3f) << "sin of a quarter turn: at the far end";
    EXPECT_NEAR(tumble->m_eulers.x, 10.0f, 1e-4f);
    EXPECT_EQ(tumble->m_eulers.y, 0.0f);
    EXPECT_NEAR(tumble->m_eulers.z, 10.0f, 1e-4f);
    // Two testers over ten frames give 20 errors. The exact count also shows that the movers
    // logged none.
    EXPECT_EQ(m_output.Count(BrimorTest::CaptureOutput::Kind::ErrorMsg), 20u) << "both testers, every frame";
    EXPECT_TRUE(m_output.HasError("ERROR! Gamemaster is Null!"));
}

}  // namespace

namespace {

class SaveTesterTest : public GameMasterFixture
{
};

TEST_F(SaveTesterTest, BothButtonsInOneFrameLoadAndDoNotSave)
{
    GameMaster* master = Boot();
    ASSERT_NE(master, nullptr);
    Frames(2);
    ASSERT_NE(master->m_saveManager, nullptr);
    Entity::Create("SaveTester", m_engine->entryScene())->AddComponent<SaveTester>();
    auto press = [this](std::initializer_list<QuorvEngine::KeyCode> keys) {
        // Keys in one list go down in the same frame and come up in the one after. With a frame
        // count of 7 they are pressed in frame 8 and released in frame 9, and the two frames run
        // below cover both.
        const int32_t next = QuorvEngine::Time::frameCount() + 1;
        for (QuorvEngine::KeyCode key : keys)
            QuorvEngine::Input::script().At(next).KeyPress(key).At(next + 1).KeyRelease(key);
        Frames(2);
    };
    const std::vector<std::string> slotCalls{"GameDataSaveManager.LoadFromSlot 1", "GameDataSaveManager.SaveToSlot 1"};
    press({QuorvEngine::KeyCode::S, QuorvEngine::KeyCode::W});
    EXPECT_EQ(m_calls.Only(slotCalls), std::vector<std::string>{slotCalls[0]}) << "loaded, not saved";
    EXPECT_FALSE(GameStateModel::s_PrintLoadedDifferences) << "set only for the call";
    press({QuorvEngine::KeyCode::W});
    // The call log is not cleared between presses, so it now holds the earlier load followed by
    // this save. Matching the whole list also shows that W did not load again.
    EXPECT_EQ(m_calls.Only(slotCalls), slotCalls) << "the up action alone saves to slot 1";

    // With the manager gone while the master remains, the tester gets past its master check and
    // reports the missing manager instead.
    master->m_saveManager.reset();
    BrimorTest::CaptureOutput output;
    press({QuorvEngine::KeyCode::S});
    EXPECT_TRUE(output.HasError("ERROR! No Save Manager present!"));
}

}  // namespace
