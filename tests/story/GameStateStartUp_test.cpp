/*
 * Starts the game on generated sample content and follows its state from the initial data to a
 * saved slot and back. The manager first binds a model from the initial data; the UI-loaded event,
 * raised by hand, then brings up the preferences and loads the save slot, creating it if it is
 * empty. Much of this finishes on later frames, so the tests step frames until a condition holds
 * before they look at the results. The second test reloads the initial data directly and through
 * the asset loader, including with the file missing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/Application.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/KZ_AsyncSerializer.h"
#include "game/assets/CAssetLoader.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"
#include "story/GameStateManager.h"
#include "tests/game/catalogue/CatalogueFixture.h"
#include "ui/windows/CWindowManager.h"

namespace {

// The game started on the sample content as the content tool builds it: the scrambled initial story
// data, an empty persistent folder, and the UI-loaded notice raised by the test.
class GameStateStartUpTest : public BrimorTest::CatalogueFixture
{
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        BuildSampleContent();
        ASSERT_NE(Start(), nullptr);
        // A borrowed pointer: the master owns the manager, so it must be fetched again whenever
        // the game is restarted.
        m_manager = m_master->m_gameStateManager.get();
        GameDataManager::OnSaveDataLoaded.Subscribe(this, [this] { ++m_saveDataLoaded; });
    }

    bool HasVariable(std::string_view name) const
    {
        return std::any_of(Model()->variables.begin(), Model()->variables.end(),
                           [name](const std::unique_ptr<GameStateVariableModel>& variable) { return variable->Name() == name; });
    }


    const std::string InitialData() const { return QuorvEngine::Application::streamingAssetsPath() + "/Data/InitialData.et.bytes"; }

    GameStateManager* m_manager = nullptr;
    int32_t m_saveDataLoaded = 0;
};

TEST_F(GameStateStartUpTest, TheScrambledInitialDataBindsAndAnEmptySlotIsSavedAtOnce)
{
    EXPECT_TRUE(m_manager->initialDataLoaded());
    EXPECT_TRUE(m_manager->CurrentModelExists());
    EXPECT_TRUE(HasVariable("quenna_outfit"));
    EXPECT_FALSE(OmbrelPrefs::s_prefsInitialized);

    CWindowManager::s_uiSceneLoaded.Invoke();
    GameDataSaveManager* saves = m_master->m_saveManager.get();
    // Waits for the slot to exist and for the save manager to be idle, so the next steps do not
    // overlap a running operation.
    ASSERT_TRUE(StepUntil([saves] { return saves->SlotExists(0) && !saves->IsProcessingOperation(); }));
    EXPECT_TRUE(OmbrelPrefs::s_prefsInitialized);
    EXPECT_TRUE(saves->SlotExists(-1)) << "the first preferences file";
    EXPECT_TRUE(m_output.HasMsg("Game Data Save has been generated new because there was no data to be loaded in the current slot"));
    EXPECT_EQ(m_saveDataLoaded, 1);

    // A second run over the same folder reads its preferences and loads the slot it finds.
    OmbrelPrefs::WriteString("PF_LANG_CODE", "DE");
    OmbrelPrefs::Save();
    Model()->SetValue("quenna_outfit", 3);
    ASSERT_TRUE(StepUntil([saves] { return !saves->IsProcessingOperation(); }));
    Frames(90);
    ASSERT_TRUE(m_manager->SaveCurrentModel(true));
    ASSERT_TRUE(StepUntil([saves] { return !saves->IsProcessingOperation(); }));
    // Destroying the master ends the first run and leaves m_manager dangling until it is fetched
    // anew after the restart.
    QuorvEngine::DestroyImmediate(m_master->entity());
    Frames(1);
    // The event and the preferences are static and outlive the master, so they are emptied by hand
    // to stand for a new process.
    CWindowManager::s_uiSceneLoaded.Clear();
    OmbrelPrefs::ResetForTests();
    m_saveDataLoaded = 0;
    ASSERT_NE(Start(), nullptr);
    m_manager = m_master->m_gameStateManager.get();
    // The new run starts at the initial 0, so the 3 found at the end must come from the saved
    // slot.
    EXPECT_EQ(Model()->GetVal("quenna_outfit"), 0);
    m_output.Clear();
    CWindowManager::s_uiSceneLoaded.Invoke();
    ASSERT_TRUE(StepUntil([this] { return m_saveDataLoaded == 1; })) << m_output.Dump();
    EXPECT_EQ(OmbrelPrefs::ReadString("PF_LANG_CODE", ""), "DE");
    EXPECT_TRUE(m_manager->CurrentModelExists());
    EXPECT_EQ(Model()->GetVal("quenna_outfit"), 3);
}

TEST_F(GameStateStartUpTest, TheInitialDataLoadsThroughTheAssetLoaderOrSaysWhyNot)
{
    int32_t bound = 0;
    m_manager->onModelLoaded.Subscribe(this, [&bound] { ++bound; });
    Model()->SetValue("quenna_outfit", 2);
    m_manager->ResetGameState(true);
    EXPECT_EQ(bound, 0) << "the loader answers on a later frame";
    // Stops at the first answer and gives up after ten frames, so a lost completion fails the test
    // instead of hanging it.
    for (int32_t i = 0; i < 10 && bound == 0; ++i)
        Frames(1);
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(Model()->GetVal("quenna_outfit"), 0);
    EXPECT_TRUE(HasVariable("quenna_outfit"));
    // The new definitions took over the ids, so saves keep finding them.
    for (const std::unique_ptr<GameStateVariableModel>& variable : Model()->variables)
        EXPECT_EQ(DataEditor::EditableDataObjectManager::GetRegisteredObject(variable->storyVariable->uniqueId), variable->storyVariable);
    EXPECT_FALSE(m_output.HasWarning("is registered already")) << m_output.Dump();
    EXPECT_EQ(CAssetLoader::Singleton()->CachedAsset(CAssetLoader::BundleNameOf(InitialData())), nullptr)
        << "the completion gave its handle back";

    // A handle whose text is gone is ignored with the error.
    m_output.Clear();
    CAssetLoader::Singleton()->LoadAsset(
        InitialData(),
        [this](CLoadedAsset* asset, const std::any& parameter) {
            // Emptying the asset before passing it on imitates a handle that was unloaded before
            // its completion ran.
            asset->m_asset = std::monostate{};
            return m_manager->GameStateLoaded(asset, parameter);
        },
        std::any(), false, true, false);
    Frames(5);
    EXPECT_TRUE(m_output.HasError("GameStateManager.GameStateLoaded: GameStateLoaded call was made, but passed asset.m_asset appears to be unloaded"));
    EXPECT_EQ(bound, 1);

    std::filesystem::remove(InitialData());
    m_output.Clear();
    // The direct route reports at once. The loader route below is given frames before its message
    // is checked, and it names resources instead of streaming assets.
    m_manager->ResetGameState(false);
    EXPECT_TRUE(m_output.HasMsg("Could not find initial data file in streaming assets. There will be no characters, items, or variables."));
    m_manager->ResetGameState(true);
    Frames(5);
    EXPECT_TRUE(m_output.HasMsg("Could not find initial data file in resources. There will be no characters, items, or variables."));
    // Neither failed reload raises onModelLoaded, so the count still stands at the one good load.
    EXPECT_EQ(bound, 1);
}

}  // namespace
