/*
 * Tests the scene-selection window's episode list on a booted game master. The fixture works in a
 * fixed order: it writes the catalogue file, boots, waits until the episodes are loaded, then
 * builds the widget tree by hand and activates it once it is wired. The tests set episode states
 * on the current save model, describe downloads with manifest rows, and drive the list or the
 * window directly. They then read back the active buttons, the labels, the popup, the recorded
 * calls and the save model. The last test needs no fixture and checks how a checkpoint identifier
 * gives its episode number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "foundation/files/Encrypto.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/EpisodeButton.h"
#include "frontend/EpisodeSelectUI.h"
#include "frontend/SceneSelectionWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/content/ManifestItem.h"
#include "game/content/MobileContentManager.h"
#include "save/OmbrelPrefs.h"
#include "story/CheckpointModel.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "storydata/EpisodeObject.h"
#include "support/TestPopup.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;
using ePlay = EpisodePlaythroughModel::eEpisodePlayState;

namespace {

// A catalogue of four episodes with one level each, and the scene-selection window with the episode
// list's seven action buttons, four episode buttons and the corner strip.
class EpisodeSelectTest : public GameMasterFixture
{
protected:
    // A fatal assertion in SetUp makes GoogleTest skip the test body, so the tests can use
    // m_master and Model() without checking them for null.
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        std::string catalogue = R"({"$type":"PlotloomData.SceneProject","uniqueId":"es-gamedata","nodeName":"GameData","m_children":[)";
        // For n = 2 this appends a comma, then episode es-e2 with nodeName E2 and nameKey EP2,
        // holding the one level es-l2 named E2_S01_A. The first episode gets no comma, which keeps
        // the array valid JSON.
        for (int n = 1; n <= 4; ++n)
            catalogue += std::string(n > 1 ? "," : "") + R"({"$type":"BrimorData.EpisodeObject","uniqueId":"es-e)" + std::to_string(n) +
                         R"(","nodeName":"E)" + std::to_string(n) + R"(","nameKey":"EP)" + std::to_string(n) +
                         R"(","m_children":[{"$type":"BrimorData.LevelObject","uniqueId":"es-l)" + std::to_string(n) +
                         R"(","nodeName":"E)" + std::to_string(n) + R"(_S01_A"}]})";
        catalogue += "]}";
        std::vector<uint8_t> bytes(catalogue.begin(), catalogue.end());
        // The buffer is encrypted in place, so the write below must come after this call and take
        // its length from the buffer as it is now.
        Encrypto::EncryptoIt(bytes);
        // The stream is a temporary that closes at the end of the statement, so the whole file is
        // on disk before Boot runs.
        std::ofstream(m_folder + "/StreamingAssets/Data/DataScripts/GameData.et.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        // Loading takes several frames. The limit of 200 turns a catalogue that never loads into a
        // failed assertion below instead of an endless loop.
        for (int i = 0; i < 200 && !(m_master->m_gameDataManager->AreEpisodesLoaded() && Model() != nullptr); ++i)
            Frames(1);
        ASSERT_TRUE(m_master->m_gameDataManager->AreEpisodesLoaded());
        ASSERT_NE(Model(), nullptr);
        // The records the save data would bring.
        for (const char* name : {"E1", "E2", "E3", "E4"})
            Model()->HasEpisodeForName(name);
        if (CWindowManager::Singleton() == nullptr)
            Entity::Create("WindowManager", m_engine->entryScene())->AddComponent<CWindowManager>();
        BrimorTest::MakePopup(m_engine->entryScene());
        OmbrelLanguage::s_useLocalization = false;

        Entity* node = Entity::Create(std::string(SceneSelectionWindow::c_windowName), m_engine->entryScene());
        // The node stays inactive while its tree is built and becomes active at the end of SetUp,
        // when the window, the list and the buttons already refer to each other.
        node->SetActive(false);
        Entity* list = Child(node, "EpisodeList");
        Entity* actions = Child(list, "Actions");
        m_actions = actions->AddComponent<ButtonMenu>();
        // The position in m_buttons is the action number the tests use, so {4, 6} means the
        // buttons created here as Action4 and Action6.
        for (int i = 0; i < 7; ++i)
        {
            auto* button = Child(actions, ("Action" + std::to_string(i)).c_str())->AddComponent<ButtonTweener>();
            button->m_label = Child(button->entity(), "Label")->AddComponent<OmbrelUiLabel>();
            m_actions->m_buttons.emplace_back(button);
        }
        Entity* carousel = Child(list, "Carousel");
        m_carousel = carousel->AddComponent<ButtonMenu>();
        m_list = list->AddComponent<EpisodeSelectUI>();
        m_list->m_buttonMenu = m_actions;
        m_list->m_episodeButtons = m_carousel;
        m_list->m_episodeStatus = Child(list, "Status")->AddComponent<OmbrelUiLabel>();
        for (int i = 0; i < 4; ++i)
        {
            auto* button = Child(carousel, ("Episode" + std::to_string(i)).c_str())->AddComponent<EpisodeButton>();
            // The same button goes into the list and into the carousel, in the same order, so an
            // index means the same episode in both.
            m_list->m_episodes.emplace_back(button);
            m_carousel->m_buttons.emplace_back(button);
        }
        Entity* options = Child(node, "Options");
        m_options = options->AddComponent<BottomRightButtons>();
        for (int i = 0; i < 3; ++i)
            m_options->m_buttons.emplace_back(Child(options, ("Corner" + std::to_string(i)).c_str())->AddComponent<ButtonTweener>());
        Entity* restart = Child(node, "RestartSlots");
        // Switched off on its own, so that activating the window node at the end does not show the
        // restart slots.
        restart->SetActive(false);
        m_window = node->AddComponent<SceneSelectionWindow>();
        m_window->m_episodeSelect = m_list;
        m_window->m_options = m_options;
        m_window->m_restartSlots = restart->AddComponent<ButtonMenu>();
        m_list->m_window = m_window;
        for (const auto& button : m_list->m_episodes)
            button->m_window = m_window;
        node->SetActive(true);
        Frames(1);
    }

    Entity* Child(Entity* parent, const char* name)
    {
        Entity* child = Entity::Create(name, m_engine->entryScene());
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }

    // Looks the model up on each call and keeps no pointer, because changing the save slot can
    // make another model current.
    GameStateModel* Model() const { return m_master->m_gameStateManager->GetCurrentModel(); }
    // n counts from 1 as in the node names: Episode(2) is episodes()[1]. Passing 0 would wrap to a
    // huge index.
    BrimorData::EpisodeObject* Episode(int n) const { return m_master->m_gameDataManager->episodes()[static_cast<size_t>(n - 1)]; }

    // Writes the row's file and records its version, as a finished download does.
    void InstallRow(const std::string& relativePath)
    {
        // relativePath begins with a slash and is therefore joined as text. The path operator /
        // would treat it as rooted and drop the persistent folder.
        const std::filesystem::path path = Application::persistentDataPath() + relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "bundle";
        // A throwaway item that is filled in before PrefsKey is asked for the key. The number
        // stored under it equals both m_version and the final 1 of the manifest rows in these
        // tests.
        ManifestItem item;
        item.m_relativePath = relativePath;
        item.m_version = 1;
        OmbrelPrefs::WriteNumber(item.PrefsKey(), 1.0f);
    }

    // Gives the indexes in ascending order, so the tests can compare the result with a plain list.
    // It reads each button's own active flag, so an inactive parent makes no difference.
    std::vector<int> ShownActions() const
    {
        std::vector<int> shown;
        for (int i = 0; i < 7; ++i)
            if (m_actions->m_buttons[static_cast<size_t>(i)]->entity()->activeSelf())
                shown.push_back(i);
        return shown;
    }

    GameMaster* m_master = nullptr;
    SceneSelectionWindow* m_window = nullptr;
    EpisodeSelectUI* m_list = nullptr;
    ButtonMenu* m_actions = nullptr;
    ButtonMenu* m_carousel = nullptr;
    BottomRightButtons* m_options = nullptr;
};

}  // namespace

TEST_F(EpisodeSelectTest, TheActionsFollowPlayStateInstallStateAndTheEarlierEpisode)
{
    // E1 has two rows, so it can be half installed; the other episodes have one row each. The loop
    // below installs E2, E3 and E4 in full and leaves E1 with nothing on disk.
    MobileContentManager::Instance().ParseManifestCSV("E1,s01_a,/Bundles/e1a.bytes,a,1\nE1,s01_b,/Bundles/e1b.bytes,b,1\n"
                                                      "E2,s01_abc,/Bundles/e2.bytes,c,1\nE3,s01_a,/Bundles/e3.bytes,d,1\n"
                                                      "E4,s01,/Bundles/e4.bytes,e,1\n");
    for (const char* row : {"/Bundles/e2.bytes", "/Bundles/e3.bytes", "/Bundles/e4.bytes"})
        InstallRow(row);
    struct Case
    {
        const char* name;
        int episode;
        ePlay state;        // of that episode
        ePlay previous;     // of episode 2, the one before episode 3
        bool partialE1;     // the first episode's first row installed
        std::vector<int> shown;
        // The fixture has no text sheets: a status given by key alone reads empty, "Coming Soon" is literal.
        std::string status;
        // Expected label of action 4. Empty means the label is not compared, which is the case in
        // the rows where action 4 is hidden.
        std::string installText;
    };
    // The order of the rows matters, since states and installed files carry over. "not installed"
    // must run before "half installed" puts e1a.bytes on disk. When the last row runs, E3 still
    // has the retired state from the row before and E2 is in progress, so episode 4 is offered
    // although neither is finished.
    const std::vector<Case> cases = {
        {"not installed", 1, ePlay::kNotPlayed, ePlay::kNotPlayed, false, {4}, "", "Install"},
        {"half installed", 1, ePlay::kNotPlayed, ePlay::kNotPlayed, true, {4, 6}, "", "Resume Install"},
        {"finished", 2, ePlay::kFinished, ePlay::kFinished, false, {1, 3, 6}, "", ""},
        {"in progress", 2, ePlay::kInProgress, ePlay::kInProgress, false, {0, 3, 6}, "", ""},
        {"earlier unfinished", 3, ePlay::kNotPlayed, ePlay::kInProgress, false, {6}, "", ""},
        {"earlier finished", 3, ePlay::kNotPlayed, ePlay::kFinished, false, {2, 6}, "", ""},
        {"retired state", 3, ePlay::kUnavailableOLD, ePlay::kFinished, false, {6}, "Coming Soon", ""},
        {"the bonus episode needs none", 4, ePlay::kNotPlayed, ePlay::kInProgress, false, {2, 6}, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.partialE1)
            InstallRow("/Bundles/e1a.bytes");
        Model()->SetEpisodeStateByName("E2", c.previous);
        // Written after the E2 state above. For the rows about episode 2 both calls set the same
        // record and this one wins, so those rows give the same value twice.
        Model()->SetEpisodeStateByName(Episode(c.episode)->nodeName, c.state);
        m_list->SetEpisode(Episode(c.episode));
        EXPECT_EQ(ShownActions(), c.shown);
        EXPECT_EQ(m_list->m_episodeStatus->text(), c.status);
        if (!c.installText.empty())
        {
            EXPECT_EQ(m_actions->m_buttons[4]->m_label->text(), c.installText);
        }
        // Showing an episode also makes it the catalogue's current one, and code that reads
        // currentEpisode follows the list's choice.
        EXPECT_EQ(m_master->m_gameDataManager->currentEpisode, Episode(c.episode));
    }

    // No episode: coming soon and no actions.
    m_list->SetEpisode(static_cast<BrimorData::EpisodeObject*>(nullptr));
    EXPECT_EQ(ShownActions(), std::vector<int>{});
    EXPECT_EQ(m_list->m_episodeStatus->text(), "Coming Soon");
}

TEST_F(EpisodeSelectTest, TheInstallAsksForTheScenePlayNeedsFirstAndAnUnloadableEpisodeSaysSo)
{
    MobileContentManager::Instance().ParseManifestCSV("E2,s01_abc,/Bundles/e2.bytes,c,1\n");
    m_list->SetEpisode(Episode(2));
    m_list->InstallConfirmed();
    EXPECT_EQ(MobileContentManager::Instance().currentID(), "E2");
    // The scene comes from the only manifest row for E2.
    EXPECT_EQ(MobileContentManager::Instance().sceneNeeded(), "s01_abc");
    // The install is cancelled and its popup closed first, so that the popup read below is the one
    // raised by PlayPressed.
    MobileContentManager::Instance().CancelInstall();
    CUIManager::Instance()->DisablePopup();

    // The catalogue's levels have no bundle: starting shows the unavailable popup and stays in the menu.
    m_list->PlayPressed();
    const auto shown = CUIManager::Instance()->shownPopup();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->title, "Episode Unavailable");
    // A current scene that is still null shows that the failed start left nothing half begun.
    EXPECT_EQ(m_master->m_gameDataManager->currentScene, nullptr);
    // Without a start from any episode list, StartEpisode refuses none.
    EXPECT_FALSE(m_list->StartEpisode(nullptr));
}

// An episode whose earlier one is unfinished may still be fetched ahead: it says so and offers the
// install. When the manifest has no file for it, the player is told it is not there to download, and
// never to check the connection.
TEST_F(EpisodeSelectTest, ALockedEpisodeWithNothingToFetchIsToldSoNotBlamedOnTheConnection)
{
    // Only E1 has a row. E2 is therefore not installed, and there is also nothing that could be
    // fetched for it.
    MobileContentManager::Instance().ParseManifestCSV("E1,s01_a,/Bundles/e1a.bytes,a,1\n");
    Model()->SetEpisodeStateByName(Episode(1)->nodeName, ePlay::kInProgress);
    m_list->SetEpisode(Episode(2));
    EXPECT_EQ(ShownActions(), std::vector<int>{4});
    EXPECT_TRUE(m_output.HasMsg("offers Install (finish the previous episode first)")) << m_output.Dump();
    m_list->InstallConfirmed();  // as on a connection the install may use
    // The install has to end by itself here; nothing cancels it.
    ASSERT_TRUE(StepUntil([] { return !MobileContentManager::Instance().IsInstalling(); }));
    EXPECT_TRUE(m_output.HasError("the manifest lists no files for E2")) << m_output.Dump();
    // Both popup names are asked for and just one is expected, so this proves that the unavailable
    // notice came once and that the general failure notice did not come.
    EXPECT_EQ(m_calls.Only({"CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_UNAVAILABLE_MOBILE",
                            "CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_FAIL_MOBILE"}),
              std::vector<std::string>{"CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_UNAVAILABLE_MOBILE"})
        << m_calls.Dump();
    ASSERT_TRUE(CUIManager::Instance()->shownPopup().has_value()) << "the popup is up";
}

TEST_F(EpisodeSelectTest, TheListOpensOnTheFirstUnfinishedEpisodeAndOnThreeWhenAllAreDone)
{
    // states[0] belongs to E1. In the second row E1 is finished and E2 is in progress, so the list
    // opens on 2. With all four finished there is no such episode and it opens on 3, not on the
    // bonus episode 4.
    const struct
    {
        std::vector<ePlay> states;
        int expected;
    } cases[] = {
        {{ePlay::kFinished, ePlay::kFinished, ePlay::kFinished, ePlay::kFinished}, 3},
        {{ePlay::kFinished, ePlay::kInProgress, ePlay::kNotPlayed, ePlay::kNotPlayed}, 2},
    };
    m_window->OpenWindow(false);
    for (const auto& c : cases)
    {
        for (int n = 1; n <= 4; ++n)
            Model()->SetEpisodeStateByName("E" + std::to_string(n), c.states[static_cast<size_t>(n - 1)]);
        // The window is opened once and asked again for each row, so the second row also shows
        // that the choice is worked out anew and not kept from the first.
        m_window->OpenEpisodeSelect();
        EXPECT_EQ(m_master->m_gameDataManager->currentEpisodeNumber(), c.expected);
        EXPECT_EQ(m_window->m_selectedEpisode, Episode(c.expected));
    }
    EXPECT_FALSE(m_list->SetupPage(1)) << "the carousel is filled once";
}

TEST_F(EpisodeSelectTest, RestartingEpisodeTwoInAnotherSlotRollsBackItsCheckpointsAndKeepsThePlayThrough)
{
    m_master->m_gameStateManager->SetCurrentSaveSlot(0);
    GameStateModel* model = Model();
    // The identifiers cover both spellings, EpisodeNEnd and EN_..., for episodes before, inside
    // and after the rollback, and one that names no episode.
    for (const char* id : {"Episode1End", "E2_S01_A", "Episode2End", "E3_S01_A", "E4_S01_A", "xyz"})
        model->AddModifyCheckpoint(std::make_unique<CheckpointModel>(*model, id, ""));
    for (int n = 1; n <= 4; ++n)
        model->SetEpisodeStateByName("E" + std::to_string(n), ePlay::kFinished);
    // Written while slot 0 is current and read back after the restart in slot 2, to show that the
    // value is carried across.
    model->ModifyAddFloatDictValue("i32_playthrough2", 3.0f);
    m_master->m_gameDataManager->currentEpisode = Episode(2);

    m_window->OpenRestartMenu();
    // Slot 0 is current: the other buttons name slots 2 and 3.
    m_window->RestartSlot3Pressed();
    // Slots count from 0, so the button for slot 3 selects index 2.
    EXPECT_EQ(m_window->m_selectedSlot, 2);
    ASSERT_TRUE(CUIManager::Instance()->shownPopup().has_value());
    // Called directly in place of the popup's confirm button.
    m_window->RestartConfirmed();

    EXPECT_EQ(m_master->m_gameStateManager->currentSlot(), 2);
    // The slot has changed, so the model must be fetched again; the earlier pointer came from slot
    // 0.
    model = Model();
    std::vector<CheckpointModel*> left;
    model->GetCheckpointListCopy(left);
    std::vector<std::string> ids;
    for (const CheckpointModel* checkpoint : left)
        ids.push_back(checkpoint->pointIdentifier);
    // Restarting episode 2 removes the checkpoints of episodes 2 and 3. Episode 1 lies before it,
    // episode 4 is left alone, and xyz counts as episode 0. The remaining ones keep their order.
    EXPECT_EQ(ids, (std::vector<std::string>{"Episode1End", "E4_S01_A", "xyz"}));
    EXPECT_EQ(model->GetEpisodeStateByName("E1"), ePlay::kFinished);
    EXPECT_EQ(model->GetEpisodeStateByName("E2"), ePlay::kNotPlayed);
    EXPECT_EQ(model->GetEpisodeStateByName("E3"), ePlay::kNotPlayed);
    EXPECT_EQ(model->GetEpisodeStateByName("E4"), ePlay::kFinished);
    EXPECT_EQ(model->GetFloatDictValue("i32_playthrough2", 0.0f), 3.0f);
}

TEST(SceneSelectionCheckpoints, IdentifiersGiveTheirEpisode)
{
    // The number follows "Episode" or "E", and a small e works too. 0 means no episode:
    // "EpisodeEnd" has the right beginning but no digit after it.
    const struct
    {
        const char* identifier;
        int32_t episode;
    } cases[] = {{"Episode2End", 2}, {"E2_S01_A", 2}, {"e4_s03", 4}, {"xyz", 0}, {"", 0}, {"EpisodeEnd", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SceneSelectionWindow::CheckpointEpisode(c.identifier), c.episode) << c.identifier;
}
