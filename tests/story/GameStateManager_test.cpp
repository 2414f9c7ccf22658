#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/util/CallRecorder.h"
#include "save/OmbrelPrefs.h"
#include "save/OmbrelUserManager.h"
#include "tests/story/GameStateFixture.h"

namespace {

using eState = EpisodePlaythroughModel::eEpisodePlayState;

class GameStateManagerTest : public BrimorTest::GameStateFixture
{
protected:
    // The fixture's story as the manager's loaded initial data, with a signed-in user.
    void Load()
    {
        m_manager->BuildFromStoryExport(&m_story);
        m_manager->m_initialDataLoaded = true;
        OmbrelUserManager::Initialize();
    }

    // In any kind of message: the texts say why, whatever their level.
    bool Has(std::string_view text) const { return m_output.Dump().find(text) != std::string::npos; }
};

TEST_F(GameStateManagerTest, StartUpGivesTheModelAnIdentityAndSlotZero)
{
    EXPECT_FALSE(Model().uniqueId.empty());
    EXPECT_EQ(m_manager->currentSlot(), 0);
    EXPECT_TRUE(m_manager->CurrentModelExists());

    // The slot is stored as a preference, and the stored one becomes current once the preferences are read.
    OmbrelPrefs::s_prefsInitialized = true;
    m_manager->SetCurrentSaveSlot(1);
    EXPECT_EQ(OmbrelPrefs::ReadNumber("CurrentSaveSlot", -1.0f), 1.0f);
    OmbrelPrefs::WriteNumber("CurrentSaveSlot", 2.0f);
    OmbrelPrefs::onPrefsInitialized.Invoke();
    EXPECT_EQ(m_manager->currentSlot(), 2);
}

TEST_F(GameStateManagerTest, ReadinessRefusesWithItsReason)
{
    struct Case
    {
        const char* name;
        bool loaded;
        bool locked;
        bool user;
        int32_t slot;
        const char* readMessage;  // empty: reading is allowed
        const char* saveMessage;
    };
    const std::vector<Case> cases = {
        {"not loaded", false, false, true, 0, "Current model is null or has not finished loading", "No current model to save or model is loading"},
        {"locked", true, true, true, 0, "Current model is locked for serialization and should not be loaded.",
         "Current model is locked for serialization and should not be re-saved."},
        {"no user", true, false, false, 0, "CheckCurrentModelForReadReadiness: No valid user is selected",
         "CheckCurrentModelForSaveReadiness: No valid user is selected"},
        {"negative slot", true, false, true, -1, "", "No slot selected to save to"},
        {"ready", true, false, true, 1, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OmbrelUserManager::ResetForTests();
        m_manager->m_initialDataLoaded = false;
        if (c.loaded)
            Load();
        if (!c.user)
            OmbrelUserManager::ResetForTests();
        m_manager->m_currentSlot = c.slot;
        if (c.locked)
            Model().LockOutPropertyChanges();
        m_output.Clear();
        EXPECT_EQ(m_manager->CheckCurrentModelForReadReadiness(), std::string(c.readMessage).empty());
        if (*c.readMessage != '\0')
        {
            EXPECT_TRUE(Has(c.readMessage)) << m_output.Dump();
        }
        EXPECT_EQ(m_manager->CheckCurrentModelForSaveReadiness(), std::string(c.saveMessage).empty());
        if (*c.saveMessage != '\0')
        {
            EXPECT_TRUE(Has(c.saveMessage)) << m_output.Dump();
        }
        if (c.locked)
            Model().UnLockPropertyChanges();
    }
}

TEST_F(GameStateManagerTest, RealValuesNeedALoadedModel)
{
    m_manager->m_dataLoaded = false;
    m_output.Clear();
    m_manager->SetFloatValue("Tutorial", 3.0f);
    EXPECT_FLOAT_EQ(m_manager->GetFloatValue("Tutorial", 7.0f), 7.0f);
    EXPECT_TRUE(Has("GameStateManager.SetFloatValue: Cannot set float because the current model does not exist"));
    EXPECT_TRUE(Has("GameStateManager.GetFloatValue: Cannot get float because the current model does not exist"));
    EXPECT_TRUE(Model().floatValuesDict.empty());
    EXPECT_EQ(m_manager->GetCompletedEpisodes(), 0);

    Load();
    m_manager->SetFloatValue("Tutorial", 3.0f);
    EXPECT_FLOAT_EQ(m_manager->GetFloatValue("tutorial", 7.0f), 3.0f);
    Model().episodes.push_back(std::make_unique<EpisodePlaythroughModel>("E1"));
    Model().episodes.back()->episodeState = eState::kFinished;
    Model().episodes.push_back(std::make_unique<EpisodePlaythroughModel>("E2"));
    EXPECT_EQ(m_manager->GetCompletedEpisodes(), 1);
}

TEST_F(GameStateManagerTest, ASoftResetKeepsTheGraffitiAndPhotoVariablesAndRaisesNothing)
{
    Load();
    Model().CreateIgnoreList({"e1_graffiti_gull"});
    Model().SetValue("Foo", 9);
    Model().SetValue("e1_graffiti_gull", 1);
    Model().SetValue("e4_s01_mirrorphoto", 1);
    Model().Take("Shell");
    Model().SetFlag("Met_Mara", true);
    Model().SetCurrentObjective("OBJ_HOME");
    Model().ModifyAddFloatDictValue("Tutorial", 1.0f);
    Model().AddMajorChoice("saved_the_gull");
    m_events.clear();

    m_manager->PerformSoftReset();
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(Model().GetVal("Foo"), 2);
    EXPECT_EQ(Model().GetVal("e1_graffiti_gull"), 1);
    EXPECT_EQ(Model().GetVal("e4_s01_mirrorphoto"), 1);
    EXPECT_EQ(Model().GetOwner("Shell"), "mara");
    EXPECT_TRUE(Model().flags.empty());
    EXPECT_EQ(Model().GetCurrentObjective(), "");
    EXPECT_TRUE(Model().floatValuesDict.empty());
    EXPECT_TRUE(Model().HasMajorChoice("saved_the_gull"));

    // A full reset binds the data again and refreshes the windows that show user data.
    std::vector<std::string> calls;
    CallRecorder::Install(&calls);
    m_manager->ResetStateToInitial();
    CallRecorder::Install(nullptr);
    EXPECT_EQ(Model().GetVal("e1_graffiti_gull"), 0);
    EXPECT_FALSE(Model().HasMajorChoice("saved_the_gull"));
    EXPECT_TRUE(Has("GameDataStateManager: Resetting Game State to initial data!"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "BrimorUI.ResetWindowsForUserDataChange"), calls.end());
}

}  // namespace
