/*
 * Checks which footstep cue the controller picks and when it plays. The cue name is put together
 * from the navigation area underfoot, the outfit and the movement slot. The fixture bakes a small
 * square of ground with a single area, puts a controller on it and records calls, so that plays
 * can be read back as text. CheckFootstep decides the moment from the cycle time, and
 * PlayWalkSound does the lookup and the play. The last test measures allocations with the recorder
 * switched off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/CharAnimSet.h"
#include "actors/CharController.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/render/MeshFilter.h"
#include "foundation/util/CallRecorder.h"
#include "tests/audio/ZaltAudioFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace QuorvEngine;

TEST(CharControllerSurfaceTest, TheHighestAreaUnderTheCharacterNamesTheCue)
{
    CharController controller;
    struct Case
    {
        int32_t mask, outfit, slot;
        const char* cue;
    };
    // The mask has one bit per area, and the highest set bit decides: areas 5 and 9 together give
    // the tile of area 9. Bit 31 makes the number negative and must still count as the highest
    // area. Area 10 turns to mill wood for outfits 13, 15 and 18 but not for 0 or 19. The fast
    // walk shares the walk cues, while the jog has cues of its own.
    const Case cases[] = {
        {1 << 10, 0, CharAnimSet::kWalk, "FS_Quenna_Walk_Wood"},
        {1 << 10, 15, CharAnimSet::kWalk, "FS_Quenna_Walk_MillWood"},
        {1 << 10, 13, CharAnimSet::kWalkSlow, "FS_Quenna_Walk_MillWood"},
        {1 << 10, 18, CharAnimSet::kWalkFast, "FS_Quenna_Walk_MillWood"},
        {1 << 10, 19, CharAnimSet::kWalk, "FS_Quenna_Walk_Wood"},
        {1 << 9, 15, CharAnimSet::kWalk, "FS_Quenna_Walk_Tile"},  // only wood turns to mill wood
        {1 << 20, 0, CharAnimSet::kWalk, "FS_Quenna_Walk_Concrete"},
        {1 << 2, 0, CharAnimSet::kWalk, "FS_Quenna_Walk_Concrete"},
        {1, 0, CharAnimSet::kWalk, "FS_Quenna_Walk_Concrete"},
        {(1 << 5) | (1 << 9), 0, CharAnimSet::kWalk, "FS_Quenna_Walk_Tile"},
        {1 << 31, 0, CharAnimSet::kWalk, "FS_Quenna_Walk_Carpet"},
        {1 << 30, 0, CharAnimSet::kJog, "FS_Quenna_Run_StageCloth"},
        {1 << 4, 0, CharAnimSet::kJog, "FS_Quenna_Run_Dirt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(controller.GetWalkSoundName(c.mask, c.outfit, c.slot), c.cue) << c.mask << " " << c.outfit;
}

class CharControllerFootstepTest : public ZaltAudioFixture
{
protected:
    void SetUp() override
    {
        ZaltAudioFixture::SetUp();
        Scene* scene = m_engine->CreateScene("Deck");
        Mesh* mesh = Mesh::Create("Boards");
        // A flat square of 10 by 10 units around the origin. The character is created at its
        // centre, and x = 8 is well off it.
        mesh->SetVertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        Entity* ground = Entity::Create("Ground", scene);
        ground->AddComponent<MeshFilter>()->sharedMesh = mesh;
        // Area 10 is the wood of the table above, which is why the steps below expect wood cues.
        ground->AddComponent<NavMeshSource>()->area = 10;
        ASSERT_TRUE(NavMesh::BuildForScene(scene));
        m_controller = Entity::Create("Quenna", scene)->AddComponent<CharController>();
        CallRecorder::Install(&m_calls);
    }
    void TearDown() override
    {
        // The recorder holds a pointer to m_calls, so it is detached before the fixture goes.
        // Baked meshes are dropped too, since they are not tied to this object.
        CallRecorder::Install(nullptr);
        NavMesh::DropAll();
        ZaltAudioFixture::TearDown();
    }

    // Keeps the play calls and leaves out whatever else was recorded.
    std::vector<std::string> Footsteps() const
    {
        std::vector<std::string> plays;
        for (const std::string& call : m_calls)
            if (call.rfind("ZaltAudioManager.Play ", 0) == 0)
                plays.push_back(call);
        return plays;
    }

    CharController* m_controller = nullptr;
    std::vector<std::string> m_calls;
};

TEST_F(CharControllerFootstepTest, StepsSoundAtTheMiddleAndTheStartOfEachCycle)
{
    m_controller->m_baseAnim = CharAnimSet::kWalk;
    // Seven samples, three sounds: on reaching 0.5, on wrapping from 0.9 to 0.05, and on passing
    // the middle again at 0.6. The samples in between, such as 0.9 and 0.3, stay in a half that
    // has already sounded.
    for (float t : {0.1f, 0.4f, 0.5f, 0.9f, 0.05f, 0.3f, 0.6f})
        m_controller->CheckFootstep(t);
    const std::vector<std::string> expected(3, "ZaltAudioManager.Play FS_Quenna_Walk_Wood Global 0 -1 false");
    EXPECT_EQ(Footsteps(), expected);
    EXPECT_EQ(m_controller->m_u, 2);

    m_calls.clear();
    m_controller->m_baseAnim = CharAnimSet::kJog;
    // The last sample was 0.6, so time 0 begins a new cycle and sounds once, now with the run cue
    // of the jog.
    m_controller->CheckFootstep(0.0f);
    EXPECT_EQ(Footsteps(), std::vector<std::string>{"ZaltAudioManager.Play FS_Quenna_Run_Wood Global 0 -1 false"});
}

TEST_F(CharControllerFootstepTest, OffTheMeshOrWithoutAudioTheCharacterStepsInSilence)
{
    m_controller->entity()->transform()->SetPosition({8, 0, 0});
    m_controller->PlayWalkSound();
    EXPECT_TRUE(Footsteps().empty());

    m_controller->entity()->transform()->SetPosition({0, 0, 0});
    // The manager pointer is static and outlasts this test, so it is put back right after the
    // call.
    ZaltAudioManager::s_audioManager = nullptr;
    m_controller->PlayWalkSound();
    ZaltAudioManager::s_audioManager = m_audio;
    EXPECT_TRUE(Footsteps().empty());
}

TEST_F(CharControllerFootstepTest, AWarmFootstepAllocatesNothing)
{
    // The sheet defines the very cue that the wood ground asks for, so the measured steps play a
    // real sound.
    WriteSheet("Deck/Global", R"({ "cues": [ { "id": 1, "name": "FS_Quenna_Walk_Wood", "length": 200 } ] })");
    m_audio->loadAll("Deck", "", false);
    // Recording a call builds strings and grows a vector, which would be counted as allocations of
    // the step.
    CallRecorder::Install(nullptr);
    m_controller->m_baseAnim = CharAnimSet::kWalk;
    // Steps until every voice has sounded once, each heard out before the next.
    for (int32_t step = 0; step < 80; ++step)
    {
        m_controller->PlayWalkSound();
        Frames(8);
    }
    int64_t allocations = 0;
    for (int32_t step = 0; step < 10; ++step)
    {
        const size_t playing = m_audio->activeVoices().size();
        {
            BrimorTest::AllocationCounter counter;
            m_controller->PlayWalkSound();
            allocations += counter.count();
        }
        EXPECT_EQ(m_audio->activeVoices().size(), playing + 1) << "the step sounded";
        Frames(8);
    }
    EXPECT_EQ(allocations, 0);
}

}  // namespace
