// The objective reminder's wish: where it may not be asked for, what cancels it, and the display's
// alpha and texture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameModeManager.h"
#include "screens/ObjectiveReminder.h"
#include "storydata/EpisodeObject.h"
#include "storydata/LevelObject.h"
#include "tests/story/GraphFixture.h"

using namespace QuorvEngine;

namespace {

// Places the game in a chosen episode and scene. The records belong to the fixture while the data
// manager only points at them, so they have to stay alive until TearDown has detached them.
class ObjectiveReminderTest : public GraphFixture
{
protected:
    void TearDown() override
    {
        // Detached before the base teardown, so nothing that runs there can reach records owned by
        // this fixture.
        m_master->m_gameDataManager->currentEpisode = nullptr;
        m_master->m_gameDataManager->currentScene = nullptr;
        GraphFixture::TearDown();
    }
    // A fresh record each time: an episode caches its number.
    void Place(const std::string& episode, const std::string& scene)
    {
        // Each record is allocated on its own, so its address stays the same when the vector
        // grows, and earlier records live on until the fixture is destroyed.
        m_episodes.push_back(std::make_unique<BrimorData::EpisodeObject>());
        m_episodes.back()->nodeName = episode;
        m_scene.nodeName = scene;
        m_master->m_gameDataManager->currentEpisode = m_episodes.back().get();
        m_master->m_gameDataManager->currentScene = &m_scene;
    }

    std::vector<std::unique_ptr<BrimorData::EpisodeObject>> m_episodes;
    BrimorData::LevelObject m_scene;
};

TEST_F(ObjectiveReminderTest, TheButtonLeavesTheWishFalseInEpisodeFourAndInSceneE1S08)
{
    struct Case
    {
        std::string episode;
        std::string scene;
        bool wanted;
    };
    // The lower-case e1_s08 shows that the scene is matched without regard to case. The same scene
    // name under E2 is accepted, so the name alone does not refuse the wish; the episode has to be
    // E1 as well.
    const Case cases[] = {
        {"E1", "E1_S01_A", true}, {"E1", "e1_s08", false}, {"E4", "E4_S01", false}, {"E2", "E1_S08", true}, {"E3", "E3_S02", true},
    };
    for (const Case& c : cases)
    {
        Place(c.episode, c.scene);
        // The wish is static and would carry over from the previous case. Clearing it first means
        // that a false result comes from the refusal and a true one from this very call.
        ObjectiveReminder::ExitObjectiveReminder();
        ObjectiveReminder::EnterObjectiveReminder();
        EXPECT_EQ(ObjectiveReminder::InObjectiveReminder(), c.wanted) << c.episode << " " << c.scene;
    }
}

TEST_F(ObjectiveReminderTest, WithoutAFollowCameraOrOutsideFreeRoamTheWishIsCancelledAndNothingMoves)
{
    Entity* rig = Entity::Create("Quenna", m_engine->entryScene());
    auto* reminder = rig->AddComponent<ObjectiveReminder>();
    Frames(1);
    // The wish is made first and the mode set afterwards, so the next frame finds the reminder
    // wanted in free roam and has only the missing follow camera as a reason to cancel it.
    ObjectiveReminder::EnterObjectiveReminder();
    m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    Frames(1);
    EXPECT_FALSE(ObjectiveReminder::InObjectiveReminder()) << "no character, no follow camera";
    EXPECT_FALSE(ObjectiveReminder::IsCameraLocked());
    EXPECT_FALSE(m_master->m_gameModeManager->blockInput);
    EXPECT_NE(reminder->m_objectiveTexture, nullptr) << "the texture is made at start";
    EXPECT_EQ(reminder->m_objectiveTexture->width(), ObjectiveReminder::c_textureSize);
    // Forcing the reminder out when it is not running must be harmless: the wish simply stays
    // false.
    reminder->ForceOutOfReminder(0);
    EXPECT_FALSE(ObjectiveReminder::InObjectiveReminder());
}

TEST_F(ObjectiveReminderTest, TheDisplayKeepsItsColourTakesTheAlphaAndShowsTheTextureOnce)
{
    Entity* rig = Entity::Create("Quenna", m_engine->entryScene());
    auto* renderer = Entity::Create("Display", m_engine->entryScene())->AddComponent<MeshRenderer>();
    Material* material = Material::Create();
    // Three different colour parts and an alpha of 1 make it visible that only the alpha is
    // replaced: 0.2, 0.4 and 0.6 must come through unchanged.
    material->SetColor("_Color", Color(0.2f, 0.4f, 0.6f, 1.0f));
    renderer->sharedMaterials.emplace_back(material);
    // The display is put on the rig before the reminder and is never assigned to it, so the
    // reminder has to find it on its own object. The renderer sits on a separate entity and is
    // linked by hand.
    auto* display = rig->AddComponent<QuennaReminderDisplay>();
    display->m_reminderRenderer = Ref<Renderer>(renderer);
    auto* reminder = rig->AddComponent<ObjectiveReminder>();
    Frames(1);
    EXPECT_EQ(reminder->m_reminderDisplay.get(), display) << "taken from the same object";
    const Color shown = renderer->material()->GetColor("_Color");
    EXPECT_EQ(shown, Color(0.2f, 0.4f, 0.6f, ObjectiveReminder::c_inactiveAlpha));
    EXPECT_EQ(renderer->material()->GetTexture("_MainTex"), reminder->m_objectiveTexture);
    display->SetReminder(nullptr);
    EXPECT_EQ(renderer->material()->GetTexture("_MainTex"), reminder->m_objectiveTexture) << "none leaves the texture";
    // The test gives the rig no children, so a point found under this name must have been created
    // by the reminder itself.
    EXPECT_NE(rig->transform()->Find(ObjectiveReminder::c_shoulderName), nullptr) << "a default shoulder point is made";
}

}  // namespace
