#include "app/brimor/BrimorSession.h"

#include "app/brimor/AudioLog.h"
#include "app/brimor/BakedAnimLog.h"
#include "app/brimor/KeyedLog.h"
#include "app/brimor/StoryEventLog.h"
#include "app/content/AssetManifestCheck.h"

#include <charconv>

#include <fmt/format.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/ZaltAudioManager.h"
#include "audio/ZaltMoviePlayerManager.h"
#include "camera/CameraAspectRatioClipping.h"
#include "camera/CameraUpscaler.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequestPoller.h"
#include "engine/platform/Application.h"
#include "engine/platform/Environment.h"
#include "engine/platform/FileStream.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPicture.h"
#include "foundation/files/FileUtils.h"
#include "foundation/json/KZ_AsyncSerializer.h"
#include "foundation/output/ConsoleOutput.h"
#include "foundation/output/Output.h"
#include "game/catalogue/GameDataManager.h"
#include "actors/CharController.h"
#include "game/master/GameMaster.h"
#include "save/AchievementManager.h"
#include "save/NotificationManager.h"
#include "save/OmbrelPrefs.h"
#include "ui/hub/BrimorUI.h"
#include "online/HalvardGameConfig.h"
#include "storydata/EpisodeObject.h"
#include "timeline/TimelineManager.h"
#include "camera/BrimorMainCamera.h"
#include "engine/physics/PointerEvents.h"
#include "engine/render/GL.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "storydata/Path3D.h"
#include "storydata/Path3dEditor.h"
#include "tools/editing/CameraNavigation.h"
#include "tools/PlotloomClient.h"
#include "story/GameStateVariableModel.h"
#include "story/GameStateManager.h"
#include "ui/input/MouseInputManager.h"
#include "tools/editing/GizmoLibrary.h"
#include "tools/editing/Path3DGizmo.h"
#include "tools/editing/ToolViewerTemplates.h"
#include "tools/editing/TranslateManipulator.h"
#include "ui/input/MouseInfo.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/UIScreenCheck.h"
#include "screens/FreeRoamWindow.h"

using namespace QuorvEngine;

namespace {

constexpr float c_frameTime = 1.0f / 30.0f;

// What the game read of its catalogue at start-up.
void LogCatalogue()
{
    GameMaster* master = GameMaster::Instance();
    const GameDataManager* catalogue = master != nullptr ? master->m_gameDataManager.get() : nullptr;
    if (catalogue == nullptr || !catalogue->AreEpisodesLoaded())
    {
        CommonTools::Output::Msg("brimor: no catalogue loaded");
        return;
    }
    size_t levels = 0;
    for (const BrimorData::EpisodeObject* episode : catalogue->episodes())
        levels += episode->levels.size();
    CommonTools::Output::Msg("brimor: catalogue loaded: " + std::to_string(catalogue->episodes().size()) + " episodes, " +
                             std::to_string(levels) + " levels, " + std::to_string(catalogue->outfits().size()) + " outfits");
}

// How many stored preference values are in force once the store is ready.
void LogPreferences()
{
    CommonTools::Output::Msg("brimor: preferences ready: " + std::to_string(OmbrelPrefs::m_currentPrefs.m_floatValues.size()) +
                             " numbers, " + std::to_string(OmbrelPrefs::m_currentPrefs.m_stringValues.size()) + " texts");
}

}  // namespace

// The player character's walks, one line when a walk starts and one when it ends, with where she
// stands: the log shows free roam without a line a frame.
class BrimorSession::WalkLog
{
public:
    void Step()
    {
        GameMaster* master = GameMaster::Instance();
        const CharController* character = master != nullptr ? master->mainCharacter() : nullptr;
        const bool walking = character != nullptr && character->IsMoving() && character->IsWalking();
        if (walking == m_walking)
            return;
        m_walking = walking;
        const Vector3 at = character != nullptr ? character->transform()->position() : Vector3::zero;
        CommonTools::Output::Msg(fmt::format("brimor: frame {}: the player character {} walking at ({:.2f}, {:.2f}, {:.2f})",
                                             Time::frameCount(), walking ? "starts" : "stops", at.x, at.y, at.z));
    }

private:
    bool m_walking = false;
};

// The games service's answers to sign-in requests, one line each, with how many of the game's
// achievements the answer gave a service id.
class BrimorSession::SignInLog
{
public:
    void Step()
    {
        if (GamesService::signInRequests() != m_requests)
        {
            m_requests = GamesService::signInRequests();
            CommonTools::Output::Msg(fmt::format("brimor: frame {}: the games service is asked to sign in", Time::frameCount()));
        }
        if (GamesService::signInAnswers() == m_answers)
            return;
        m_answers = GamesService::signInAnswers();
        const auto& table = AchievementManager::m_googlePlayAchievementConversion;
        CommonTools::Output::Msg(fmt::format("brimor: frame {}: the games service answers: {}; {} achievements have a service id",
                                             Time::frameCount(), GamesService::IsAuthenticated() ? "signed in" : "not signed in",
                                             table ? table->size() : 0));
    }

private:
    int32_t m_requests = 0;
    int32_t m_answers = 0;
};

// The authoring viewer around the game in the tool target: the gizmo library, the handles and the
// navigation the client drives, the remote cursor fed from the device mouse, an editor for every
// 3D path, the move handle shown where it is bound, and a log line for each edit an author sees.
class BrimorSession::ToolViewerHost
{
public:
    // Before the entry scene wakes.
    void SetUp(Scene* scene, PlotloomClient& client, Entity& masterCamera, bool workspaceCamera)
    {
        m_workspaceCamera = workspaceCamera;
        m_navigation = Entity::Create("CameraNavigation", scene)->AddComponent<ExpandedCameraNavigation>();
        // The tool-side mouse tracker the navigation reads its buttons and deltas from.
        Entity::Create("MouseInputManager", scene)->AddComponent<MouseInputManager>();
        PlotloomData::PlotloomDataEditor::UseGizmos = true;
        PointerEvents::cameraSource = &BrimorMainCamera::main;
        client.m_translateManipulator = ToolViewerTemplates::MakeTranslateManipulator(scene);
        client.m_rotateManipulator = ToolViewerTemplates::MakeRotateManipulator(scene);
        client.m_scaleManipulator = ToolViewerTemplates::MakeScaleManipulator(scene);
        client.m_camNav = m_navigation;
        ToolViewerTemplates::MakeGizmoLibrary(masterCamera);
        m_client = &client;
    }

    // After each frame.
    void Step()
    {
        const Vector3 mouse = Input::mousePosition();
        if (mouse != m_lastMouse)
            MouseInfo::SetPosition(mouse);
        m_lastMouse = mouse;
        for (DataEditor::EditableDataObject* object : DataEditor::EditableDataObjectManager::GetAllRegisteredObjects())
        {
            auto* path = dynamic_cast<DataEditor::Path3D*>(object);
            if (path == nullptr || path->m_boundEditor != nullptr || path->Instance() == nullptr)
                continue;
            const QuorvEngine::TypeInfo* editorType = DataEditor::DataInstanceEditor::EditorTypeFor(path->GetType());
            if (editorType == nullptr)
                continue;
            if (DataEditor::DataInstanceEditor* editor = path->CreateEditor(*editorType))
            {
                editor->PostLoadLate();
                LogPath(*path, "gets its gizmo");
            }
        }
        TranslateManipulator* handle = m_client->m_translateManipulator.get();
        if (handle != nullptr && handle->m_sceneObjectEditor != nullptr && !handle->entity()->activeSelf())
            handle->entity()->SetActive(true);
        m_client->UpdateManipulators();
        LogChanges(handle);
        StepCamera();
        WatchGameState();
    }

    // Every story-variable change, so that an edit in the debug window shows in the log.
    void WatchGameState()
    {
        GameMaster* master = GameMaster::Instance();
        if (m_watchingState || master == nullptr || !master->m_gameStateManager)
            return;
        m_watchingState = true;
        master->m_gameStateManager->OnValueChange.Subscribe(this, [](GameStateObjectModel* model) {
            if (const auto* variable = dynamic_cast<const GameStateVariableModel*>(model))
                CommonTools::Output::Msg(fmt::format("brimor: frame {}: tool: game state {} = {}", Time::frameCount(), variable->Name(),
                                                     variable->currentValue));
        });
    }

    // The lines the last frame drew.
    void LogLines() const
    {
        size_t curve = 0, tangent = 0;
        for (const GL::Line& line : GL::recordedLines())
        {
            curve += line.color == Path3DGizmo::c_curveColor ? 1 : 0;
            tangent += line.color == Path3DGizmo::c_tangentColor ? 1 : 0;
        }
        CommonTools::Output::Msg(fmt::format("brimor: tool: the last frame drew {} curve pieces and {} tangent lines", curve, tangent));
    }

private:
    void LogPath(const DataEditor::Path3D& path, const char* what) const
    {
        std::string points;
        if (path.bezier)
            for (const Vector3& p : path.bezier->points)
                points += fmt::format(" ({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
        const Camera* camera = BrimorMainCamera::main();
        std::string pixels;
        if (camera != nullptr && path.bezier && path.Instance() != nullptr)
            for (const Vector3& p : path.bezier->points)
            {
                const Vector3 screen = camera->WorldToScreenPoint(path.Instance()->transform()->TransformPoint(p));
                pixels += screen.z > 0.0f ? fmt::format(" ({:.0f}, {:.0f})", screen.x, screen.y) : std::string(" behind");
            }
        const Vector3 at = path.Instance() != nullptr ? path.Instance()->transform()->position() : Vector3::zero;
        CommonTools::Output::Msg(fmt::format("brimor: frame {}: tool: path {} {} at ({:.2f}, {:.2f}, {:.2f}), points{}, on screen{}",
                                             Time::frameCount(), path.nodeName, what, at.x, at.y, at.z, points, pixels));
    }

    // The workspace camera once the scene's cameras are in charge, and the camera's pose each time the
    // viewer takes or gives up the pointer focus.
    void StepCamera()
    {
        FablewickCameraManager& cameras = m_client->camMgr;
        if (m_workspaceCamera && cameras.InCamMode(FablewickCameraManager::eCameraMode::kScene))
        {
            m_workspaceCamera = false;
            cameras.CreateWorkspaceCameras("ToolWorkspaceCamera", "ToolBlockCamera");
            cameras.ToggleCameraMode(FablewickCameraManager::eCameraMode::kWorkspace, "", false);
            // From its default place, looking at its pivot.
            cameras.ResetCameraPosition();
            LogCamera("the workspace camera takes the view");
        }
        const bool focus = m_navigation != nullptr && m_navigation->QuorvHasFocus();
        if (focus != m_focus)
        {
            m_focus = focus;
            LogCamera(focus ? "the viewer takes the focus" : "the viewer gives up the focus");
        }
    }

    void LogCamera(const char* what) const
    {
        const Vector3 at = FablewickCameraManager::GetActiveCameraLocalPosition();
        const Vector3 pivot = FablewickCameraManager::GetActiveCameraOrbitPosition();
        const Vector3 capsule = m_navigation != nullptr ? m_navigation->GetOrbitObjectPos() : Vector3::zero;
        CommonTools::Output::Msg(fmt::format("brimor: frame {}: tool: {}: camera at ({:.2f}, {:.2f}, {:.2f}), pivot ({:.2f}, {:.2f}, {:.2f}), "
                                             "capsule ({:.2f}, {:.2f}, {:.2f})",
                                             Time::frameCount(), what, at.x, at.y, at.z, pivot.x, pivot.y, pivot.z, capsule.x, capsule.y,
                                             capsule.z));
    }

    void LogChanges(const TranslateManipulator* handle)
    {
        PlotloomData::SceneObjectEditor* selected = m_client->GetGameSelectedObject();
        const int32_t index = selected != nullptr ? selected->m_selectedComponentIndex : -1;
        if (selected != m_selected || index != m_selectedIndex)
        {
            m_selected = selected;
            m_selectedIndex = index;
            auto* pathEditor = dynamic_cast<PlotloomData::Path3dEditor*>(selected);
            const Path3DGizmo* gizmo = pathEditor != nullptr ? pathEditor->pathGizmo() : nullptr;
            std::string shown;
            if (gizmo != nullptr && gizmo->pathPoints() != nullptr)
                for (const PathPointData* sphere : *gizmo->pathPoints())
                    if (sphere->m_pointIndex % 3 != 0 && sphere->entity()->activeSelf())
                        shown += " " + std::to_string(sphere->m_pointIndex);
            const std::string name = selected != nullptr && selected->boundSceneObject() != nullptr ? selected->boundSceneObject()->nodeName : "nothing";
            std::string at;
            if (const Camera* camera = BrimorMainCamera::main(); camera != nullptr && handle != nullptr && !handle->m_axisParts.empty())
            {
                const Vector3 x = camera->WorldToScreenPoint(handle->m_axisParts[1]->transform()->position());
                const Vector3 p = handle->transform()->position();
                at = fmt::format(", move handle at ({:.2f}, {:.2f}, {:.2f}), its X part at pixel ({:.0f}, {:.0f}) of {}", p.x, p.y, p.z,
                                 x.x, x.y, camera->entity()->name());
            }
            CommonTools::Output::Msg(fmt::format("brimor: frame {}: tool: selected {} point {}, handles shown:{}{}", Time::frameCount(),
                                                 name, index, shown.empty() ? " none" : shown, at));
        }
        const bool dragging = handle != nullptr && handle->m_dragMode != TranslateManipulator::DragMode::kIdle;
        if (dragging != m_dragging)
        {
            m_dragging = dragging;
            auto* pathEditor = dynamic_cast<PlotloomData::Path3dEditor*>(m_client->GetGameSelectedObject());
            if (!dragging && pathEditor != nullptr && pathEditor->boundPath() != nullptr)
                LogPath(*pathEditor->boundPath(), "after the edit");
        }
    }

    ExpandedCameraNavigation* m_navigation = nullptr;
    bool m_workspaceCamera = false;
    bool m_focus = false;
    bool m_watchingState = false;
    PlotloomClient* m_client = nullptr;
    PlotloomData::SceneObjectEditor* m_selected = nullptr;
    int32_t m_selectedIndex = -1;
    bool m_dragging = false;
    Vector3 m_lastMouse;
};

BrimorSession::BrimorSession(Settings settings) : m_settings(std::move(settings))
{
    Input::script() = std::move(m_settings.script);
    // The entry scene's UI, read before anything wakes: without it the game would run its whole
    // length showing nothing and end as if all were well. It must read whole as the content build
    // has it, for content the build did not make (a downloaded bundle, a hand-edited install): a
    // misspelt camera type is left out with an error, and the UI would have no camera.
    const Entity* uiRootTemplate = nullptr;
    const Entity* windowManager = nullptr;
    const Entity* camera3D = nullptr;
    for (auto [path, read] : {std::pair{"UI/UIRoot", &uiRootTemplate}, std::pair{"UI/WindowManager", &windowManager},
                              std::pair{"UI/UI3DCamera", &camera3D}})
    {
        std::string finding;
        if (BrimorContent::ReadsWhole([&, read = read, path = path] { return (*read = Resources::Load<Entity>(path)) != nullptr; }, {}, {},
                                      finding))
            continue;
        // The resources give nothing, and say nothing, for a path they do not hold.
        m_startFailure = std::string("the template ") + path + " of the built-in resources " +
                         (finding.empty() ? "is missing: " + Application::resourcesPath() + " holds no " + path + " template"
                                          : "cannot be read: " + PrintableText(finding));
        return;
    }
    // The UI root with its camera and the window manager under it stand in the entry scene before
    // the game master wakes, as the entry scene's file would have them, so that the UI root service
    // finds them; they wake once the game master is up, which keeps them in the entry scene.
    Entity* uiRoot = Instantiate(uiRootTemplate);
    uiRoot->SetActive(false);
    Instantiate(windowManager, uiRoot->transform(), false);
    if (m_settings.log)
        Input::SetAppliedListener([](const InputEvent& event) {
            CommonTools::Output::Msg("brimor: input frame " + std::to_string(Time::frameCount()) + ": " + event.Describe());
        });
    // The entry scene: one root entity carrying the game master and the timeline manager, so that
    // the main timeline runs from the first frame. The build target is set on the entity before it
    // wakes, as a scene file would.
    Entity* root = Entity::Create("GameMaster", m_engine.entryScene());
    root->SetActive(false);
    GameMaster* gameMaster = root->AddComponent<GameMaster>();
    gameMaster->m_buildTarget = m_settings.target;
    // The game master's own camera, a child of its entity as in the entry scene: the main camera
    // until a level brings one, and where the audio listener sits from the audio service's set-up.
    Entity* masterCamera = Entity::Create("MasterCamera", m_engine.entryScene());
    masterCamera->transform()->SetParent(root->transform(), false);
    gameMaster->m_masterCamera = masterCamera->AddComponent<Camera>();
    root->AddComponent<TimelineManager>();
    // The authoring client rides along in every target: the scene's camera markers switch cameras
    // through its camera manager. The entry scene's camera is its base camera, whose background and
    // culling a location camera takes over and which shows again when no location camera does.
    PlotloomClient* client = root->AddComponent<PlotloomClient>();
    client->m_fablewickBaseCamera = gameMaster->m_masterCamera;
        if (m_settings.target == GameMaster::eBuildTarget::kToolViewer)
    {
        m_toolViewer = std::make_unique<ToolViewerHost>();
        m_toolViewer->SetUp(m_engine.entryScene(), *client, *masterCamera, m_settings.workspaceCamera);
    }
    // Render scaling and the screen format are settled once, before the first level.
    root->AddComponent<CameraUpscaler>();
    root->AddComponent<CameraAspectRatioClipping>();
    root->SetActive(true);
    uiRoot->SetActive(true);
    Instantiate(camera3D);
    // The audio service on an entity of its own, woken after the game master, whose event bus
    // and routines it uses from its first step.
    Entity::Create("ZaltAudioManager", m_engine.entryScene())->AddComponent<ZaltAudioManager>();
    // The movie player pool waits in the entry scene for the UI scene: by then the movie window
    // of "otherui" has handed it the quad, material and fade it wires into its managers.
    Entity::Create("ZaltMoviePlayerManager", m_engine.entryScene())->AddComponent<ZaltMoviePlayerManager>();
    // The local-notification service's component and the reminders' manager that drives it, side by
    // side in the entry scene for the whole run.
    {
        Entity* notifications = Entity::Create("GameNotifications", m_engine.entryScene());
        notifications->AddComponent<GameNotifications>();
        notifications->AddComponent<NotificationManager>();
    }
    if (m_settings.log)
        OmbrelPrefs::onPrefsInitialized.Subscribe(&LogPreferences);
    m_walkLog = std::make_unique<WalkLog>();
    m_signInLog = std::make_unique<SignInLog>();
    m_audioLog = std::make_unique<AudioLog>();
    m_keyedLog = std::make_unique<KeyedLog>();
    m_storyEventLog = std::make_unique<StoryEventLog>();
    m_bakedAnimLog = std::make_unique<BakedAnimLog>();
    if (m_settings.uiCheck)
        m_screenCheck = std::make_unique<UIScreenCheck>([](const std::string& line) {
            std::printf("brimor: ui check: frame %lld: %s\n", static_cast<long long>(Time::frameCount()), line.c_str());
        });
}

BrimorSession::~BrimorSession() = default;

void BrimorSession::Step()
{
    if (!m_startFailure.empty())
        return;
    // Frames run as fast as they can, far ahead of the clock; while requests run, each waits a
    // little for their sockets, so that a time-out counted in frame time never beats a reply.
    if (WebRequestPoller::activeCount() > 0)
        WebRequestPoller::WaitForActivity(20);
    m_engine.Step(c_frameTime);
    // A frame here takes next to no time, so a save on the background threads would span a
    // different number of frames on every run. Each frame lets them finish, as a device's saves
    // finish well within the frames they are given, and the run is the same every time.
    KZ_AsyncSerializer::WaitForIdle();
    FileStream::WaitForIdle();
    // The first frame starts the game master, which reads the catalogue; the UI hub's first step
    // in it tells that the UI is in, which starts the saves.
    if (m_frames == 0 && m_settings.log)
        LogCatalogue();
    if (m_settings.log)
    {
        m_walkLog->Step();
        m_signInLog->Step();
        m_audioLog->Step();
        m_keyedLog->Step();
        m_storyEventLog->Step();
        m_bakedAnimLog->Step();
    }
    if (m_toolViewer)
        m_toolViewer->Step();
    if (m_screenCheck)
        m_screenCheck->Step();
    ++m_frames;
}

void BrimorSession::LogToolLines() const
{
    if (m_toolViewer && m_settings.log)
        m_toolViewer->LogLines();
}

void BrimorSession::Quit()
{
    m_engine.SendApplicationQuit();
    PlayerPrefs::Save();
}
