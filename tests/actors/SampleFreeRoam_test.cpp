#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/CharAnimSet.h"
#include "actors/CharController.h"
#include "engine/core/Transform.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/MeshFilter.h"
#include "game/master/GameModeManager.h"
#include "story/GraphManager.h"
#include "storydata/LevelObject.h"
#include "foundation/json/KZ_AsyncSerializer.h"
#include "tests/game/master/LevelPlayFixture.h"
#include "ui/windows/CWindowManager.h"

namespace {

constexpr const char* c_roamNodeId = "60f0e0a0-5a60-4c3f-8e21-b0a1c0de6001";

class SampleFreeRoamTest : public BrimorTest::LevelPlayFixture
{
protected:
    bool InFreeRoam() const
    {
        const auto* node = m_master->m_graphManager->CurrentGraphNode();
        return node != nullptr && node->uniqueId == c_roamNodeId;
    }
};

TEST_F(SampleFreeRoamTest, AfterTheStepsQuennaWalksTheQuayOnTheStickAndTheGateLeavesForTheHarbour)
{
    // The saves are up, as the UI scene's arrival starts them, so that the steps' checkpoint is taken.
    CWindowManager::s_uiSceneLoaded.Invoke();
    // The harbour choice comes first; either answer leads on to the quay.
    ASSERT_TRUE(PickChoice(1));
    ASSERT_TRUE(StepUntil([this] { return InFreeRoam(); }));
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kFreeRoam);
    // The location's ground came in with the level and carries the walk.
    QuorvEngine::NavMeshHit ground;
    ASSERT_TRUE(QuorvEngine::NavMesh::SamplePosition({0, 0, 3}, ground, 0.1f, QuorvEngine::NavMesh::AllAreas));
    EXPECT_EQ(ground.mask, 1 << 12);
    // The scene's own assets outlive the load: its ground still has its mesh while the level is up.
    QuorvEngine::Transform* groundNode = nullptr;
    for (int32_t i = 0; i < QuorvEngine::SceneManager::sceneCount() && groundNode == nullptr; ++i)
        for (QuorvEngine::Entity* root : QuorvEngine::SceneManager::GetSceneAt(i)->GetRootGameObjects())
            if (root->name() == "HarbourStepsSet")
                groundNode = root->transform()->Find("StepsGround");
    ASSERT_NE(groundNode, nullptr);
    auto* groundMesh = groundNode->entity()->GetComponent<QuorvEngine::MeshFilter>();
    ASSERT_NE(groundMesh, nullptr);
    EXPECT_NE(groundMesh->sharedMesh.get(), nullptr);
    CharController* quenna = m_master->mainCharacter();
    ASSERT_NE(quenna, nullptr);
    EXPECT_NE(quenna, m_player) << "the rig's own controller took over";
    const QuorvEngine::Vector3 start = quenna->transform()->position();

    // Without the stick she stays put and the stretch does not end; the relocation only settles her from
    // under her animated hips onto the mesh.
    Frames(30);
    EXPECT_TRUE(InFreeRoam());
    EXPECT_LT(QuorvEngine::Vector3::Distance(quenna->transform()->position(), start), 0.01f);
    const QuorvEngine::Vector3 settled = quenna->transform()->position();
    Frames(10);
    EXPECT_EQ(quenna->transform()->position(), settled);

    m_calls.Clear();
    HoldStick(0, 1);
    Frames(10);
    EXPECT_TRUE(quenna->IsWalking());
    EXPECT_GT(quenna->transform()->position().z, start.z) << "forward, along the camera";
    ASSERT_TRUE(StepUntil([this] { return m_catalogue->currentScene != nullptr && m_catalogue->currentScene->nodeName == "E1_S02_A"; }))
        << "at " << quenna->transform()->position().x << ", " << quenna->transform()->position().z;
    // Her steps on the wet stone of the quay, twice a walk cycle.
    const auto& calls = m_calls.Calls();
    EXPECT_GE(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.starts_with("ZaltAudioManager.Play FS_Quenna_Walk_WetConcrete Global"); }),
              2);
    // Leaving for the menu unloads the location scene with its ground.
    ASSERT_TRUE(StepUntil([this] { return m_levels->CurrentLoadedLevel() == nullptr && !m_levels->LoadInProgress(); }));
    EXPECT_TRUE(StepUntil([&ground] { return !QuorvEngine::NavMesh::SamplePosition({0, 0, 3}, ground, 0.1f, QuorvEngine::NavMesh::AllAreas); }, 10));
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

TEST_F(SampleFreeRoamTest, WalkingIntoTheQuaysWaterEdgeTurnsQuennaBack)
{
    CWindowManager::s_uiSceneLoaded.Invoke();
    ASSERT_TRUE(PickChoice(1));
    ASSERT_TRUE(StepUntil([this] { return InFreeRoam(); }));
    CharController* quenna = m_master->mainCharacter();
    ASSERT_NE(quenna, nullptr);
    Frames(30);
    // Back toward the steps she came down: the top of the quay is the area's edge.
    HoldStick(0, -1);
    ASSERT_TRUE(StepUntil([quenna] { return quenna->m_boundaryAnim; }))
        << "at " << quenna->transform()->position().x << ", " << quenna->transform()->position().z;
    EXPECT_FALSE(CharController::CanWalk()) << "the camera looks back and takes no input";
    const float yaw = quenna->transform()->eulerAngles().y;
    EXPECT_TRUE(m_output.HasMsg("free roam plays kBoundary"));
    ASSERT_TRUE(StepUntil([quenna] { return !quenna->m_boundaryAnim; }));
    // She walked in facing the steps and comes out of the turn facing back down the quay.
    const float turned = std::fabs(std::remainder(quenna->transform()->eulerAngles().y - yaw, 360.0f));
    EXPECT_NEAR(turned, 180.0f, 10.0f);
    EXPECT_TRUE(CharController::CanWalk());
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

}  // namespace
