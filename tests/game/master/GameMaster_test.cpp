/*
 * Covers the life of the game master from creation through its first step to level unload. Boot
 * creates it with a build target, and stepping the engine then runs its start and updates, so
 * tests place their files, flags and events before or after those two points to hit a given phase.
 * Results are read from the shared call log, the game's output and the public state of the
 * managers. Since only one game master may live at a time, tests that boot again destroy the first
 * one and step once in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/CharController.h"
#include "camera/FollowCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/platform/Application.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/ProtectedPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "game/assets/CAssetLoader.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/master/GameMaster.h"
#include "save/OmbrelPrefs.h"
#include "save/OmbrelUserManager.h"
#include "story/GraphManager.h"
#include "storydata/SceneObject.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/widgets/FallthroughUI.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;
using Target = GameMaster::eBuildTarget;

namespace {

// Compared with the whole call log, not a filtered one, so a new recorded call during creation has
// to be added here at its exact place.
const std::vector<std::string> c_creationOrder = {
    "MobileContentManager.Init",
    "new GraphManager",
    "new InputManager",
    "new GameModeManager",
    "new GameStateManager",
    "new GameDataManager",
    "new BacktalkManager",
    "new TagManager",
    "TagManager.Initialize",
    "new LevelManager",
    "new AmbientManager",
    "new OmbrelEventManager",
    "new AchievementManager",
    "new ZenJukebox",
    "new GameDataSaveManager",
    "new BrimorOmbrelytics",
    "new StandaloneDLCManager",
    "new StandaloneNetworkManager",
    "AndroidVibration.Init",
    "SimpleBundleLoader.Create",
    "CUIManager.Create load scene",
    "new BrimorUI",
    "new ToolUI",
    "DLCManagerBase.Init",
    "StandaloneNetworkManager.Init",
    "new FallthroughUI",
};

}  // namespace

using GameMasterTest = GameMasterFixture;

TEST_F(GameMasterTest, CreationBuildsEveryManagerInOrderAndTheFallthroughEntityLast)
{
    // Shows that the language is still unset, so finding it initialised further down proves that
    // creation did it.
    EXPECT_FALSE(OmbrelLanguage::initialized());
    // Has to come before Boot; the test ends by expecting no errors at all.
    WriteStartUpUIBundles();
    GameMaster* master = Boot(Target::kStandaloneGame);
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(m_calls.Calls(), c_creationOrder) << m_calls.Dump();
    EXPECT_TRUE(OmbrelLanguage::initialized()) << "the critical localisation was asked for";
    EXPECT_TRUE(master->m_graphManager->m_continuousPlayMode);
    EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::NeverSleep);
    EXPECT_TRUE(Application::runInBackground);
    EXPECT_NE(SimpleBundleLoader::Instance(), nullptr);
    // The loader sits on the game master's own entity, so it adds no root to the scene.
    EXPECT_EQ(SimpleBundleLoader::Instance()->entity(), master->entity());

    const auto& roots = m_engine->entryScene()->GetRootGameObjects();
    // The game master and the fallthrough entity are the only roots; the second was added last.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots.back()->name(), "UI Fallthrough");
    EXPECT_NE(roots.back()->GetComponent<FallthroughUI>(), nullptr);
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

TEST_F(GameMasterTest, ContinuousPlayAndToolUIFollowTheBuildTarget)
{
    struct Case
    {
        Target target;
        bool continuousPlay;
    };
    // Only continuous play differs between the targets. The tool UI is built exactly once for each
    // of them, player builds included.
    for (const Case& c : {Case{Target::kToolViewer, false}, Case{Target::kStandaloneGame, true}, Case{Target::kPrototype, true}})
    {
        // Without this the counts would add up over the passes, and the second would already find
        // two tool UIs.
        m_calls.Clear();
        GameMaster* master = Boot(c.target);
        ASSERT_NE(master, nullptr);
        EXPECT_EQ(master->m_graphManager->m_continuousPlayMode, c.continuousPlay) << static_cast<int>(c.target);
        EXPECT_EQ(m_calls.Count("new ToolUI"), 1u) << static_cast<int>(c.target);
        DestroyImmediate(master->entity());
        m_engine->Step(c_frame);
    }
}

TEST_F(GameMasterTest, StartStepStartsTheServicesOfAPlayerBuild)
{
    GameMaster* master = Boot(Target::kStandaloneGame);
    // Drops the creation calls, so the log holds only what the first step does.
    m_calls.Clear();
    m_engine->Step(c_frame);
    // The filter keeps the log's order, so the comparison below checks the order of the services
    // as well as their presence.
    std::vector<std::string> start = m_calls.Only({"GameStateManager.Initialize", "GameDataManager.Initialize",
                                                   "Ombrelytics.InitAnalyticPlatforms", "AnalyticFunctions.CR_WaitSessionStart",
                                                   "BrimorPrefs.InitDefaults", "OmbrelUserManager.Initialize",
                                                   "AchievementManager.InitAchievements"});
    EXPECT_EQ(start, (std::vector<std::string>{"GameStateManager.Initialize", "GameDataManager.Initialize",
                                               "Ombrelytics.InitAnalyticPlatforms", "AnalyticFunctions.CR_WaitSessionStart",
                                               "BrimorPrefs.InitDefaults", "OmbrelUserManager.Initialize",
                                               "AchievementManager.InitAchievements"}))
        << m_calls.Dump();
    // Start has to be through with its services before the first update runs within the same step.
    EXPECT_LT(m_calls.IndexOf("AchievementManager.InitAchievements"), m_calls.IndexOf("OLSManager.Update"));
    EXPECT_NE(master->entity()->GetComponent<CAssetLoader>(), nullptr);
    EXPECT_FALSE(OmbrelUserManager::m_userFuncBlocked);
    EXPECT_TRUE(OmbrelUserManager::HasValidUser());
    EXPECT_FALSE(Cursor::visible);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);

    // The session start (the hardware event) waits in one-second steps for a device account signed in
    // to the online services, which this start-up without a service never has.
    Frames(31);
    // The waiting routine was started once and is still waiting: more frames neither start it
    // again nor let the session begin.
    EXPECT_EQ(m_calls.Count("AnalyticFunctions.CR_WaitSessionStart"), 1u);
    EXPECT_EQ(m_calls.Count("AnalyticFunctions.SessionStart"), 0u);
}

TEST_F(GameMasterTest, LocalisationAndSaveHeadersWaitForThePreferences)
{
    GameMaster* master = Boot();
    m_engine->Step(c_frame);
    // The preferences are not ready yet, so the start step has only registered a listener.
    EXPECT_TRUE(OmbrelPrefs::onPrefsInitialized.Contains(master, &GameMaster::InitializeLocalization));
    EXPECT_FALSE(m_calls.Has("SaveSelectionUI.SetupInitialSaveHeaders"));
    // The flag and the event are set off by hand, in place of a real load of the preferences.
    OmbrelPrefs::s_prefsInitialized = true;
    OmbrelPrefs::onPrefsInitialized.Invoke();
    // A second event must do nothing, which the count of one below shows.
    OmbrelPrefs::onPrefsInitialized.Invoke();
    EXPECT_EQ(m_calls.Count("SaveSelectionUI.SetupInitialSaveHeaders"), 1u);
    EXPECT_TRUE(OmbrelLanguage::initialized());

    // With the preferences ready at start, localisation starts at once and nothing waits.
    DestroyImmediate(master->entity());
    m_engine->Step(c_frame);
    EXPECT_FALSE(OmbrelPrefs::onPrefsInitialized.Contains(master, &GameMaster::InitializeLocalization));
    // s_prefsInitialized is still true from above, so this start takes the direct path and
    // registers no listener.
    GameMaster* ready = Boot();
    m_engine->Step(c_frame);
    EXPECT_FALSE(OmbrelPrefs::onPrefsInitialized.Contains(ready, &GameMaster::InitializeLocalization));
}

TEST_F(GameMasterTest, ToolViewerBlocksUserFunctionsAndStartsNoSaveOrAchievements)
{
    Boot(Target::kToolViewer);
    m_engine->Step(c_frame);
    // In a player build, the start step and this event together start the save system. Both have
    // happened here, so its absence below comes from the build target.
    CWindowManager::s_uiSceneLoaded.Invoke();
    m_engine->Step(c_frame);
    EXPECT_TRUE(OmbrelUserManager::m_userFuncBlocked);
    EXPECT_FALSE(OmbrelUserManager::HasValidUser());
    EXPECT_FALSE(m_calls.Has("OmbrelUserManager.Initialize"));
    EXPECT_FALSE(m_calls.Has("AchievementManager.InitAchievements"));
    EXPECT_FALSE(m_calls.Has("GameDataSaveManager.Initialize"));
    // The UI scene still starts the hub and the tool UI.
    EXPECT_EQ(m_calls.Count("BrimorUI.Start"), 1u);
    EXPECT_EQ(m_calls.Count("ToolUI.Start"), 1u);
}

// The save system needs both the start step and the loaded UI scene. The first half brings the
// event first, the second half the start step, and repeated events in either order must not start
// it twice.
TEST_F(GameMasterTest, SaveSystemStartsOnceWhetherTheUISceneLoadsBeforeOrAfterStart)
{
    GameMaster* early = Boot();
    CWindowManager::s_uiSceneLoaded.Invoke();  // before the first frame, so before the start step
    EXPECT_TRUE(early->uiLoaded());
    // The UI is in, but start has not run, so one of the two conditions is still open.
    EXPECT_FALSE(m_calls.Has("GameDataSaveManager.Initialize"));
    m_engine->Step(c_frame);
    EXPECT_EQ(m_calls.Count("GameDataSaveManager.Initialize"), 1u);
    CWindowManager::s_uiSceneLoaded.Invoke();
    EXPECT_EQ(m_calls.Count("GameDataSaveManager.Initialize"), 1u);
    DestroyImmediate(early->entity());
    m_engine->Step(c_frame);
    // Removes listeners left from the first half, so the second half's count belongs to its own
    // game master.
    CWindowManager::s_uiSceneLoaded.Clear();

    m_calls.Clear();
    GameMaster* late = Boot();
    m_engine->Step(c_frame);
    EXPECT_FALSE(m_calls.Has("GameDataSaveManager.Initialize"));
    CWindowManager::s_uiSceneLoaded.Invoke();
    // The first event completes the pair of conditions; this one checks that it happens only once.
    CWindowManager::s_uiSceneLoaded.Invoke();
    EXPECT_EQ(m_calls.Count("GameDataSaveManager.Initialize"), 1u) << m_calls.Dump();
    EXPECT_TRUE(late->uiLoaded());
}

TEST_F(GameMasterTest, ASecondGameMasterIsRefusedAndTheFirstKeepsWorking)
{
    GameMaster* first = Boot();
    ASSERT_NE(first, nullptr);
    m_calls.Clear();
    Entity* second = Entity::Create("Another");
    // The refused component may already be gone when AddComponent returns, so it is held in a Ref,
    // which then reads as false, and not used through a plain pointer.
    Ref<Component> refused(second->AddComponent<GameMaster>());
    EXPECT_FALSE(refused);
    EXPECT_TRUE(m_output.HasError("Error in GameMaster.Awake - this project already has a GameMaster loaded. There can be only one!"));
    EXPECT_FALSE(m_calls.Has("new GraphManager")) << "no second set of managers";
    EXPECT_EQ(GameMaster::Instance(), first);
    m_engine->Step(c_frame);
    // The first game master still drives its managers after the refusal.
    EXPECT_TRUE(m_calls.Has("GraphManager.Update"));
    Destroy(first->entity());
    m_engine->Step(c_frame);
    // Destroying the holder also clears the instance, which leaves room for a later game master.
    EXPECT_EQ(GameMaster::Instance(), nullptr);
}

TEST_F(GameMasterTest, BuildOptionsAreBitsThatSetAndClearIndependently)
{
    using Options = GameMaster::eBuildOptions;
    GameMaster* master = Boot();
    EXPECT_FALSE(master->HasBuildOptions(Options::kBakeAnimations));
    master->SetBuildOptions(Options::kBakeAnimations | Options::kDebug, true);
    EXPECT_TRUE(master->HasBuildOptions(Options::kBakeAnimations));
    // One shared bit is enough: kVR was never set, but kDebug was, so the combined question is
    // answered with yes.
    EXPECT_TRUE(master->HasBuildOptions(Options::kDebug | Options::kVR));
    master->SetBuildOptions(Options::kDebug, false);
    EXPECT_FALSE(master->HasBuildOptions(Options::kDebug));
    EXPECT_TRUE(master->HasBuildOptions(Options::kBakeAnimations));
    // kNone has no bit to share, so the answer is no even while kBakeAnimations is set.
    EXPECT_FALSE(master->HasBuildOptions(Options::kNone));
    EXPECT_FALSE(master->IsTool());
}

TEST_F(GameMasterTest, OnlyOneCharacterControllerIsEnabled)
{
    GameMaster* master = Boot();
    auto* a = Entity::Create("A")->AddComponent<CharController>();
    auto* b = Entity::Create("B")->AddComponent<CharController>();
    // Both start switched off, so an enabled controller below can only come from SetMainCharacter.
    a->SetEnabled(false);
    b->SetEnabled(false);
    master->SetMainCharacter(a);
    EXPECT_TRUE(a->enabled());
    // Handing over switches the previous controller off as well as the new one on.
    master->SetMainCharacter(b);
    EXPECT_FALSE(a->enabled());
    EXPECT_TRUE(b->enabled());
    EXPECT_EQ(master->mainCharacter(), b);
    b->SetEnabled(false);  // a controller switched off is no longer the main character
    EXPECT_EQ(master->mainCharacter(), nullptr);
    // Choosing the controller that was switched off above has to enable it again.
    master->SetMainCharacter(b);
    EXPECT_TRUE(b->enabled());
    master->SetMainCharacter(b);  // already in use: nothing changes
    EXPECT_TRUE(b->enabled());
    EXPECT_EQ(master->mainCharacter(), b);
    master->SetMainCharacter(nullptr);
    EXPECT_EQ(master->mainCharacter(), nullptr);
    DestroyImmediate(a->entity());
    master->SetMainCharacter(nullptr);  // a destroyed controller counts as none
}

TEST_F(GameMasterTest, FollowCameraIsLoadedFromTheResourcesAtStart)
{
    // The template must be in place before Boot, since it is asked for during start-up.
    WriteResource("FollowCamera.template.json", R"({"name":"FollowCamera","components":[{"type":"FollowCamera"}]})");
    GameMaster* master = Boot();
    // Leaves a few frames for the camera to be loaded and created.
    Frames(4);
    ASSERT_NE(master->followCamera(), nullptr);
    EXPECT_EQ(master->followCamera(), master->defaultFollowCamera());
    // The camera in use is an instance made from the template, not the template itself.
    EXPECT_FALSE(master->followCamera()->entity()->isTemplate());
}

TEST_F(GameMasterTest, MissingFollowCameraIsReportedAndStartUpGoesOn)
{
    DebugConsole::SetPlayerBuild(false);
    // With these bundles present, a missing camera is the only gap in the content, and the error
    // list checked at the end can be expected to stay empty.
    WriteStartUpUIBundles();
    GameMaster* master = Boot();
    Frames(10);
    EXPECT_EQ(master->followCamera(), nullptr);
    bool reported = false;
    // The message is looked for among the console lines, because it is not logged as an error.
    for (const DebugConsole::Line& line : DebugConsole::Lines())
        reported |= line.text == "###################################FollowCamera is missing and was not loaded!!!";
    EXPECT_TRUE(reported);
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
    EXPECT_TRUE(m_calls.Has("GraphManager.Update"));
}

TEST_F(GameMasterTest, StartUpGoesOnWithoutAnyContent)
{
    RemoveResource("BrimorGameVersion.txt");
    // Reads the missing file now, so the cache holds the empty-version text; the error this logs
    // is then cleared from the output.
    GameMaster::GetVersionString(true);
    m_output.Clear();
    std::filesystem::remove_all(m_folder + "/Resources");
    std::filesystem::remove_all(m_folder + "/StreamingAssets");
    GameMaster* master = Boot();
    ASSERT_NE(master, nullptr);
    Frames(5);
    EXPECT_TRUE(m_calls.Has("new FallthroughUI"));
    EXPECT_TRUE(m_calls.Has("OmbrelUserManager.Initialize"));
    // One update for each of the five frames shows that the main loop runs on without content.
    EXPECT_EQ(m_calls.Count("OLSManager.UpdateCallbacks"), 5u);
}

TEST_F(GameMasterTest, LevelFollowCameraIsUndoneWhenTheLevelUnloads)
{
    WriteResource("FollowCamera.template.json", R"({"name":"FollowCamera","components":[{"type":"FollowCamera"}]})");
    GameMaster* master = Boot();
    Frames(4);
    // Kept from before the override, to check later that the very same camera comes back and not a
    // new one.
    FollowCamera* standard = master->followCamera();
    ASSERT_NE(standard, nullptr);
    auto* own = Entity::Create("LevelCamera")->AddComponent<FollowCamera>();
    // These values differ from the defaults, so the calls below show that the stored settings are
    // handed on at each camera change. Invert X is left alone and is expected as 0.
    BrimorSettingsManager::ControlSettingsManager::SetInvertY(1);
    BrimorSettingsManager::ControlSettingsManager::SetLookSensitivity(0.5f);

    m_calls.Clear();
    master->OverrideFollowCam(own);
    // Only one follow camera may be active, so the standard one is switched off, not destroyed.
    EXPECT_FALSE(standard->enabled());
    EXPECT_EQ(master->followCamera(), own);
    EXPECT_TRUE(m_calls.Has("ControlSettingsManager.SetInvertY 1"));

    m_calls.Clear();
    master->OnSceneUnloaded();
    EXPECT_TRUE(standard->enabled());
    EXPECT_EQ(master->followCamera(), standard);
    EXPECT_EQ(m_calls.Only({"ControlSettingsManager.SetInvertX 0", "ControlSettingsManager.SetInvertY 1",
                            "ControlSettingsManager.SetLookSensitivity 0.5"}),
              (std::vector<std::string>{"ControlSettingsManager.SetInvertX 0", "ControlSettingsManager.SetInvertY 1",
                                        "ControlSettingsManager.SetLookSensitivity 0.5"}));

    // Without an override the camera options are left alone.
    m_calls.Clear();
    // The override was already undone by the first unload, so this one finds nothing to restore.
    master->OnSceneUnloaded();
    EXPECT_FALSE(m_calls.Has("ControlSettingsManager.SetInvertY 1"));
}

TEST_F(GameMasterTest, LevelUnloadResetsInTheStatedOrder)
{
    GameMaster* master = Boot();
    // Runs the start step first, so its calls land before the clear and not among the unload
    // calls.
    m_engine->Step(c_frame);
    auto* hero = Entity::Create("Hero")->AddComponent<CharController>();
    master->SetMainCharacter(hero);
    // This flag and the one below are set on purpose, so the checks at the end prove that the
    // unload resets them.
    master->m_overrideBlackScreen = true;
    DataEditor::SceneObject::s_forceFullEvaluate = true;

    m_calls.Clear();
    master->OnSceneUnloaded();
    // The complete log is compared, so a step added to the unload must be entered here in its
    // place.
    EXPECT_EQ(m_calls.Calls(), (std::vector<std::string>{
                                   "GraphManager.Clear",
                                   "BrimorRuntimeLevelBasedOperationsManager.OnLevelUnload",
                                   "TimelineManager.UpdateTimelines 1 -1 all",
                                   "BrimorUI.OnSceneUnloaded",
                                   "AmbientManager.PurgeAllAmbients",
                                   "CameraUtils.ResetAffectedCameras",
                                   "LoopingEnvironmentManager.Clear",
                                   "BrimorUI.UpdateFade 0 (0 0 0 1)",
                               }))
        << m_calls.Dump();
    EXPECT_EQ(master->mainCharacter(), nullptr);
    // The controller is switched off as well as forgotten; the entity itself stays.
    EXPECT_FALSE(hero->enabled());
    EXPECT_FALSE(master->m_overrideBlackScreen);
    EXPECT_FALSE(DataEditor::SceneObject::s_forceFullEvaluate);
}

TEST_F(GameMasterTest, WalkTestIsAGameMasterUnderAWalkTestEntity)
{
    Entity* walkTest = Entity::Create("WalkTest", m_engine->entryScene());
    Entity* holder = Entity::Create("GameMaster", m_engine->entryScene());
    // The parent has to be set before the component is added, so the game master already sits
    // under the walk test when it wakes.
    holder->transform()->SetParent(walkTest->transform());
    auto* master = holder->AddComponent<GameMaster>();
    ASSERT_EQ(GameMaster::Instance(), master);
    EXPECT_TRUE(master->IsQuorvWalkTestWorld());
    EXPECT_TRUE(m_output.HasMsg("A walk test was found in the scene!"));

    // The answer is kept until the level unloads.
    holder->transform()->SetParent(nullptr);
    // The holder is now a root, so a fresh search would answer no; the yes comes from the stored
    // answer.
    EXPECT_TRUE(master->IsQuorvWalkTestWorld());
    master->OnSceneUnloaded();
    // The unload drops the stored answer, and the new search no longer finds a walk test above the
    // holder.
    EXPECT_FALSE(master->IsQuorvWalkTestWorld());
}

TEST_F(GameMasterTest, WalkTestStartMakesTheWalkableAreaGroundForRayCasts)
{
    Scene* level = m_engine->CreateScene("Meadow");
    Entity* ground = Entity::Create("Ground", level);
    Mesh* plane = Mesh::Create("Plane");
    // A flat square of 10 by 10 units at height 0, made of two triangles.
    plane->SetVertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
    plane->SetTriangles({0, 1, 2, 0, 2, 3});
    ground->AddComponent<MeshFilter>()->sharedMesh = plane;
    ground->AddComponent<NavMeshSource>();
    // The walkable area must exist before the first step, which turns it into a collider.
    ASSERT_TRUE(NavMesh::BuildForScene(level));

    Entity* walkTest = Entity::Create("WalkTest", m_engine->entryScene());
    Entity* holder = Entity::Create("GameMaster", m_engine->entryScene());
    holder->transform()->SetParent(walkTest->transform());
    holder->AddComponent<GameMaster>();
    int32_t groundMask = LayerMask::GetMask({"GroundRaycast"});
    // The ground has a mesh but no collider, so the ray passes through it before the start step.
    EXPECT_FALSE(Physics::Raycast(Ray({1, 5, 1}, Vector3::down), 10, groundMask));
    m_engine->Step(0.02f);
    RaycastHit hit;
    // The ray starts at height 5 and reaches 10 units down, so it crosses the ground at height 0
    // halfway.
    ASSERT_TRUE(Physics::Raycast(Ray({1, 5, 1}, Vector3::down), hit, 10, groundMask));
    EXPECT_EQ(hit.collider->entity()->name(), "NavMeshCollider");
    // The walkable surface is only an approximation of the mesh, so a small height difference is
    // accepted.
    EXPECT_NEAR(hit.point.y, 0, 0.11f);
}

TEST_F(GameMasterTest, TwoGameMastersUnderTwoRootsMakeAWalkTest)
{
    GameMaster* master = Boot();
    EXPECT_FALSE(master->IsQuorvWalkTestWorld());
    // The question above stored a no. Without this unload that answer would be returned again and
    // the second game master would never be looked for.
    master->OnSceneUnloaded();
    Entity* other = Entity::Create("Other", m_engine->entryScene());
    // The entity must be inactive before the component is added, or the component would wake at
    // once.
    other->SetActive(false);  // asleep, so it never refuses itself
    other->AddComponent<GameMaster>();
    EXPECT_TRUE(master->IsQuorvWalkTestWorld());
    EXPECT_TRUE(m_output.HasMsg("More than one game master was found in the scene!"));
}

TEST_F(GameMasterTest, EntitiesMoveIntoTheEntrySceneAndEarlyOnesWait)
{
    Scene* level = m_engine->CreateScene("Level");
    Entity* early = Entity::Create("Early", level);
    Entity* gone = Entity::Create("Gone", level);
    GameMaster::MoveObjectToEntryScene(early, true);
    GameMaster::MoveObjectToEntryScene(gone, false);
    EXPECT_TRUE(m_output.HasWarning("Cannot move Entity To Entry Scene, normal Don't destroy on Load called"));
    // Without a game master there is no entry scene to move to, so the entity stays where it is
    // and waits.
    EXPECT_EQ(early->scene(), level);
    // One waiting entity dies before the game master exists; working through the waiting ones must
    // cope with that.
    DestroyImmediate(gone);

    GameMaster* master = Boot();
    Entity* later = Entity::Create("Later", level);
    GameMaster::MoveObjectToEntryScene(later, true);
    EXPECT_EQ(later->scene(), master->entity()->scene());
    // The early entity has followed by now, without a second request for it.
    EXPECT_EQ(early->scene(), master->entity()->scene());

    // Only a root entity can move; the failure is reported, not raised.
    Entity* parent = Entity::Create("Parent", level);
    Entity* child = Entity::Create("Child", level);
    child->transform()->SetParent(parent->transform());
    GameMaster::MoveObjectToEntryScene(child, true);
    EXPECT_TRUE(m_output.HasError("Could not move object to entry scene due to an excpetion: Child  "));
    // The failed move leaves the child in its old scene.
    EXPECT_EQ(child->scene(), level);
}

// What the stores of the persistent folder found wrong with their files reaches the game's own log,
// which runs while the engine's is off, once each: a store left unread (the file system's seam stands in
// for a file the user may not read, since tests run as root), a protected store and the pending
// notifications with a folder in their place, and a device id the user may not read.
TEST_F(GameMasterTest, WhatThePreferenceStoresFoundWrongIsSaidInTheGamesLogOnce)
{
    const std::string notifications = Application::persistentDataPath() + "/" + LocalNotifications::c_fileName;
    // A folder under the file's own name makes the store impossible to read as a file.
    ASSERT_TRUE(FileSystem::CreateDirectory(notifications));
    const std::string deviceId = Application::persistentDataPath() + "/deviceid";
    ASSERT_TRUE(FileSystem::WriteAllText(deviceId, std::string(32, 'a')));
    // The file exists with valid-looking text, but opening it for reading fails with EACCES, which
    // the log gives as "Permission denied".
    FileSystem::InjectFault(FileSystem::FaultPoint::kOpenForReading, deviceId, EACCES);
    // The stored id makes the check below meaningful: an empty answer shows that the file's
    // content was not used.
    ASSERT_TRUE(FileSystem::WriteAllText(PlayerPrefs::FilePath(), "{\"strings\": {\"s_UID\": \"device-1\"}}"));
    FileSystem::InjectFault(FileSystem::FaultPoint::kOpenForReading, PlayerPrefs::FilePath(), EACCES);
    const std::string key = m_folder + "/online.key";
    ASSERT_TRUE(FileSystem::WriteAllText(key, std::string(32, 'k')));
    std::filesystem::permissions(key, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The key file is put in use before Boot, so the protected store can be opened when its values
    // are asked for.
    ASSERT_TRUE(ProtectedPrefs::UseKeyFile(key));
    ASSERT_TRUE(FileSystem::CreateDirectory(ProtectedPrefs::FilePath()));
    Boot();
    EXPECT_EQ(PlayerPrefs::GetString("s_UID"), "");
    EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey"), "");
    // The notifications and the id are read on first use, which may come in any frame.
    EXPECT_TRUE(LocalNotifications::pending().empty());
    // The stored id could not be read, so another one must be given in its place.
    EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), std::string(32, 'a'));
    Frames(3);
    // Counts the error lines that contain the fragment, not its occurrences within a line, so a
    // result of 1 means that the problem was reported exactly once.
    const auto count = [this](const std::string& fragment) {
        const std::vector<std::string> errors = m_output.Errors();
        return std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(fragment) != std::string::npos; });
    };
    EXPECT_EQ(count(PlayerPrefs::FilePath() + " cannot be read (Permission denied)"), 1) << m_output.Dump();
    EXPECT_EQ(count(ProtectedPrefs::FilePath() + "\" is a folder"), 1) << m_output.Dump();
    EXPECT_EQ(count(notifications + " is a folder"), 1) << m_output.Dump();
    EXPECT_EQ(count(deviceId + " cannot be read (Permission denied)"), 1) << m_output.Dump();
    // One line each from the preferences, the protected store and the notifications; the device id
    // has its own wording, checked below.
    EXPECT_EQ(count("kept in memory for this run"), 3) << m_output.Dump();
    EXPECT_EQ(count("a new id serves for this run only"), 1) << m_output.Dump();
}
