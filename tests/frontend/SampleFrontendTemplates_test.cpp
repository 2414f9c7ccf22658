/*
 * Loads window templates from the sample's built bundles, makes a live copy of each and checks
 * that the references between their parts survived the build. Most checks read fields straight
 * after loading; the scene list and the credits are also filled with data, to see that their rows
 * and blocks come out right. The tests share one pattern: an engine, the UI manager, the atlas
 * bundle, then the bundle with the window. Sizes are asserted before elements are indexed, so a
 * short list fails the test and does not read past its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIRawImage.h"
#include "ui/text/OmbrelDynamicUILabel.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/windows/CUIEventReceiver.h"
#include "engine/core/Transform.h"
#include "frontend/CreditsUI.h"
#include "frontend/DownloadPopup.h"
#include "engine/platform/Application.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/EndOfEpisodeWindow.h"
#include "frontend/ExtrasWindow.h"
#include "frontend/VideoButton.h"
#include "frontend/VideoSelectUI.h"
#include "frontend/GameSaveUI.h"
#include "frontend/HowToPlayWindow.h"
#include "frontend/PauseWindow.h"
#include "frontend/SaveSelectionUI.h"
#include "frontend/SceneSelectionUI.h"
#include "frontend/SceneSelectionWindow.h"
#include "engine/ui/UIPanel.h"
#include "storydata/LevelObject.h"
#include "storydata/EpisodeObject.h"
#include "frontend/SceneUI.h"
#include "frontend/settings/SettingsWindow.h"
#include "tests/support/SampleUIFixture.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CUIManager.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace {

class SampleFrontendTemplatesTest : public BrimorTest::SampleUIFixture
{
protected:
    void SetUp() override
    {
        BrimorTest::SampleUIFixture::SetUp();
        // The settings windows' panels look up their directions on creation, which loads the texts
        // on first use; load them here, in English whatever the machine's locale, so that the log
        // holds only what the templates themselves report.
        Application::SetSystemLanguage(SystemLanguage::English);
        OmbrelLanguage::LoadCriticalLocalization();
        m_log.clear();
    }

    // Gives null when the asset is missing, when no copy could be made or when the copy's root
    // entity lacks the component, so one null check in the caller covers all three.
    template <class T>
    T* Load(AssetBundle* bundle, std::string_view name)
    {
        const auto* original = bundle->LoadAsset<Entity>(name);
        Entity* copy = original != nullptr ? Instantiate(original) : nullptr;
        return copy != nullptr ? copy->GetComponent<T>() : nullptr;
    }
    // Shared by the two settings windows. A failed ASSERT leaves just this function, as is usual
    // in GoogleTest, so the calling test goes on with its next window. A window that did not load
    // arrives as null and is reported by the first check.
    static void ExpectSavePanel(const SettingsWindow* window)
    {
        ASSERT_NE(window, nullptr);
        const SaveSelectionUI* saves = window->m_saveSelection.get();
        ASSERT_NE(saves, nullptr);
        // The link has to work both ways: the window holds the panel and the panel points back to
        // this same window, not to the original in the bundle.
        EXPECT_EQ(saves->m_window.get(), window);
        // Three save rows and three menu buttons, so that a row and its button share an index.
        ASSERT_EQ(saves->m_saves.size(), 3u);
        ASSERT_TRUE(saves->m_savesMenu);
        EXPECT_EQ(saves->m_savesMenu->m_buttons.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
        {
            const GameSaveUI* row = saves->m_saves[i].get();
            ASSERT_NE(row, nullptr);
            // The row carries its own number, which has to match its place in the list; two
            // swapped rows would otherwise show up under the wrong slot.
            EXPECT_EQ(row->m_index, static_cast<int32_t>(i));
            EXPECT_TRUE(row->m_button && row->m_episode && row->m_scene && row->m_date && row->m_new && row->m_trash && row->m_currentSlot &&
                        row->m_ebbmarkBackground && row->m_ebbmarkText);
            // A button without a method in its callback would look right and do nothing when
            // pressed.
            EXPECT_TRUE(row->m_button->m_callback.hasMethod());
        }
    }
};

}  // namespace

TEST_F(SampleFrontendTemplatesTest, ThePauseHowToPlayDownloadSaveAndSceneListScreensComeWired)
{
    Engine engine;
    CUIManager::Create(false);
    const std::string bundles = std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/";
    // Only the fact that the atlas bundle loads is checked; the pointer is not kept, as the
    // windows come from the bundles loaded after it.
    ASSERT_NE(AssetBundle::LoadFromFile(bundles + "uiatlases.bytes"), nullptr);
    AssetBundle* other = AssetBundle::LoadFromFile(bundles + "otherui.bytes");
    ASSERT_NE(other, nullptr);

    const auto* pause = Load<PauseWindow>(other, "PauseWindow");
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->m_buttons && pause->m_options);
    // The sample layout has six entries, one more than the menu that the pause window tests build
    // by hand.
    ASSERT_EQ(pause->m_buttons->m_buttons.size(), 6u);
    for (const auto& entry : pause->m_buttons->m_buttons)
        EXPECT_TRUE(entry && entry->m_label && entry->m_callback.hasMethod());

    const auto* howTo = Load<HowToPlayWindow>(other, "HowToPlayWindow");
    ASSERT_NE(howTo, nullptr);
    // Pages and page texts are separate lists used with the same index, so both need the same
    // length.
    EXPECT_EQ(howTo->m_pages.size(), 3u);
    ASSERT_EQ(howTo->m_pageText.size(), 3u);
    for (const auto& text : howTo->m_pageText)
        EXPECT_TRUE(text);

    const auto* download = Load<DownloadPopup>(other, "DownloadPopup");
    ASSERT_NE(download, nullptr);
    EXPECT_TRUE(download->m_popupText && download->m_cancelButton && download->m_progressSprite && download->m_percent &&
                download->m_playButton && download->m_buttonTable);

    // The two settings windows come from different bundles, this one from the general UI bundle
    // and the other from the main menu's, but must hold the same save panel.
    ExpectSavePanel(Load<SettingsWindow>(other, "DarkSettingsWindow"));
    AssetBundle* menu = AssetBundle::LoadFromFile(bundles + "mainmenuui.bytes");
    ASSERT_NE(menu, nullptr);
    ExpectSavePanel(Load<SettingsWindow>(menu, "SettingsWindow"));

    const auto* scenes = Load<SceneSelectionWindow>(menu, "SceneSelectionWindow");
    ASSERT_NE(scenes, nullptr);
    const SceneSelectionUI* list = scenes->m_sceneSelect.get();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->m_scene && list->m_buttonMenu && list->m_leftArrow && list->m_rightArrow && list->m_sceneGrid && list->m_sceneSlider &&
                list->m_sceneTitle && list->m_sceneDescription && list->m_collectableModeDescLabel);
    EXPECT_EQ(list->m_window.get(), scenes);
    // With a cell width of 0 the grid would put the scenes of a row on top of each other.
    EXPECT_GT(list->m_sceneGrid->cellWidth, 0.0f);
    EXPECT_TRUE(list->m_scene->m_locationImage && list->m_scene->m_graffiti && list->m_scene->m_graffitiProgress && list->m_scene->m_label);
    // The log was emptied at the end of the set-up, so a line in it comes from this test. The
    // first one is shown on failure.
    EXPECT_TRUE(m_log.empty()) << (m_log.empty() ? std::string() : m_log.front());
}

// The sample scene list's pooled rows are drawn with the window: copies made awake at the scene root
// each made a panel of their own, which nothing draws.
TEST_F(SampleFrontendTemplatesTest, TheSceneListRowsShareTheWindowsPanel)
{
    Engine engine;
    CUIManager::Create(false);
    const std::string bundles = std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/";
    ASSERT_NE(AssetBundle::LoadFromFile(bundles + "uiatlases.bytes"), nullptr);
    AssetBundle* menu = AssetBundle::LoadFromFile(bundles + "mainmenuui.bytes");
    ASSERT_NE(menu, nullptr);
    auto* scenes = Load<SceneSelectionWindow>(menu, "SceneSelectionWindow");
    ASSERT_NE(scenes, nullptr);
    SceneSelectionUI* list = scenes->m_sceneSelect.get();
    ASSERT_NE(list, nullptr);
    // The episode holds plain pointers to the levels, and the levels to the picture, so these
    // locals have to stay alive while the list uses them.
    BrimorData::EpisodeObject episode;
    episode.nodeName = "E1";
    BrimorData::LevelObject levels[2];
    // With key art in: a row without it draws no card.
    Texture2D art;
    for (BrimorData::LevelObject& level : levels)
    {
        level.keyArtTexture = &art;
        episode.levels.push_back(&level);
    }
    // The window and the list are switched on before Setup makes the rows, so the rows join a
    // hierarchy that is already active.
    scenes->entity()->SetActive(true);
    list->entity()->SetActive(true);
    list->Setup(&episode);
    // A label that belongs to the list itself supplies the panel to compare with; without one the
    // comparison below would mean nothing, hence the null check.
    const QuorvEngine::UIPanel* panel = list->m_collectableModeDescLabel->panel();
    ASSERT_NE(panel, nullptr);
    // Two levels went in, so two rows have to be active; an empty list would let the loop below
    // pass without checking anything.
    ASSERT_EQ(list->m_activeScenes.size(), 2u);
    // The label and the picture are of different types, and the casts to their common base let one
    // list hold both. Comparing pointers is enough, as a row with a panel of its own would report
    // another address.
    for (const SceneUI* row : list->m_activeScenes)
        for (const QuorvEngine::UIWidget* widget : {static_cast<const QuorvEngine::UIWidget*>(row->m_label.get()),
                                                    static_cast<const QuorvEngine::UIWidget*>(row->m_locationImage.get())})
            EXPECT_EQ(widget->panel(), panel) << row->entity()->name();
}

TEST_F(SampleFrontendTemplatesTest, TheSampleCreditsBuildTheirBlocksWithTheImageAndTheWindowHasItsContainers)
{
    Engine engine;
    CUIManager::Create(false);
    // This path stops one folder higher than in the other tests, because the credits data lies
    // beside the UI folder and not in it.
    const std::string bundles = std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/";
    ASSERT_NE(AssetBundle::LoadFromFile(bundles + "UI/uiatlases.bytes"), nullptr);
    AssetBundle* other = AssetBundle::LoadFromFile(bundles + "UI/otherui.bytes");
    ASSERT_NE(other, nullptr);
    auto* credits = Load<CreditsUI>(other, "CreditsWindow");
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(credits->m_UIQueue && credits->m_UIActive);
    EXPECT_TRUE(credits->m_blockPause);
    AssetBundle* data = AssetBundle::LoadFromFile(bundles + "Credits/ep1credits.dpf_ex.bytes");
    ASSERT_NE(data, nullptr);
    // The loaded bundle is handed to the handler directly, so the blocks can be checked without
    // waiting for a load or for the credits to roll.
    ASSERT_TRUE(credits->OnCreditsLoaded(data));
    ASSERT_TRUE(credits->m_dataLoaded);
    // Header, then title with two names, the crew subheader, the picture's block, the closing title.
    ASSERT_EQ(credits->m_Credits.size(), 6u);
    EXPECT_EQ(credits->m_Credits[1].Header, "Brimor: The Harbour Steps");
    // The two names under one title share a block and are joined by a line break, which is why two
    // names do not add two blocks.
    EXPECT_EQ(credits->m_Credits[2].BodyText, "Ilse Varrow\nTam Oduya");
    EXPECT_NE(credits->m_Credits[4].CreditImage, nullptr) << "the bundle's picture";
    EXPECT_EQ(credits->m_Credits[5].Title, "Thank you for playing");
    // Lets go of the credits while the engine and the bundle they came from are still there.
    credits->CleanUp();
}

TEST_F(SampleFrontendTemplatesTest, TheEndOfEpisodeWindowHoldsTheNextEpisodePanelWithItsEntries)
{
    Engine engine;
    CUIManager::Create(false);
    const std::string bundles = std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/";
    ASSERT_NE(AssetBundle::LoadFromFile(bundles + "uiatlases.bytes"), nullptr);
    AssetBundle* other = AssetBundle::LoadFromFile(bundles + "otherui.bytes");
    ASSERT_NE(other, nullptr);
    // The window is fetched as the root component, and the panel is then reached through the
    // window's own field, so a panel that exists but is not linked fails as well.
    auto* ending = Load<EndOfEpisodeWindow>(other, "EndOfEpisodeWindow");
    ASSERT_NE(ending, nullptr);
    const NextEpisodeUI* panel = ending->m_nextEpisode.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->m_keyArtBG && panel->m_episodeTitle && panel->m_episodeSubLabel && panel->m_buttonMenu);
    ASSERT_EQ(panel->m_buttonMenu->m_buttons.size(), 7u);
    // Only the four entries with a named index are checked for a method. The assertion on seven
    // buttons comes first, so that the positions can be looked up.
    for (int32_t index : {NextEpisodeUI::c_downloadEntry, NextEpisodeUI::c_startEntry, NextEpisodeUI::c_collectorEntry, NextEpisodeUI::c_episodeMenuEntry})
        EXPECT_TRUE(panel->m_buttonMenu->m_buttons[static_cast<size_t>(index)]->m_callback.hasMethod()) << index;
    // The panel has to point back to the copy that holds it.
    EXPECT_EQ(panel->m_window, ending);
}

// The extras window's entries each call their action, its own zen entry the jukebox's (the layout has
// no jukebox entry of the window's), and its gallery belongs to it with a video button and a play
// corner button.
TEST_F(SampleFrontendTemplatesTest, TheExtrasWindowWiresItsEntriesAndItsGallery)
{
    Engine engine;
    CUIManager::Create(false);
    const std::string bundles = std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/";
    ASSERT_NE(AssetBundle::LoadFromFile(bundles + "uiatlases.bytes"), nullptr);
    AssetBundle* menu = AssetBundle::LoadFromFile(bundles + "mainmenuui.bytes");
    ASSERT_NE(menu, nullptr);
    auto* extras = Load<ExtrasWindow>(menu, "ExtrasWindow");
    ASSERT_NE(extras, nullptr);
    ASSERT_TRUE(extras->m_buttons);
    EXPECT_FALSE(extras->m_jukeboxButton);
    EXPECT_TRUE(extras->m_choicesButton && extras->m_creditsButton && extras->m_videosButton && extras->m_achievementsButton);
    // The names are gathered in button order, so the single comparison further down catches a
    // missing entry, an extra one and two that changed places.
    std::vector<std::string> methods;
    for (const auto& entry : extras->m_buttons->m_buttons)
    {
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->m_callback.hasMethod());
        methods.push_back(entry->m_callback.methodName);
    }
    // JukeboxPressed stands third in the menu even though the window's own jukebox field is empty:
    // the entry is wired through its callback and not through that field.
    EXPECT_EQ(methods, (std::vector<std::string>{"ChoicesPressed", "CreditsPressed", "JukeboxPressed", "VideosPressed", "ViewAchievementsPressed",
                                                 "SupportLinkPressed", "PrivacyPolicyLinkPressed", "TermsOfServiceLinkPressed"}));
    const VideoSelectUI* gallery = extras->m_videos.get();
    ASSERT_NE(gallery, nullptr);
    // The links form a chain that has to close on the copies: the gallery points to this window,
    // and its video button points to this gallery.
    EXPECT_EQ(gallery->m_window.get(), extras);
    EXPECT_TRUE(gallery->m_videoButtons && gallery->m_keyArtBG && gallery->m_videoTitle && gallery->m_videoDescription && gallery->m_options);
    // The sample has a single video button, and the size is asserted before the first element is
    // read.
    ASSERT_EQ(gallery->m_videos.size(), 1u);
    const VideoButton* button = gallery->m_videos[0].get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_videoParent.get(), gallery);
    EXPECT_TRUE(button->m_buttonKeyArt && button->m_comingSoon && button->m_playable);
}
