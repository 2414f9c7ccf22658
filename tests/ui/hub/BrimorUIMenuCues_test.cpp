/*
 * Checks which sounds the menus play and which portrait a text-message contact gets. The sound
 * lists and the chosen cue set are static in BrimorUI: InitSoundParams fills the lists,
 * SetCurrentMenuSounds picks a set, and the getters read the entry in force. Menu music and
 * ambience depend instead on the menu level loaded through the game master, so their test builds a
 * small catalogue of episodes first.
 */
#include <gtest/gtest.h>

#include "game/levels/LevelManager.h"
#include "storydata/EpisodeObject.h"
#include "tests/game/catalogue/CatalogueFixture.h"
#include "ui/hub/BrimorUI.h"

using namespace BrimorTest::CatalogueText;

namespace {

// Resets the static sound state on both sides of a test, so that each one starts with empty lists
// and leaves none behind.
class BrimorUIMenuCuesTest : public ::testing::Test
{
protected:
    void SetUp() override { BrimorUI::ResetMenuSounds(); }
    void TearDown() override { BrimorUI::ResetMenuSounds(); }
};

class BrimorUIMenuMusicTest : public BrimorTest::CatalogueFixture
{
protected:
    // The lists are filled here, after the reset, because the getters have no clips to give before
    // InitSoundParams.
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        BrimorUI::ResetMenuSounds();
        BrimorUI::InitSoundParams();
    }
    void TearDown() override
    {
        BrimorUI::ResetMenuSounds();
        CatalogueFixture::TearDown();
    }
};

}  // namespace

TEST_F(BrimorUIMenuCuesTest, TheCueSetIsChosenAndClampedOnlyOnceTheListsExist)
{
    // The lists are still empty, so the request is dropped and the set stays kMenu. The getter
    // still answers, with an empty clip name.
    BrimorUI::SetCurrentMenuSounds(BrimorUI::eMenuSounds::kSMS);
    EXPECT_EQ(BrimorUI::s_MenuSounds, BrimorUI::eMenuSounds::kMenu);
    EXPECT_EQ(BrimorUI::GetCurrentHoverSound().ClipName, "");

    BrimorUI::InitSoundParams();
    const BrimorUI::ZaltPlayParams& hover = BrimorUI::GetCurrentHoverSound();
    EXPECT_EQ(hover.ClipName, "PC_Switch");
    EXPECT_EQ(hover.cueSheet, "Global");
    EXPECT_EQ(hover.Priority, ZaltAudioManager::ePriorityLevel::Low);
    EXPECT_EQ(hover.VolumeModifier, 1.0f);
    EXPECT_EQ(hover.Pitch, 1.0f);
    EXPECT_EQ(hover.LoopCount, 0);
    EXPECT_FALSE(hover.SpatialBlend);
    EXPECT_EQ(BrimorUI::s_menuAmbienceList.size(), 3u);
    EXPECT_EQ(BrimorUI::s_menuMusicList[2].ClipName, "Ep1MenuMusic");
    EXPECT_EQ(BrimorUI::s_menuMusicList[0].Priority, ZaltAudioManager::ePriorityLevel::High);

    // Out-of-range sets are clamped to the nearest end: 5 becomes kSMS, and -1 further down
    // becomes kMenu.
    BrimorUI::SetCurrentMenuSounds(static_cast<BrimorUI::eMenuSounds>(5));
    EXPECT_EQ(BrimorUI::s_MenuSounds, BrimorUI::eMenuSounds::kSMS);
    EXPECT_EQ(BrimorUI::GetCurrentHoverSound().ClipName, "SMS_Switch");
    EXPECT_EQ(BrimorUI::GetCurrentSelectSound().ClipName, "SMS_Select");
    EXPECT_EQ(BrimorUI::GetCurrentBackSound().ClipName, "SMS_Back");
    BrimorUI::SetCurrentMenuSounds(static_cast<BrimorUI::eMenuSounds>(-1));
    EXPECT_EQ(BrimorUI::s_MenuSounds, BrimorUI::eMenuSounds::kMenu);
    EXPECT_EQ(BrimorUI::GetCurrentSelectSound().ClipName, "Select");
    EXPECT_EQ(BrimorUI::GetCurrentBackSound().ClipName, "Back");

    // A one-set list leaves the choice alone.
    BrimorUI::s_menuHoverOptionList.resize(1);
    BrimorUI::SetCurrentMenuSounds(BrimorUI::eMenuSounds::kSMS);
    EXPECT_EQ(BrimorUI::s_MenuSounds, BrimorUI::eMenuSounds::kMenu);

    // Without a game master the menu music is the first entry.
    EXPECT_EQ(BrimorUI::GetCurrentMenuMusic().ClipName, "Ep1MenuMusic");
    EXPECT_EQ(BrimorUI::GetCurrentAmbientSound().ClipName, "MenuAmb");
}

// The SMS_CHARACTER_ prefix is dropped in either case. Some contacts map to a fixed portrait, such
// as mom to Merrow; other names are trimmed and capitalised by word, so "  old pier  " gives Old
// Pier.
TEST_F(BrimorUIMenuCuesTest, ContactPortraitsByName)
{
    const struct
    {
        const char* name;
        const char* sprite;
    } cases[] = {
        {"SMS_CHARACTER_mom", "Merrow"},     {"sms_character_MOM", "Merrow"},  {"SMS_CHARACTER_vakko", "Unknown"},
        {"SMS_CHARACTER_FakeHarrowe", "You"}, {"sms_character_ada lune", "Ada Lune"}, {"  old pier  ", "Old Pier"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrimorUI::GetContactSprite(c.name), c.sprite) << c.name;
}

TEST_F(BrimorUIMenuMusicTest, MenuMusicAndAmbienceFollowTheMenuLevelsEpisode)
{
    BuildContent(Project({Episode("E1", {Level("E1_S01")}), Episode("E2", {Level("E2_S01")}), Episode("E3", {Level("E3_S01")})}));
    GameDataManager* catalogue = Start();
    ASSERT_TRUE(catalogue != nullptr && catalogue->AreEpisodesLoaded());
    ASSERT_EQ(catalogue->episodes().size(), 3u);
    LevelManager& levels = *m_master->m_levelManager;

    // A finished episode's menu takes the sounds of the next one: episode 1 finished gives
    // Ep2MenuMusic and E2MenuAmb. Episode 3 is the last, so its finished menu keeps its own
    // sounds.
    const struct
    {
        int32_t episode;
        bool finished;
        const char* music;
        const char* ambience;
    } cases[] = {
        {1, false, "Ep1MenuMusic", "MenuAmb"},  {1, true, "Ep2MenuMusic", "E2MenuAmb"}, {2, false, "Ep2MenuMusic", "E2MenuAmb"},
        {2, true, "Ep1MenuMusic", "E3MenuAmb"}, {3, false, "Ep1MenuMusic", "E3MenuAmb"}, {3, true, "Ep1MenuMusic", "E3MenuAmb"},
    };
    for (const auto& c : cases)
    {
        // Episode numbers in the table start at 1 and the list at 0, so episode 3 is at index 2.
        BrimorData::EpisodeObject* episode = catalogue->episodes()[static_cast<size_t>(c.episode - 1)];
        levels.LoadMenuLevel(c.finished ? episode->finishedEpisodeMenu : episode->initialMenu);
        // Confirms that the new menu is in force; otherwise the sound checks could pass or fail on
        // the previous row's menu.
        ASSERT_EQ(catalogue->GetMenu(), c.finished ? episode->finishedEpisodeMenu : episode->initialMenu);
        EXPECT_EQ(BrimorUI::GetCurrentMenuMusic().ClipName, c.music) << c.episode << c.finished;
        EXPECT_EQ(BrimorUI::GetCurrentAmbientSound().ClipName, c.ambience) << c.episode << c.finished;
    }
}
