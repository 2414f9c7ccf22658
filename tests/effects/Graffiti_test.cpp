/*
 * Checks how graffiti spots follow story variables: a value written to the model picks a design
 * for the spot's mesh, shifts the spot by that design's offset and sets off alerts, analytics,
 * achievement progress and saves. A value of n stands for design n - 1 and 0 hides the spot, while
 * the saved float and the checkpoint log hold the zero-based index. Outgoing calls are read as
 * strings from a recorder, and the checkpoint log through its static lists. Start states are read
 * when a spot or journal page becomes active, so the tests set variables and options before
 * activating the entity.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "effects/Graffiti.h"
#include "effects/GraffitiJournal.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameModeManager.h"
#include "save/GameDataSaveManager.h"
#include "story/BrimorRuntimeLevelBasedOperationsManager.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/StoryExport.h"
#include "story/StoryVariable.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/windows/CWindowManager.h"

namespace {

using QuorvEngine::Entity;
using QuorvEngine::Material;
using QuorvEngine::Vector3;
using Log = BrimorRuntimeLevelBasedOperationsManager;

// A booted game master whose catalogue lists the gull graffiti as an achievement, and a story with the
// graffiti variables.
class GraffitiTest : public GameMasterFixture
{
protected:
    // Order matters: the catalogue has to be on disk before Boot, and the story is bound once the
    // master exists. The recorder goes in last, so calls made during boot are not counted.
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        std::string catalogue = R"({"$type":"PlotloomData.SceneProject","uniqueId":"fixture-gamedata","nodeName":"GameData","m_children":[
            {"$type":"BrimorData.AchivemementObject","uniqueId":"fixture-gull","nodeName":"Gull","idKey":"e1_graffiti_gull"}]})";
        std::vector<uint8_t> bytes(catalogue.begin(), catalogue.end());
        Encrypto::EncryptoIt(bytes);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, ahead of Boot.
        std::ofstream(m_folder + "/StreamingAssets/Data/DataScripts/GameData.et.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        FileUtils::Reset();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        Frames(1);
        m_manager = m_master->m_gameStateManager.get();
        // Only the gull is in the catalogue. The other two variables exist in the story without an
        // achievement behind them.
        for (const char* name : {"e1_graffiti_gull", "e1_graffiti_anchor", "e4_s01_mirrorphoto"})
        {
            auto variable = std::make_unique<StoryVariable>();
            variable->nodeName = variable->objectName = name;
            m_story.variables.push_back(std::move(variable));
        }
        m_story.Init();
        // The model is given a pointer to m_story, which therefore has to outlive the model's use
        // of it.
        m_manager->GetCurrentModel()->Bind(&m_story);
        CallRecorder::Install(&m_recorded);
    }

    void TearDown() override
    {
        // The recorder holds the address of m_recorded, so it is removed before the base teardown
        // can make further calls.
        CallRecorder::Install(nullptr);
        GameMasterFixture::TearDown();
    }

    GameStateModel& Model() const { return *m_manager->GetCurrentModel(); }

    // A spot with three designs, the second and third with offsets; inactive until started.
    Graffiti* Spot(const std::string& name, const std::string& variable)
    {
        Entity* node = Entity::Create(name, m_engine->entryScene());
        node->SetActive(false);
        // A starting position other than zero shows that an offset is added to it: (1, 0, 0) plus
        // the gull's (0, 0.5, 0) gives (1, 0.5, 0).
        node->transform()->SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
        auto* spot = node->AddComponent<Graffiti>();
        spot->variableName = variable;
        for (const char* design : {"Wave", "Gull", "Anchor"})
        {
            Material* material = Material::Create();
            material->SetName(design);
            spot->graffitiImages.emplace_back(material);
        }
        // Matched to graffitiImages by index, so both lists need the same order.
        spot->m_graffitiOffsets = {Vector3(), Vector3(0.0f, 0.5f, 0.0f), Vector3(0.0f, 0.0f, 2.0f)};
        return spot;
    }

    // Gives the name of the visible design, or "none" when the renderer is missing, disabled or
    // without a material.
    static std::string Shown(const Graffiti& spot)
    {
        const QuorvEngine::MeshRenderer* renderer = spot.myRenderer.get();
        if (renderer == nullptr || !renderer->enabled() || renderer->sharedMaterial() == nullptr)
            return "none";
        return renderer->sharedMaterial()->name();
    }

    // Compares whole strings, so a call recorded with arguments is only counted if the arguments
    // are given too.
    size_t Count(const std::string& call) const { return static_cast<size_t>(std::count(m_recorded.begin(), m_recorded.end(), call)); }

    StoryExport m_story;
    GameMaster* m_master = nullptr;
    GameStateManager* m_manager = nullptr;
    std::vector<std::string> m_recorded;
};

TEST_F(GraffitiTest, APlacedDesignShowsAlertsAndCountsForItsAchievement)
{
    // The spot spells its variable in mixed case while the model is written in lower case, so the
    // match must ignore case.
    Graffiti* spot = Spot("GullWall", "E1_Graffiti_Gull");
    spot->entity()->SetActive(true);
    Frames(1);
    EXPECT_EQ(Shown(*spot), "none");
    // Starting logs one record even with nothing placed: its ID is the entity name followed by the
    // variable name, and -1 stands for no design.
    ASSERT_EQ(Log::s_checkpointLogEntries.size(), 1u);
    EXPECT_EQ(Log::s_checkpointLogEntries[0].objectID, "GullWallE1_Graffiti_Gull");
    EXPECT_EQ(Log::s_checkpointLogEntries[0].value, -1);

    // 2 picks index 1, the gull. The same index 1 is then expected in the saved float and in the
    // placement record, whose ID is the entity name alone.
    Model().SetValue("e1_graffiti_gull", 2);
    EXPECT_EQ(Shown(*spot), "Gull");
    EXPECT_EQ(spot->transform()->localPosition(), Vector3(1.0f, 0.5f, 0.0f)) << "the design's offset";
    EXPECT_FLOAT_EQ(m_manager->GetFloatValue("E1_GRAFFITI_GULL", -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(m_manager->GetFloatValue("i32_Tgraffiti", 0.0f), 1.0f);
    EXPECT_EQ(Model().m_graffitiSinceLastBoundary, 1);
    EXPECT_EQ(Count("BrimorUI.ShowmGraffitiAlertNotification"), 1u);
    EXPECT_EQ(Count("AnalyticFunctions.LogGraffiti e1_graffiti_gull"), 1u);
    EXPECT_EQ(Count("AchievementManager.SetAchievementProgress E1_GRAFFITI_GULL"), 1u);
    EXPECT_EQ(Log::s_currentEntryValues.back().objectID, "GullWall");
    EXPECT_EQ(Log::s_currentEntryValues.back().value, 1);

    // A checkpoint load replays the start record, then the placement: the design comes back, silently.
    Log::PerformCheckpoint();
    // Hidden after the checkpoint, so a gull seen after the load can only come from the replayed
    // records.
    Model().SetValue("e1_graffiti_gull", 0);
    EXPECT_EQ(Shown(*spot), "none") << "0 hides";
    EXPECT_FLOAT_EQ(m_manager->GetFloatValue("i32_Tgraffiti", 0.0f), 1.0f) << "and counts nothing";
    // Emptied so that the counts cover the load alone: the alert is recorded once, but achievement
    // progress is not sent again.
    m_recorded.clear();
    Log::LoadLastCheckpoint();
    EXPECT_EQ(Shown(*spot), "Gull");
    EXPECT_EQ(Count("BrimorUI.ShowmGraffitiAlertNotification"), 1u);
    EXPECT_EQ(Count("AchievementManager.SetAchievementProgress E1_GRAFFITI_GULL"), 0u);

    // A variable that names no achievement shows and alerts but counts nothing; a design beyond the
    // list shows nothing unless the spot counts without a material.
    Graffiti* anchor = Spot("AnchorWall", "e1_graffiti_anchor");
    anchor->m_sendAnalytic = false;
    anchor->entity()->SetActive(true);
    Frames(1);
    m_recorded.clear();
    // 7 means index 6, past the end of the three designs.
    Model().SetValue("e1_graffiti_anchor", 7);
    EXPECT_EQ(Shown(*anchor), "none");
    EXPECT_EQ(Count("BrimorUI.ShowmGraffitiAlertNotification"), 0u);
    anchor->m_isNotMaterialHandler = true;
    // The same value is written a second time and must still reach the spot, since only the flag
    // has changed.
    Model().SetValue("e1_graffiti_anchor", 7);
    EXPECT_EQ(Count("BrimorUI.ShowmGraffitiAlertNotification"), 1u);
    EXPECT_FLOAT_EQ(m_manager->GetFloatValue("i32_Tgraffiti", 0.0f), 1.0f);
}

TEST_F(GraffitiTest, StartStatesComeBackSilentlyInBothModes)
{
    // The float holds the index itself, so 1 is the gull; the variable below holds 3 and gives
    // index 2, the anchor. The flag on the second spot makes it start from the variable, as no
    // float was stored for it.
    m_manager->SetFloatValue("E1_GRAFFITI_GULL", 1.0f);
    Graffiti* byFloat = Spot("GullWall", "e1_graffiti_gull");
    Model().SetValue("e1_graffiti_anchor", 3, true);
    Graffiti* byVariable = Spot("AnchorWall", "e1_graffiti_anchor");
    byVariable->m_usePreviousSaveForGraffitiAtStart = true;
    byFloat->entity()->SetActive(true);
    byVariable->entity()->SetActive(true);
    Frames(1);
    EXPECT_EQ(Shown(*byFloat), "Gull");
    EXPECT_EQ(Shown(*byVariable), "Anchor");
    EXPECT_EQ(byVariable->transform()->localPosition(), Vector3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(Count("BrimorUI.ShowmGraffitiAlertNotification"), 0u);
    EXPECT_FLOAT_EQ(m_manager->GetFloatValue("i32_Tgraffiti", 0.0f), 0.0f);
    ASSERT_EQ(Log::s_checkpointLogEntries.size(), 2u);
    EXPECT_EQ(Log::s_checkpointLogEntries[0].value, 1);
    EXPECT_EQ(Log::s_checkpointLogEntries[1].value, 2) << "the variable less one";

    // Episode-4 photos mark themselves.
    GameStateModel::s_changedPhotoVariable = false;
    Graffiti* photo = Spot("Mirror", "E4_S01_MirrorPhoto");
    photo->entity()->SetActive(true);
    Frames(1);
    Model().SetValue("e4_s01_mirrorphoto", 1);
    EXPECT_TRUE(GameStateModel::s_changedPhotoVariable);
    // The flag is static and would carry over into later tests.
    GameStateModel::s_changedPhotoVariable = false;
}

TEST_F(GraffitiTest, InCollectableModeEachPlacementSaves)
{
    // Slot 0 has to exist before saves are counted. The 90 extra frames keep saves already under
    // way out of the counts.
    CWindowManager::s_uiSceneLoaded.Invoke();
    ASSERT_TRUE(StepUntil([this] { return m_master->m_saveManager->SlotExists(0); }));
    Frames(90);
    Graffiti* spot = Spot("GullWall", "e1_graffiti_gull");
    spot->entity()->SetActive(true);
    Frames(90);
    // True once a backup of slot 0 has been recorded since the last clear, so m_recorded is
    // emptied before each placement under test.
    auto saved = [this] { return Count("GameDataBackupManager.SaveBackup 0") > 0; };
    m_recorded.clear();
    Model().SetValue("e1_graffiti_gull", 2);
    Frames(90);
    EXPECT_FALSE(saved()) << "outside collectable mode the story saves when it will";

    m_master->m_gameModeManager->collectableMode = true;
    Model().SetValue("e1_graffiti_gull", 1);
    EXPECT_TRUE(StepUntil(saved));
    Frames(90);
    m_recorded.clear();
    Model().SetValue("e1_graffiti_gull", 3);
    EXPECT_TRUE(StepUntil(saved)) << "each placement";
    Frames(90);
    m_master->m_gameModeManager->collectableMode = false;
}

TEST_F(GraffitiTest, TheJournalShowsTheImagesOfDoneLocations)
{
    // Set before the page becomes active, because the journal reads the variables when it starts.
    // The anchor stays at 0 and its image is switched off.
    Model().SetValue("e1_graffiti_gull", 2, true);
    Entity* page = Entity::Create("GraffitiPage", m_engine->entryScene());
    page->SetActive(false);
    auto* journal = page->AddComponent<GraffitiJournal>();
    Entity* gull = Entity::Create("GullImage", m_engine->entryScene());
    Entity* anchor = Entity::Create("AnchorImage", m_engine->entryScene());
    journal->journalEntries = {{"e1_graffiti_gull", gull}, {"e1_graffiti_anchor", anchor}};
    page->SetActive(true);
    Frames(1);
    EXPECT_TRUE(gull->activeSelf());
    EXPECT_FALSE(anchor->activeSelf());
    // The anchor variable is still 0, so it is AddNewEntry that switches this image on. An exact
    // tag replaces the image in the existing entry; another spelling changes nothing.
    Entity* painted = Entity::Create("PaintedAnchor", m_engine->entryScene());
    painted->SetActive(false);
    journal->AddNewEntry("E1_graffiti_anchor", painted);
    EXPECT_FALSE(painted->activeSelf()) << "tags match exactly";
    journal->AddNewEntry("e1_graffiti_anchor", painted);
    EXPECT_TRUE(painted->activeSelf());
    EXPECT_EQ(journal->journalEntries[1].graffitiImage.get(), painted);
}

}  // namespace
