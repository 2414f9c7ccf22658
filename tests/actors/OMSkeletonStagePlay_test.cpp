/*
 * Builds small face rigs inside a loaded level and checks when a rig's bone list gains a node that
 * the rig was not built with. EnterLevel has to run first, since the loaded level decides the
 * result; MakeRig then adds a rig with one Jaw bone, and the size of its bone list tells whether
 * the extra node was made.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/OMSkeleton.h"
#include "engine/core/Entity.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "tests/game/master/GameMasterFixture.h"

namespace {

class OMSkeletonStagePlayTest : public GameMasterFixture
{
protected:
    // A rig whose face root holds Jaw.
    OMSkeleton* MakeRig(const std::string& name)
    {
        QuorvEngine::Entity* rig = QuorvEngine::Entity::Create(name, m_engine->entryScene());
        auto* skeleton = rig->AddComponent<OMSkeleton>();
        QuorvEngine::Entity* face = QuorvEngine::Entity::Create("Face_Root", m_engine->entryScene());
        face->transform()->SetParent(rig->transform(), false);
        QuorvEngine::Entity::Create("Jaw", m_engine->entryScene())->transform()->SetParent(face->transform(), false);
        skeleton->m_faceRoot = face->transform();
        return skeleton;
    }

    // The game master's level switch has made the named level the loaded one.
    void EnterLevel(LoadLevel& level)
    {
        // A failed ASSERT returns from this helper only, so the calling test still runs on.
        GameMaster* master = Boot();
        ASSERT_NE(master, nullptr);
        Frames(1);
        LevelManager* levels = master->m_levelManager.get();
        ASSERT_NE(levels, nullptr);
        levels->SwitchToLevel(&level);
        // The switch may need several frames, so this waits up to 20 of them; the check after the
        // loop reports a switch that never finished.
        for (int32_t i = 0; i < 20 && levels->CurrentLoadedLevel() != &level; ++i)
            Frames(1);
        ASSERT_EQ(levels->CurrentLoadedLevel(), &level);
    }

    // Declared here so it outlives the switch, which the engine's end stops.
    LoadLevel m_stage{"E2_S05_A"};
    LoadLevel m_other{"E1_S01_A"};
};

}  // namespace

TEST_F(OMSkeletonStagePlayTest, TheStagePlayRigGetsOneExtraBakedNodeInItsSceneOnly)
{
    EnterLevel(m_stage);
    OMSkeleton* stagePlay = MakeRig("CH_M_Calvessa_StagePlay_Rig");
    const auto& bones = stagePlay->GetBakedBones(2);
    ASSERT_EQ(bones.size(), 2u);
    EXPECT_EQ(bones[0]->entity()->name(), "Jaw");
    QuorvEngine::Transform* extra = bones[1].get();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->parent(), stagePlay->m_faceRoot.get()) << "a new node under the face root";
    EXPECT_EQ(extra->childCount(), 0);
    EXPECT_EQ(stagePlay->m_faceRoot->childCount(), 2);
    EXPECT_EQ(stagePlay->GetBakedBones(2).size(), 2u) << "made once";

    // Same level and version as above, so only the rig differs: Jaw alone gives 1.
    EXPECT_EQ(MakeRig("CH_F_Quenna")->GetBakedBones(2).size(), 1u) << "another rig";
    EXPECT_EQ(MakeRig("CH_M_Calvessa_StagePlay_Old")->GetBakedBones(0).size(), 2u)
        << "version 0 keeps its face root and adds nothing";
}

TEST_F(OMSkeletonStagePlayTest, TheStagePlayRigElsewhereBakesOnlyItsOwnBones)
{
    // The name and version match the first test's rig; only the level differs, and the count drops
    // from 2 to 1.
    EnterLevel(m_other);
    EXPECT_EQ(MakeRig("CH_M_Calvessa_StagePlay_Rig")->GetBakedBones(2).size(), 1u);
}
