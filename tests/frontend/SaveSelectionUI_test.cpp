/*
 * Drives the save panel through a booted game and checks what its rows show and which slot ends up
 * current. Tests plant headers straight into the save manager's slots, call Setup to make the rows
 * read them, then press a row, its erase button or Back. A selection may run over several frames,
 * with the static GameSaveUI::s_processing set until it ends, so tests wait on that flag before
 * reading the outcome. The last test leaves the rows aside and checks the timed retry of the
 * initial header set-up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICamera.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/GameSaveUI.h"
#include "frontend/SaveSelectionUI.h"
#include "save/GameDataSave.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelUserManager.h"
#include "story/EpisodePlaythroughModel.h"
#include "story/GameStateManager.h"
#include "support/TestPopup.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/ModalPopup.h"

using namespace QuorvEngine;
using ePlay = EpisodePlaythroughModel::eEpisodePlayState;

namespace {

// A started game whose save system is up, with the save panel and its three rows (each with the
// labels, "new" marker, erase button, current marker and bonus badge).
class SaveSelectionUITest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        if (CWindowManager::Singleton() == nullptr)
            Entity::Create("WindowManager", m_engine->entryScene())->AddComponent<CWindowManager>();
        m_popup = BrimorTest::MakePopup(m_engine->entryScene());
        CWindowManager::s_uiSceneLoaded.Invoke();
        m_saves = m_master->m_saveManager.get();
        // The wait covers a running operation as well as slot 0's header, because the tests go on
        // to replace headers by hand and to compare the current slot before and after a press.
        ASSERT_TRUE(StepUntil([this] { return m_saves->IsInitialized() && m_saves->SlotExists(0) && !m_saves->IsProcessingOperation(); }));
        Frames(5);
        OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_STORYCOMPLETE", "The story is told");
        OmbrelLanguage::AddEntry("global", "SAVE_CODE_EPISODEPLAYING", "Episode [Episode] waits");
        OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_BONUSINPROGRESS", "Bonus under way");
        MakePanel();
    }

    Entity* Child(Entity* parent, const std::string& name)
    {
        Entity* child = Entity::Create(name, m_engine->entryScene());
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    OmbrelUiLabel* Label(Entity* parent, const std::string& name) { return Child(parent, name)->AddComponent<OmbrelUiLabel>(); }
    // Builds the panel under an inactive root and activates it last, so that the components find
    // their fields wired. Row i goes into m_saves and its button into the menu's m_buttons in the
    // same pass, which keeps both lists in slot order.
    void MakePanel()
    {
        Entity* root = Entity::Create("Saves", m_engine->entryScene());
        root->SetActive(false);
        m_panel = root->AddComponent<SaveSelectionUI>();
        Entity* menuNode = Child(root, "Rows");
        m_panel->m_savesMenu = menuNode->AddComponent<ButtonMenu>();
        for (int32_t i = 0; i < 3; ++i)
        {
            Entity* node = Child(menuNode, "Slot" + std::to_string(i));
            auto* row = node->AddComponent<GameSaveUI>();
            row->m_selectionUI = m_panel;
            auto* button = node->AddComponent<ButtonTweener>();
            row->m_button = button;
            row->m_episode = Label(node, "Episode");
            row->m_scene = Label(node, "Scene");
            row->m_date = Label(node, "Date");
            row->m_new = Child(node, "New");
            Entity* trash = Child(node, "Trash");
            row->m_trash = trash->AddComponent<ButtonTweener>();
            row->m_currentSlot = Child(node, "Current");
            row->m_ebbmarkBackground = Child(node, "Badge");
            row->m_ebbmarkText = Label(node, "BadgeText");
            m_panel->m_saves.emplace_back(row);
            m_panel->m_savesMenu->m_buttons.emplace_back(button);
        }
        root->SetActive(true);
    }
    // The index is not checked: only 0 to 2 are valid, one for each row MakePanel adds.
    GameSaveUI* Row(int32_t i) const { return m_panel->m_saves[static_cast<size_t>(i)].get(); }
    // Puts a header in memory only, with no save file behind it. The manager owns it and any
    // earlier header of that slot is destroyed, so the returned pointer lasts until the slot is
    // next replaced or reset.
    GameDataSave* Header(int32_t slot, std::vector<ePlay> episodes, std::string scene, bool corrupt = false)
    {
        auto header = std::make_unique<GameDataSave>();
        header->currentEpisode = "E1";
        header->currentScene = std::move(scene);
        header->cachedEpisodes = std::move(episodes);
        header->saveDate = {28, 12, 2026};
        header->m_wasFoundCorrupt = corrupt;
        m_saves->m_currentHeaderSlots[static_cast<size_t>(slot)] = std::move(header);
        return m_saves->m_currentHeaderSlots[static_cast<size_t>(slot)].get();
    }
    // The assertion returns from this helper only; a caller goes on after a timeout, with the
    // failure and the call log already reported.
    void WaitForSelection()
    {
        ASSERT_TRUE(StepUntil([] { return !GameSaveUI::s_processing; })) << m_output.Dump();
    }

    GameMaster* m_master = nullptr;
    GameDataSaveManager* m_saves = nullptr;
    ModalPopup* m_popup = nullptr;
    SaveSelectionUI* m_panel = nullptr;
};

TEST_F(SaveSelectionUITest, RowsShowEmptyCorruptReadableAndCompleteSlotsWithTheBadgeAskedOnce)
{
    OmbrelLanguage::s_useLocalization = false;
    m_saves->m_currentHeaderSlots[0].reset();
    // The corrupt mark wins over the finished episode: the row counts as having data and can be
    // erased, but shows the two warning texts.
    Header(1, {ePlay::kFinished}, "", true);
    // Three finished episodes and a fourth in progress, together with the bonus file written
    // below, give the badge. The scene line then tells of the finished story instead of filling in
    // "Episode 4 waits" from the status key.
    Header(2, {ePlay::kFinished, ePlay::kFinished, ePlay::kFinished, ePlay::kInProgress}, "SAVE_CODE_EPISODEPLAYING");
    const std::string bonus = m_saves->GetEbbmarkPath(2) + std::string(GameDataSaveManager::c_genericSaveExtention);
    // The stream is a temporary, closed at the end of this statement, so the file is on disk
    // before Setup looks for it.
    std::ofstream(bonus) << "bonus";
    m_master->m_gameStateManager->SetCurrentSaveSlot(2);
    UICamera::SetCurrentScheme(UICamera::ControlScheme::Mouse);
    m_panel->Setup();

    EXPECT_FALSE(Row(0)->HasData());
    EXPECT_TRUE(Row(0)->m_new->activeSelf());
    EXPECT_FALSE(Row(0)->m_trash->entity()->activeSelf());
    EXPECT_EQ(Row(0)->m_episode->text(), "");

    EXPECT_TRUE(Row(1)->HasData());
    EXPECT_EQ(Row(1)->m_episode->text(), "Could not be loaded");
    EXPECT_EQ(Row(1)->m_episode->textKey(), "") << "no key without the sheets' text";
    EXPECT_EQ(Row(1)->m_scene->text(), "Data may be corrupted");
    EXPECT_TRUE(Row(1)->m_trash->entity()->activeSelf());

    EXPECT_EQ(Row(2)->m_episode->text(), "") << "the bonus episode waits: no episode name";
    EXPECT_EQ(Row(2)->m_scene->text(), "The story is told");
    EXPECT_FALSE(Row(2)->m_date->text().empty());
    EXPECT_TRUE(Row(2)->m_ebbmarkBackground->activeSelf());
    EXPECT_EQ(Row(2)->m_ebbmarkText->text(), "Bonus under way");
    EXPECT_TRUE(Row(2)->m_currentSlot->activeSelf());
    EXPECT_FALSE(Row(1)->m_currentSlot->activeSelf());
    EXPECT_FALSE(Row(1)->m_ebbmarkBackground->activeSelf());

    // The disk is asked once per row: the badge stays though the file goes.
    std::filesystem::remove(bonus);
    m_panel->Setup();
    EXPECT_TRUE(Row(2)->m_ebbmarkBackground->activeSelf());

    // A status key names the first unfinished episode; a controller hides the erase buttons.
    Header(2, {ePlay::kFinished, ePlay::kInProgress}, "SAVE_CODE_EPISODEPLAYING");
    UICamera::SetCurrentScheme(UICamera::ControlScheme::Controller);
    m_panel->Setup();
    EXPECT_EQ(Row(2)->m_scene->text(), "Episode 2 waits");
    EXPECT_FALSE(Row(2)->m_trash->entity()->activeSelf());
    EXPECT_FALSE(Row(2)->m_ebbmarkBackground->activeSelf()) << "two episodes: no badge";
    UICamera::SetCurrentScheme(UICamera::ControlScheme::Mouse);
}

TEST_F(SaveSelectionUITest, AnEmptySlotBecomesANewSaveAndASecondPressMeanwhileDoesNothing)
{
    const int32_t before = m_master->m_gameStateManager->currentSlot();
    m_saves->m_currentHeaderSlots[1].reset();
    m_panel->Setup();
    ASSERT_FALSE(Row(1)->HasData());
    Row(1)->SaveSelected();
    EXPECT_TRUE(GameSaveUI::s_processing);
    EXPECT_TRUE(Row(1)->m_newSave);
    EXPECT_EQ(m_master->m_gameStateManager->currentSlot(), 1);
    // Presses a row other than 1: row 2 if slot 1 was current at the start, otherwise the row that
    // was current. Pressing row 1 again would prove nothing, since the current slot would be 1
    // either way.
    Row(before == 1 ? 2 : before)->SaveSelected();
    EXPECT_EQ(m_master->m_gameStateManager->currentSlot(), 1) << "a press mid-selection is ignored";
    WaitForSelection();
    EXPECT_TRUE(m_saves->SlotExists(1));
    EXPECT_TRUE(Row(1)->HasData());
    EXPECT_TRUE(Row(1)->m_currentSlot->activeSelf());

    // The current slot closes at once, loading nothing.
    m_calls.Clear();
    Row(1)->SaveSelected();
    EXPECT_FALSE(GameSaveUI::s_processing);
    EXPECT_FALSE(m_calls.Has("GameDataSaveManager.LoadFromSlot 1"));
}

TEST_F(SaveSelectionUITest, ALoadThatDoesNotStartUndoesTheSelection)
{
    const int32_t before = m_master->m_gameStateManager->currentSlot();
    // Picks a slot that differs from the current one: 1 when slot 2 is current, otherwise 2.
    // Pressing the current slot would close the panel without trying a load.
    const int32_t other = before == 2 ? 1 : 2;
    Header(other, {ePlay::kInProgress}, "E1_S01_A");
    m_panel->Setup();
    // The block is static, so it is lifted straight after the press. No frame is stepped in
    // between: the failed start has to be undone inside SaveSelected itself.
    GameDataSaveManager::s_SaveFunctionsBlocked = true;
    Row(other)->SaveSelected();
    GameDataSaveManager::s_SaveFunctionsBlocked = false;
    EXPECT_FALSE(GameSaveUI::s_processing);
    EXPECT_EQ(m_master->m_gameStateManager->currentSlot(), before) << "the next save must not land in the chosen slot";
    EXPECT_TRUE(m_output.HasError("GameSaveUI: slot " + std::to_string(other) + " could not be loaded or saved; slot " +
                                  std::to_string(before) + " stays current"));
    EXPECT_FALSE(CWindowManager::Singleton()->IsWindowOpen("LoadingWindow"));
}

TEST_F(SaveSelectionUITest, ErasingTheCurrentSlotResetsTheModelFirstAndBackFromAnEmptyCurrentSlotSaves)
{
    const int32_t current = m_master->m_gameStateManager->currentSlot();
    ASSERT_TRUE(m_saves->SlotExists(current));
    m_panel->Setup();
    // The pointer is taken before the erasure and read after it, so the test also relies on the
    // model being reset in place and not replaced by a new object.
    GameStateModel* model = m_master->m_gameStateManager->GetCurrentModel();
    ASSERT_NE(model, nullptr);
    model->SetValue("quenna_outfit", 3);
    OmbrelLanguage::s_useLocalization = false;
    Row(current)->TrashSave();
    EXPECT_EQ(m_popup->ShownContent().title, "Trash?");
    // Accepting the popup erases at once; the checks below run without a frame in between.
    m_popup->Button1Clicked();
    EXPECT_FALSE(m_saves->SlotExists(current));
    EXPECT_EQ(model->GetVal("quenna_outfit"), 0);
    EXPECT_FALSE(Row(current)->HasData());
    EXPECT_FALSE(GameSaveUI::s_haltEbbmarkLoad);

    // The first Back refuses to close and starts a save into the empty slot. Once that save is
    // through, the second Back finds the slot filled and closes the panel.
    EXPECT_FALSE(m_panel->Back()) << "the current slot may not stay empty";
    WaitForSelection();
    EXPECT_TRUE(m_saves->SlotExists(current));
    EXPECT_TRUE(m_panel->Back());
    EXPECT_FALSE(m_panel->entity()->activeSelf());
}

TEST_F(SaveSelectionUITest, HeadersAreAskedAgainEveryTwoSecondsWhileThereIsNoUser)
{
    // The state is static and the boot may already have moved it on, so it is put back for the
    // call below to start afresh.
    SaveSelectionUI::s_savesSetup = SaveSelectionUI::eSaveSetupState::kUnInitialized;
    OmbrelUserManager::m_userFuncBlocked = true;
    m_calls.Clear();
    SaveSelectionUI::SetupInitialSaveHeaders();
    EXPECT_TRUE(SaveSelectionUI::reSetupPending());
    // 61 frames of 1/30 s make about 2.03 s, just past one two-second wait. The direct call and
    // one retry give the count of 2.
    Frames(61, 1.0f / 30.0f);
    EXPECT_EQ(m_calls.Count("SaveSelectionUI.SetupInitialSaveHeaders"), 2u);
    OmbrelUserManager::m_userFuncBlocked = false;
    // With the block gone the third call succeeds. The further 61 frames after it must leave the
    // count at 3, which shows that the retry has stopped.
    Frames(61, 1.0f / 30.0f);
    EXPECT_EQ(SaveSelectionUI::s_savesSetup, SaveSelectionUI::eSaveSetupState::kInitialized) << m_calls.Dump();
    EXPECT_FALSE(SaveSelectionUI::reSetupPending());
    Frames(61, 1.0f / 30.0f);
    EXPECT_EQ(m_calls.Count("SaveSelectionUI.SetupInitialSaveHeaders"), 3u);
}

}  // namespace
