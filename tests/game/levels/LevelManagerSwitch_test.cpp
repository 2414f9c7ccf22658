/*
 * Runs whole level switches in the headless game and judges them by what they leave behind. A test
 * hands a level descriptor to the level manager, steps frames until the switch is over, then reads
 * the captured messages, the call log, the registry of data objects and the loader's handles. A
 * successful switch, an unload and a reload are covered, as are refused, cancelled, chained and
 * failing switches; most failures must end in the same state at the menu. Messages and calls pile
 * up from the fixture's set-up on, so tests that compare starting counts or positions depend on
 * when the logs were last cleared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/DiaryTabUI.h"
#include "screens/PeopleTabUI.h"
#include "screens/PosterWindow.h"
#include "screens/SMSTabUI.h"
#include "save/GameDataSaveManager.h"
#include "actors/ActorInstance.h"
#include "engine/core/Time.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/assets/CAssetLoader.h"
#include "game/catalogue/GameDataManager.h"
#include "game/content/MobileContentManager.h"
#include "game/master/GameModeManager.h"
#include "story/EditableDataObjectGraphed.h"
#include "storydata/PropInstance.h"
#include "storydata/PropModel.h"
#include "storydata/SceneProject.h"
#include "tests/game/levels/LevelFixture.h"
#include "tests/support/TestPopup.h"
#include "ui/windows/CUIManager.h"

using DataEditor::EditableDataObjectManager;
using PlotloomData::SceneProject;
using namespace QuorvEngine;

namespace {

// The sample level's objects, by the ids its files give them.
constexpr const char* c_sceneProjectId = "7d4e2b10-5a01-4c3f-8e21-b0a1c0de0100";
constexpr const char* c_sharedProjectId = "7d4e2b10-5a01-4c3f-8e21-b0a1c0de0001";
constexpr const char* c_quennaId = "7d4e2b10-5a01-4c3f-8e21-b0a1c0de0120";
constexpr const char* c_bollardId = "7d4e2b10-5a01-4c3f-8e21-b0a1c0de0132";
constexpr const char* c_bollardModelId = "7d4e2b10-5a01-4c3f-8e21-b0a1c0de0012";
constexpr const char* c_entryNodeId = "7d4e2b10-5a01-4c3f-8e21-b0a1c0de0111";
// This id and the next stand for one place in the shared project's tree. After a load the
// placeholder's id must resolve to nothing, and the models' id to the object that took its place.
constexpr const char* c_gullPlaceholderId = "7d4e2b10-5a01-4c3f-8e21-b0a1c0de0a01";
constexpr const char* c_gullModelsId = "7d4e2b10-5a01-4c3f-8e21-b0a1c0de0a02";

// The helpers only read the captured output or step the engine, so they can be called at any point
// of a test. ExpectBackAtTheMenu is the exception in order: it belongs after FinishSwitch, because
// it first requires that no switch is running.
class LevelSwitchTest : public BrimorTest::LevelFixture
{
protected:
    std::vector<std::string> Profiles() const { return m_output.Texts(BrimorTest::CapturedMessage::Kind::GreenMsg); }

    // Compares the whole text, unlike InfoAt, which takes a message by its beginning. Use it for
    // messages without a varying tail, such as a duration.
    size_t CountInfo(const std::string& text) const
    {
        const std::vector<std::string> infos = m_output.Infos();
        return static_cast<size_t>(std::count(infos.begin(), infos.end(), text));
    }

    // Where the first message starting with the text is, or npos.
    size_t InfoAt(const std::string& start) const
    {
        const std::vector<std::string> infos = m_output.Infos();
        for (size_t i = 0; i < infos.size(); ++i)
            if (infos[i].rfind(start, 0) == 0)
                return i;
        // npos is the largest size_t, so a message that was never logged counts as later than one
        // that was. The step order test therefore asserts that the start message was found before
        // it calculates with its index.
        return std::string::npos;
    }

    // What a switch that could not go on leaves behind: the menu, no level, no loading window.
    void ExpectBackAtTheMenu()
    {
        // The switch is over before the menu is necessarily in, so the menu gets up to 60 more
        // frames, 2 s at 30 frames a second. Checking the loading window before that wait could
        // find it still open. A null menu level ends the wait as well.
        EXPECT_FALSE(m_levels->LoadInProgress());
        // The catalogue's menu comes back and closes the loading window once it is in.
        EXPECT_TRUE(StepUntil([this] { return m_levels->menuLevel() == nullptr || m_levels->menuLevel()->loadFinished(); }, 60));
        EXPECT_EQ(m_levels->CurrentLoadedLevel(), nullptr);
        EXPECT_FALSE(LoadingWindowOpen());
        EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kMainMenu);
        EXPECT_EQ(CAssetManager::Singleton().LoadedProjectCount(), 0u);
    }

    // The save system as the UI scene's arrival starts it in the game: the scene's entry saves its
    // checkpoint.
    void StartSaveSystem()
    {
        // Raising the event by hand takes the place of a real UI scene. The checkpoint is written
        // over several frames, so the helper steps until slot 0 exists.
        CWindowManager::s_uiSceneLoaded.Invoke();
        ASSERT_TRUE(StepUntil([this] { return m_master->m_saveManager->SlotExists(0); }));
        // Clearing both logs last keeps the start-up's messages and calls out of the counts,
        // indexes and empty-error checks that follow.
        m_output.Clear();
        m_calls.Clear();
    }

    Timeline::TimelineInfo MainTimeline() const { return TimelineManager::GetTimeline()->CurrentTimelineInfo(); }
};

TEST_F(LevelSwitchTest, TheHeadlessGameSwitchesToTheSampleLevel)
{
    StartSaveSystem();
    LoadLevel* level = SampleLevel();
    m_levels->SwitchToLevel(level);
    // No frame has been stepped yet: the switch must count as running, and the loading window must
    // be up, by the time SwitchToLevel returns.
    EXPECT_TRUE(m_levels->LoadInProgress());
    EXPECT_TRUE(LoadingWindowOpen());

    // The moment the primed timelines are paused, and the moment play starts. The primed tick is the
    // first one the main timeline plays, and it starts one story frame before the time it stood at.
    float pausedAt = -1.0f;
    // Negative means not seen yet in all three variables. Real values here are zero or more, so
    // the first one stored also closes its guard.
    float playStartedAt = -1.0f;
    float primedPreviousTime = -1.0f;
    TimelineManager::GetTimeline()->RegisterForTimeChange(Timeline::TimeChangedFunc::Keyed(&primedPreviousTime,
                                                                                           [&](Timeline::TimelineInfo info) {
                                                                                               // Only the first playing tick gets through. It
                                                                                               // stores about 11.97, which is no longer negative,
                                                                                               // so later ticks leave it alone.
                                                                                               if (primedPreviousTime < 0.0f && info.IsPlaying())
                                                                                                   primedPreviousTime = info.PreviousTime;
                                                                                           }),
                                                          nullptr);
    // Starts as Play so that the later check for Pause can pass only if the pausing call was seen
    // and the state was read at that moment.
    TimelineGamePlayState stateWhenPaused = TimelineGamePlayState::Play;
    // StepUntil asks the condition before each frame, which makes it a probe as well: it notes
    // both moments on the first poll after the call was logged. The notes are taken before the
    // return value, so a start of play in the switch's last frame is still caught.
    ASSERT_TRUE(StepUntil([&] {
        if (pausedAt < 0.0f && m_calls.Has("TimelineManager.UpdateTimelines 2 -1 all"))
        {
            pausedAt = Time::time();
            stateWhenPaused = MainTimeline().PlayState;
        }
        if (playStartedAt < 0.0f && m_calls.Has("AnalyticFunctions.LogPlayerEnteredGameWorld"))
            playStartedAt = Time::time();
        return !m_levels->LoadInProgress();
    })) << m_output.Dump();

    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
    // Every object of the sample has an id of its own: a clash leaves the later object unregistered.
    for (const std::string& warning : m_output.Warnings())
        EXPECT_EQ(warning.find("is registered already"), std::string::npos) << warning;
    // The switch in its steps.
    const size_t start = InfoAt("CR_SwitchToLevel start: e1_s01_a.bytes");
    const size_t postLoadLates = InfoAt("Before postloadlates");
    const size_t finished = InfoAt("CR_SwitchToLevel finished: e1_s01_a.bytes");
    ASSERT_NE(start, std::string::npos);
    // The announcement must be the message directly before the start, with nothing logged between
    // the two.
    EXPECT_EQ(InfoAt("Switch to Level: e1_s01_a.bytes"), start - 1);
    EXPECT_LT(start, postLoadLates);
    EXPECT_LT(postLoadLates, finished);
    const std::vector<std::string> profiles = Profiles();
    // Each part needs a line that begins with the level's profile prefix and the part's name. The
    // durations behind them differ from run to run and are not compared.
    for (const char* part : {"Bundle Load: ", "Deserializing Duration: ", "Post Load and Post Load Late Duration: ", "TotalTime: "})
        EXPECT_TRUE(std::any_of(profiles.begin(), profiles.end(), [part](const std::string& line) {
            return line.rfind(std::string("LOADING PROFILE e1_s01_a.bytes: ") + part, 0) == 0;
        })) << part;

    // Late load: the referenced project, then the scene project.
    EXPECT_EQ(m_calls.Only({"PostLoadLate E1_Shared", "PostLoadLate E1_S01_A"}),
              (std::vector<std::string>{"PostLoadLate E1_Shared", "PostLoadLate E1_S01_A"}));

    // The in-point, entered once, then one primed frame and the pause; the entry hands over to the
    // first sequence at the next graph step.
    EXPECT_EQ(m_calls.Count("GraphManager.EnterSceneInPoint ArriveOnTheLastBus"), 1u);
    ASSERT_NE(m_master->m_graphManager->m_internalCurrentGraphNode, nullptr);
    ASSERT_FALSE(m_master->m_graphManager->m_visitedGraphObjects.empty());
    EXPECT_EQ(m_master->m_graphManager->m_visitedGraphObjects.front()->uniqueId, c_entryNodeId);
    EXPECT_EQ(m_master->m_graphManager->m_internalCurrentGraphNode->nodeName, "BusPullsAway");
    EXPECT_TRUE(m_output.HasMsg("Entering scene graph entry point ArriveOnTheLastBus in project E1_S01_A"));
    const std::vector<std::string>& calls = m_calls.Calls();
    // The order around the primed frame is strict: the in-point is entered, the timelines are set
    // to play, and the very next logged call is the frame update. If play came before the entry,
    // the primed tick would run without the scene's graph standing anywhere.
    const size_t play = m_calls.IndexOf("TimelineManager.UpdateTimelines 0 -1 all");
    ASSERT_NE(play, BrimorTest::CallLog::npos);
    EXPECT_LT(m_calls.IndexOf("GraphManager.EnterSceneInPoint ArriveOnTheLastBus"), play);
    EXPECT_EQ(calls[play + 1], "TimelineManager.UpdateCurrentTimelinesForFrame");
    // The timeline stood at 12 s, so the first tick reports 12 - 1/30, about 11.967, as its
    // previous time.
    EXPECT_FLOAT_EQ(primedPreviousTime, c_mainTimelineTime - 1.0f / 30.0f);
    EXPECT_EQ(stateWhenPaused, TimelineGamePlayState::Pause);

    // A second in scaled time between the pause and the start of play.
    ASSERT_GE(playStartedAt, 0.0f);
    // The bound is a minimum, about 30 frames at this frame rate. It has meaning only together
    // with the Pause check above: with pausedAt still at -1, the difference would reach 1 for any
    // start time.
    EXPECT_GE(playStartedAt - pausedAt, 1.0f);
    EXPECT_EQ(MainTimeline().PlayState, TimelineGamePlayState::Play);
    EXPECT_TRUE(m_master->m_graphManager->m_continuousPlayMode);
    EXPECT_FALSE(LoadingWindowOpen());
    EXPECT_LT(InfoAt("Before Loaded Callback"), InfoAt("After Loaded Callback: "));

    // What came in: the scene project with its separate in place, the shared project, pointers across.
    EXPECT_EQ(m_levels->CurrentLoadedLevel(), level);
    EXPECT_EQ(level->m_currentLoadState, LoadLevel::eLoadState::kLoaded);
    ASSERT_EQ(level->m_sceneProjects.size(), 1u);
    SceneProject* scene = level->m_sceneProjects.front();
    EXPECT_EQ(scene->uniqueId, c_sceneProjectId);
    EXPECT_TRUE(scene->IsActiveProject());
    ASSERT_EQ(level->m_referencedProjects.size(), 1u);
    EXPECT_EQ(level->m_referencedProjects.front()->uniqueId, c_sharedProjectId);
    EXPECT_EQ(level->m_maniEdos.size(), 4u);
    // The shared project's own placeholder took its separately stored subtree.
    const DataEditor::EditableDataObjectTreed* gulls = level->m_referencedProjects.front()->GetChild("GullModels");
    ASSERT_NE(gulls, nullptr);
    // Compares addresses: the child in the tree must be the registered object itself, not a second
    // copy with the same id.
    EXPECT_EQ(gulls, EditableDataObjectManager::GetRegisteredObject(c_gullModelsId));
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject(c_gullPlaceholderId), nullptr);
    // The cast gives null if the child is missing or is still something other than a PropInstance,
    // so one check covers both.
    auto* props = dynamic_cast<PlotloomData::PropInstance*>(scene->GetChild("HarbourProps"));
    ASSERT_NE(props, nullptr) << "the separately stored subtree took its placeholder's place";
    auto* bollard = EditableDataObjectManager::GetRegisteredObject<PlotloomData::PropInstance>(c_bollardId);
    ASSERT_NE(bollard, nullptr);
    EXPECT_EQ(bollard->parent, props);
    // The prop has to point at the one registered model. The cast brings both sides to the same
    // base type for the pointer comparison.
    EXPECT_EQ(static_cast<DataEditor::EditableDataObject*>(bollard->prop), EditableDataObjectManager::GetRegisteredObject(c_bollardModelId));
    auto* quenna = EditableDataObjectManager::GetRegisteredObject<PlotloomData::ActorInstance>(c_quennaId);
    ASSERT_NE(quenna, nullptr);
    EXPECT_NE(quenna->actor, nullptr);
    EXPECT_EQ(CAssetManager::Singleton().GetLoadedProject("E1_S01_A"), scene);
    EXPECT_EQ(CAssetManager::Singleton().GetLoadedProject("E1_Shared"), level->m_referencedProjects.front());
    // The key is looked up in the sheet that SampleLevel lists for the descriptor, so this shows
    // that the localisation bundle was read too. The unload test checks that the same key
    // disappears.
    EXPECT_TRUE(OmbrelLanguage::Has("E1_S01_A_QUENNA_ARRIVES", "e1_s01_a"));
}

TEST_F(LevelSwitchTest, UnloadingTheLevelLeavesNothingOfItRegistered)
{
    StartSaveSystem();
    // Whatever the start-up asked the loader for is in first.
    ASSERT_TRUE(StepUntil([] { return !CAssetLoader::Singleton()->ProcessRunning(); }));
    // Both baselines are taken only once the loader is idle. A start-up request still running
    // could take or return a handle later and shift the comparison after the unload.
    const size_t registeredBefore = EditableDataObjectManager::RegisteredObjectCount();
    const size_t handlesBefore = CAssetLoader::Singleton()->HandlesInUse();
    LoadLevel* level = SampleLevel();
    m_levels->SwitchToLevel(level);
    ASSERT_TRUE(FinishSwitch());
    // Proves that the level's objects were registered, so the nulls after the unload mean removal
    // and not a load that never happened.
    ASSERT_NE(EditableDataObjectManager::GetRegisteredObject(c_bollardId), nullptr);

    // Nothing is stepped between this call and the checks below, so the unload has to be complete
    // when it returns.
    m_levels->UnloadCurrentLevel(true);
    for (const char* id : {c_sceneProjectId, c_sharedProjectId, c_quennaId, c_bollardId, c_bollardModelId, c_entryNodeId, c_gullModelsId})
        EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject(id), nullptr) << id;
    // The journal's and the posters' data projects, read when the level's UI brought their windows,
    // stay for the run.
    size_t journalObjects = 0;
    // The registry counts single objects, so whole trees have to be counted: a project with two
    // childless children adds 3. A lambda cannot call itself by name, which is why it receives
    // itself as its first argument.
    const auto countTree = [&](const auto& self, const DataEditor::EditableDataObjectTreed& node) -> void {
        ++journalObjects;
        for (const auto& child : node.m_children)
            self(self, *child);
    };
    for (const auto& project : DiaryTabUI::s_journalData.m_projects)
        countTree(countTree, *project);
    for (const auto& project : PeopleTabUI::s_charBioData.m_projects)
        countTree(countTree, *project);
    for (const auto& project : PosterWindow::s_posterProjects)
        countTree(countTree, *project);
    for (const auto& project : SMSTabUI::s_projects)
        countTree(countTree, *project);
    // Takes out what the windows' static data added since the baseline. With 40 objects before, 55
    // now and 15 in those trees, the result is 40 again. This holds because those projects are
    // read after the baseline; one registered earlier would be subtracted although the baseline
    // includes it.
    EXPECT_EQ(EditableDataObjectManager::RegisteredObjectCount() - journalObjects, registeredBefore);
    EXPECT_EQ(CAssetManager::Singleton().LoadedProjectCount(), 0u);
    EXPECT_EQ(CAssetLoader::Singleton()->HandlesInUse(), handlesBefore) << "both bundles were given back";
    EXPECT_EQ(m_levels->CurrentLoadedLevel(), nullptr);
    // The descriptor goes back to its unloaded state with empty lists, which is what lets the same
    // one be switched to again below.
    EXPECT_EQ(level->m_currentLoadState, LoadLevel::eLoadState::kNotLoaded);
    EXPECT_TRUE(level->m_sceneProjects.empty());
    EXPECT_TRUE(level->m_maniEdos.empty());
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kMainMenu);
    EXPECT_FLOAT_EQ(m_levels->SecondsFromExitLevel, LevelManager::c_exitLevelSeconds);
    EXPECT_FALSE(OmbrelLanguage::Has("E1_S01_A_QUENNA_ARRIVES", "e1_s01_a"));
    EXPECT_GE(CountInfo("Unload: True"), 1u);
    EXPECT_TRUE(m_calls.Has("BrimorUI.LoadMainMenuUI"));

    // The same descriptor loads again.
    m_levels->SwitchToLevel(level);
    ASSERT_TRUE(FinishSwitch());
    EXPECT_NE(EditableDataObjectManager::GetRegisteredObject(c_bollardId), nullptr);
    // The output was last cleared in StartSaveSystem, so this covers both loads and the unload
    // between them.
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

TEST_F(LevelSwitchTest, ASecondSwitchDuringASwitchOnlyLogs)
{
    LoadLevel* first = SampleLevel();
    // No bundle is written for this level. The test never needs one, since the request must be
    // turned down before anything is loaded.
    LoadLevel* second = MakeLevel("E1_S02_A");
    m_levels->SwitchToLevel(first);
    // A few frames bring the first switch under way while leaving it far from its end.
    Frames(3);
    const size_t messages = m_output.Count();
    m_levels->SwitchToLevel(second);
    // No frame runs between the two counts, so the one extra message can come only from the
    // refused call itself.
    ASSERT_EQ(m_output.Count(), messages + 1);
    EXPECT_EQ(m_output.Infos().back(), "Switch to Level: e1_s02_a.bytes");
    ASSERT_TRUE(FinishSwitch());
    EXPECT_EQ(m_levels->CurrentLoadedLevel(), first);
    // The refused request is not kept for later either: when the first switch ends, the second
    // descriptor is untouched and no start was logged for it.
    EXPECT_EQ(second->m_currentLoadState, LoadLevel::eLoadState::kNotLoaded);
    EXPECT_EQ(CountInfo("CR_SwitchToLevel start: e1_s01_a.bytes"), 1u);
    EXPECT_EQ(InfoAt("CR_SwitchToLevel start: e1_s02_a.bytes"), std::string::npos);
}

TEST_F(LevelSwitchTest, ALevelWithoutSceneProjectEndsTheSwitchAtTheMenu)
{
    // The bundle is sound and its one project can be read, but it is an AssetProject. The switch
    // therefore fails only when it looks for a scene project, after "ns-1" has been read.
    WriteLevel("E9_NoScene", {{"shared.txt", R"({"$type":"PlotloomData.AssetProject","uniqueId":"ns-1","nodeName":"Stores"})"}});
    m_levels->SwitchToLevel(MakeLevel("E9_NoScene"));
    ASSERT_TRUE(FinishSwitch());
    EXPECT_TRUE(m_output.HasError("loaded project doesn't have a scene project")) << m_output.Dump();
    EXPECT_FALSE(m_output.HasWarning("Game data not found")) << "the level's bundles were found";
    ExpectBackAtTheMenu();
    // What was read before the failure must be unregistered again, or its id would clash with a
    // later load of the same data.
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("ns-1"), nullptr);
}

// A downloaded level bundle that opens but whose story data cannot be read (nested far past the
// reader's depth) is as damaged as one that does not open: the player is told, back at the menu, and
// it no longer counts as installed, so the next Continue fetches it again instead of failing alike.
TEST_F(LevelSwitchTest, ADownloadedLevelWhoseStoryDataCannotBeReadIsToldAndNoLongerCountsAsInstalled)
{
    BrimorTest::MakePopup(m_engine->entryScene());
    const std::string downloaded = m_folder + "/persistent/Bundles/";
    // Half a million arrays inside one another, each properly closed: the text is balanced, and
    // only its depth defeats the reader.
    const std::string deep = std::string(500000, '[') + std::string(500000, ']');
    // The level as packaged, and the downloaded copy the loader takes in its place.
    WriteLevel("E9_Deep", {{"story.txt", R"({"$type":"PlotloomData.AssetProject","uniqueId":"d-1","nodeName":"Stores"})"}});
    // The bundle itself and its manifest are well formed, so the load gets as far as reading the
    // story data. The packaged copy above is readable, which means the error can come only from
    // the downloaded one.
    WriteBundle("e9_deep.bytes", {{"Data/story.txt", deep}, {"stManifest.txt", "Data/story.txt\n"}}, downloaded);
    MobileContentManager& content = MobileContentManager::Instance();
    // The content manager is a singleton that outlives this test's body, so its state is reset
    // before use and again at the end.
    content.ResetForTests();
    ASSERT_TRUE(content.ParseManifestCSV("E9,s01,/Bundles/e9_deep.bytes,e9_deep.bytes,1\n"));
    // The first field of the row, E9, is the name under which the manifest and the install state
    // are looked up. The item is a copy, and its PrefsKey is still needed after the switch.
    const ManifestItem item = content.FindManifest("E9")->m_items.front();
    item.SetCurrent();
    // The starting point has to be installed; otherwise kNotInstalled at the end would prove
    // nothing.
    ASSERT_EQ(content.IsContentInstalled("E9"), eMobileContentInstallState::kInstalled);

    m_levels->SwitchToLevel(MakeLevel("E9_Deep"));
    ASSERT_TRUE(FinishSwitch());
    EXPECT_TRUE(m_output.HasError("no story data could be read from")) << m_output.Dump();
    ExpectBackAtTheMenu();
    EXPECT_TRUE(m_output.HasError("the downloaded file " + downloaded + "e9_deep.bytes does not load")) << m_output.Dump();
    EXPECT_EQ(content.IsContentInstalled("E9"), eMobileContentInstallState::kNotInstalled);
    // A missing key would read as the default 0, so -1 shows that the failed load wrote the mark
    // itself.
    EXPECT_FLOAT_EQ(OmbrelPrefs::ReadNumber(item.PrefsKey(), 0.0f), -1.0f);
    // Looked up only after ExpectBackAtTheMenu has stepped the menu in, so the popup must survive
    // the menu's return and not vanish with the loading window.
    const auto popup = CUIManager::Instance()->shownPopup();
    ASSERT_TRUE(popup.has_value()) << "told, on the menu";
    EXPECT_EQ(popup->message, OmbrelLanguage::Get("GLOBAL_CODE_CONTENT_DAMAGED_MOBILE"));
    content.ResetForTests();
}

TEST_F(LevelSwitchTest, ALevelBundleThatNeverComesEndsTheSwitchAtTheMenu)
{
    // Without the asset loader nothing can deliver the bundles.
    Engine::DestroyImmediate(CAssetLoader::Singleton());
    m_levels->SwitchToLevel(SampleLevel());
    // FinishSwitch allows 900 frames, 30 s of game time. The switch must give up by itself within
    // that, as no callback will ever report the failure.
    ASSERT_TRUE(FinishSwitch());
    EXPECT_TRUE(m_output.HasError("the level bundle could not be loaded: e1_s01_a.bytes")) << m_output.Dump();
    ExpectBackAtTheMenu();
}

TEST_F(LevelSwitchTest, TheBundleCallbacksRefuseAMissingAssetAndTheLevelLearnsOfIt)
{
    LoadLevel* level = SampleLevel();
    CAssetManager& projects = CAssetManager::Singleton();
    CAssetManager::ProjectCallbackParams* record = projects.ReserveProjectParams();
    // The record carries the level to the callback, just as a real request does. Without it the
    // callback could not tell which level has failed.
    record->m_param = QuorvEngine::Value(static_cast<QuorvEngine::Reflected*>(level));
    EXPECT_THROW(LevelManager::LevelBundleCallback(nullptr, std::any(record)), std::invalid_argument);
    // The exception reaches only the caller of the callback. The flag stays on the level, where
    // the switch can find it and stop waiting.
    EXPECT_TRUE(level->m_bundleLoadFailed);
    EXPECT_THROW(LevelManager::LevelLocCallback(nullptr, std::any(record)), std::invalid_argument);
    EXPECT_EQ(level->m_currentLoadState, LoadLevel::eLoadState::kNotLoaded);
    // The test reserved the record and gives it back only now, because both callbacks used it and
    // both left by an exception.
    projects.ReturnProjectParams(record);
}

TEST_F(LevelSwitchTest, ACharacterBundleThatNeverArrivesEndsTheSwitchAtTheMenu)
{
    // The outfit's bundle is asked for before the switch starts, and is nowhere to be found.
    RemovePackagedBundles("quenna_");
    // The bundles have to be gone before this call, since the outfit is requested inside it: the
    // next check finds the request without a frame having been stepped.
    m_levels->SwitchToLevel(SampleLevel());
    ASSERT_NE(m_master->m_gameDataManager->currentCharacterAsset, nullptr) << "the switch asked for the outfit";
    ASSERT_TRUE(FinishSwitch());
    EXPECT_TRUE(m_output.HasError("the character bundle did not load")) << m_output.Dump();
    ExpectBackAtTheMenu();
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject(c_sceneProjectId), nullptr);
}

TEST_F(LevelSwitchTest, ANullReadIsNeverFiledWithTheLevel)
{
    LoadLevel* level = SampleLevel();
    LevelManager::Separates separates;
    // The JSON stops after a comma with its object still open, so the type can be read but the
    // object is never complete.
    const std::string json = "{ \"$type\": \"PlotloomData.SceneProject\", ";
    const TextAsset brokenJson("broken", std::vector<uint8_t>(json.begin(), json.end()));
    const TextAsset brokenPbl("broken.pbl", std::vector<uint8_t>{0x50, 0x42, 0x4C, 0xAA, 0x7F, 0x01});
    // AddToLevel is called directly, without a switch. For either kind of broken asset it must
    // return null and leave every list, the separates included, as it was; a null entry there
    // would be met by the later load steps.
    EXPECT_EQ(m_levels->AddToLevel(level, separates, brokenJson, false), nullptr);
    EXPECT_EQ(m_levels->AddToLevel(level, separates, brokenPbl, true), nullptr);
    EXPECT_TRUE(level->m_maniEdos.empty());
    EXPECT_TRUE(level->m_sceneProjects.empty());
    EXPECT_TRUE(level->m_referencedProjects.empty());
    EXPECT_TRUE(separates.empty());
    EXPECT_TRUE(m_output.HasError("no story data could be read from broken"));
}

TEST_F(LevelSwitchTest, CancellingBeforeTheSceneIsEnteredStopsThere)
{
    LoadLevel* level = SampleLevel();
    m_levels->SwitchToLevel(level);
    // Cancelled before the first frame. The level is still loaded, as the check on the current
    // level shows, but the switch ends before the in-point is entered and the timelines are
    // primed.
    m_levels->CancelCurrentLoadIfPossible();
    ASSERT_TRUE(FinishSwitch());
    // The request must be used up by the switch it stopped; left standing, it would cancel the
    // next one as well.
    EXPECT_FALSE(m_levels->m_cancellingLoad);
    EXPECT_FALSE(m_calls.Has("GraphManager.EnterSceneInPoint ArriveOnTheLastBus"));
    EXPECT_FALSE(m_calls.Has("TimelineManager.UpdateTimelines 0 -1 all"));
    EXPECT_TRUE(LoadingWindowOpen()) << "the canceller goes on from here";
    EXPECT_EQ(m_levels->CurrentLoadedLevel(), level);
    EXPECT_FALSE(m_levels->CheckIfLoadShouldCancel());
}

TEST_F(LevelSwitchTest, WithoutStartAfterLoadTheTimelinesStayPausedAndTheWindowCanStayUp)
{
    int32_t callbacks = 0;
    // The arguments after the level are: do not start play, call this when loaded, and leave the
    // loading window up.
    m_levels->SwitchToLevel(SampleLevel(), false, [&callbacks] { ++callbacks; }, true);
    ASSERT_TRUE(FinishSwitch());
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(MainTimeline().PlayState, TimelineGamePlayState::Pause);
    EXPECT_FALSE(m_calls.Has("AnalyticFunctions.LogPlayerEnteredGameWorld"));
    EXPECT_TRUE(LoadingWindowOpen());

    // Play is started by hand here and checked without stepping a frame, so the state and the
    // previous time must be set inside the call.
    m_levels->StartPlayingLevel();
    EXPECT_EQ(MainTimeline().PlayState, TimelineGamePlayState::Play);
    // One story frame before the start of the sequence the graph stands on (0 in the sample).
    EXPECT_FLOAT_EQ(MainTimeline().PreviousTime, -1.0f / 30.0f);
}

TEST_F(LevelSwitchTest, ALoadedCallbackMayStartTheNextSwitch)
{
    LoadLevel* second = SampleLevel();
    WriteLevel("E9_Stop", {{"stop.txt", R"({"$type":"PlotloomData.SceneProject","uniqueId":"stop-1","nodeName":"E9_Stop"})"}});
    // The callback runs frames later, so it captures the descriptor pointer by value; the fixture
    // owns the descriptor and keeps it alive. A switch requested during another is normally only
    // logged, so the manager has to accept this one although it comes from the end of the first.
    m_levels->SwitchToLevel(MakeLevel("E9_Stop"), true, [this, second] { m_levels->SwitchToLevel(second); });
    // FinishSwitch would not do: it could return in a gap between the two switches. Waiting for
    // the second level by name covers both.
    ASSERT_TRUE(StepUntil([&] { return m_levels->CurrentLoadedLevel() == second && !m_levels->LoadInProgress(); })) << m_output.Dump();
    // The second switch must also have unloaded the first level, whose only object was this scene
    // project.
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("stop-1"), nullptr);
    EXPECT_NE(EditableDataObjectManager::GetRegisteredObject(c_sceneProjectId), nullptr);
}

}  // namespace
