// The headless game: boots the engine, loads the entry scene with its game master and steps frames at
// 30 per second of simulated time.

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
#include "tools/PlotloomClient.h"
#include "ui/windows/CUIManager.h"

using namespace QuorvEngine;

namespace {

constexpr float c_frameTime = 1.0f / 30.0f;

struct Options
{
    int64_t frames = 150;
    bool log = false;
    GameMaster::eBuildTarget target = GameMaster::eBuildTarget::kStandaloneGame;
    std::string inputFile;
    std::string uiPictureFile;
};

bool ParseTarget(std::string_view text, GameMaster::eBuildTarget& out)
{
    if (text == "tool")
        out = GameMaster::eBuildTarget::kToolViewer;
    else if (text == "game")
        out = GameMaster::eBuildTarget::kStandaloneGame;
    else if (text == "prototype")
        out = GameMaster::eBuildTarget::kPrototype;
    else
        return false;
    return true;
}

bool ParseNumber(std::string_view text, double& out)
{
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && out >= 0;
}

void Usage()
{
    std::fputs("usage: brimor [--frames N | --seconds S] [--target tool|game|prototype] [--log] [--content DIR] [--persistent DIR]"
               " [--content-server URL] [--input FILE] [--ui-picture FILE] [--network-reachability lan|carrier|none] [--games-service-sign-in succeed|fail] [--online-server URL]"
               " [--online-auth-code-file FILE] [--online-client-id-file FILE] [--protected-key-file FILE]\n",
               stderr);
}

bool Parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string_view arg = argv[i];
        auto next = [&](double& value) {
            if (i + 1 >= argc || !ParseNumber(argv[i + 1], value))
                return false;
            ++i;
            return true;
        };
        double value = 0;
        if (arg == "--frames")
        {
            if (!next(value))
                return false;
            options.frames = static_cast<int64_t>(value);
        }
        else if (arg == "--seconds")
        {
            if (!next(value))
                return false;
            options.frames = static_cast<int64_t>(value * 30.0 + 0.5);
        }
        else if (arg == "--log")
            options.log = true;
        else if (arg == "--target")
        {
            if (i + 1 >= argc || !ParseTarget(argv[i + 1], options.target))
                return false;
            ++i;
        }
        else if (arg == "--content" || arg == "--persistent")
            ++i;  // read by the platform layer
        else if (arg == "--content-server")
            ++i;  // read by the content manager at start-up
        else if (arg == "--input")
        {
            if (i + 1 >= argc)
                return false;
            options.inputFile = argv[++i];
        }
        else if (arg == "--ui-picture")
        {
            if (i + 1 >= argc)
                return false;
            options.uiPictureFile = argv[++i];
        }
        else if (arg == "--network-reachability" || arg == "--protected-key-file" || arg == "--games-service-sign-in")
            ++i;  // read by the platform layer
        else if (arg == "--online-server" || arg == "--online-auth-code-file" || arg == "--online-client-id-file")
            ++i;  // read by the online configuration
        else if (arg == "--help" || arg == "-h")
            return false;
    }
    return true;
}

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

// The player character's walks, one line when a walk starts and one when it ends, with where she
// stands: the log shows free roam without a line a frame.
class WalkLog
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
class SignInLog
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

// The scripted input of the run: read whole before the first frame, so that a bad line stops the game
// before anything has happened.
bool ReadInputScript(const std::string& path, InputScript& script)
{
    std::string text;
    std::string error;
    if (!FileSystem::ReadAllText(path, text))
        error = "cannot be read";
    else if (InputScript::Parse(text, script, error))
        return true;
    std::fprintf(stderr, "brimor: input %s: %s\n", path.c_str(), error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, options))
    {
        Usage();
        return 2;
    }
    InputScript script;
    if (!options.inputFile.empty() && !ReadInputScript(options.inputFile, script))
        return 2;
    Platform::ApplyCommandLine(argc, argv);
    if (std::string refused = HalvardGameConfig::ApplyCommandLine(Environment::GetCommandLineArgs()); !refused.empty())
    {
        std::fputs(("brimor: " + refused).c_str(), stderr);
        return 2;
    }
    FileUtils::Initialize();
    if (options.log)
        CommonTools::Output::SetInstance(std::make_unique<CommonTools::ConsoleOutput>(stdout, stdout, stderr));

    std::printf("brimor: start (content %s, persistent %s, %lld frames)\n", Application::streamingAssetsPath().c_str(),
                Application::persistentDataPath().c_str(), static_cast<long long>(options.frames));
    {
        Engine engine;
        Input::script() = std::move(script);
        // The UI root with its camera and the window manager under it stand in the entry scene before
        // the game master wakes, as the entry scene's file would have them, so that the UI root service
        // finds them; they wake once the game master is up, which keeps them in the entry scene.
        Entity* uiRoot = nullptr;
        if (const Entity* uiRootTemplate = Resources::Load<Entity>("UI/UIRoot"))
        {
            uiRoot = Instantiate(uiRootTemplate);
            uiRoot->SetActive(false);
            if (const Entity* windowManager = Resources::Load<Entity>("UI/WindowManager"))
                Instantiate(windowManager, uiRoot->transform(), false);
        }
        if (options.log)
            Input::SetAppliedListener([](const InputEvent& event) {
                CommonTools::Output::Msg("brimor: input frame " + std::to_string(Time::frameCount()) + ": " + event.Describe());
            });
        // The entry scene: one root entity carrying the game master and the timeline manager, so that
        // the main timeline runs from the first frame. The build target is set on the entity before it
        // wakes, as a scene file would.
        Entity* root = Entity::Create("GameMaster", engine.entryScene());
        root->SetActive(false);
        GameMaster* gameMaster = root->AddComponent<GameMaster>();
        gameMaster->m_buildTarget = options.target;
        // The game master's own camera, a child of its entity as in the entry scene: the main camera
        // until a level brings one, and where the audio listener sits from the audio service's set-up.
        Entity* masterCamera = Entity::Create("MasterCamera", engine.entryScene());
        masterCamera->transform()->SetParent(root->transform(), false);
        gameMaster->m_masterCamera = masterCamera->AddComponent<Camera>();
        root->AddComponent<TimelineManager>();
        // The authoring client rides along in every target: the scene's camera markers switch cameras
        // through its camera manager. The entry scene's camera is its base camera, whose background and
        // culling a location camera takes over and which shows again when no location camera does.
        root->AddComponent<PlotloomClient>()->m_fablewickBaseCamera = gameMaster->m_masterCamera;
        // Render scaling and the screen format are settled once, before the first level.
        root->AddComponent<CameraUpscaler>();
        root->AddComponent<CameraAspectRatioClipping>();
        root->SetActive(true);
        if (uiRoot != nullptr)
            uiRoot->SetActive(true);
        if (const Entity* camera3D = Resources::Load<Entity>("UI/UI3DCamera"))
            Instantiate(camera3D);
        // The audio service on an entity of its own, woken after the game master, whose event bus
        // and routines it uses from its first step.
        Entity::Create("ZaltAudioManager", engine.entryScene())->AddComponent<ZaltAudioManager>();
        // The movie player pool waits in the entry scene for the UI scene: by then the movie window
        // of "otherui" has handed it the quad, material and fade it wires into its managers.
        Entity::Create("ZaltMoviePlayerManager", engine.entryScene())->AddComponent<ZaltMoviePlayerManager>();
        // The local-notification service's component and the reminders' manager that drives it, side by
        // side in the entry scene for the whole run.
        {
            Entity* notifications = Entity::Create("GameNotifications", engine.entryScene());
            notifications->AddComponent<GameNotifications>();
            notifications->AddComponent<NotificationManager>();
        }
        if (options.log)
            OmbrelPrefs::onPrefsInitialized.Subscribe(&LogPreferences);
        WalkLog walkLog;
        SignInLog signInLog;
        for (int64_t frame = 0; frame < options.frames && !Application::quitRequested(); ++frame)
        {
            // Frames run as fast as they can, far ahead of the clock; while requests run, each waits a
            // little for their sockets, so that a time-out counted in frame time never beats a reply.
            if (WebRequestPoller::activeCount() > 0)
                WebRequestPoller::WaitForActivity(20);
            engine.Step(c_frameTime);
            // A frame here takes next to no time, so a save on the background threads would span a
            // different number of frames on every run. Each frame lets them finish, as a device's saves
            // finish well within the frames they are given, and the run is the same every time.
            KZ_AsyncSerializer::WaitForIdle();
            FileStream::WaitForIdle();
            // The first frame starts the game master, which reads the catalogue; the UI hub's first step
            // in it tells that the UI is in, which starts the saves.
            if (frame == 0 && options.log)
                LogCatalogue();
            if (options.log)
            {
                walkLog.Step();
                signInLog.Step();
            }
        }
        // What the screen shows after the last frame, for people to look at.
        bool pictureFailed = false;
        if (!options.uiPictureFile.empty())
        {
            // The 2D UI's own camera, even while input blocking has switched it off; else any UI camera.
            const UICamera* camera = CUIManager::s_uiCamera ? CUIManager::s_uiCamera.get() : UICamera::current();
            pictureFailed = camera == nullptr || !UIPicture::Write(*camera, options.uiPictureFile);
            std::printf("brimor: ui picture %s %s\n", options.uiPictureFile.c_str(), pictureFailed ? "not written" : "written");
        }
        engine.SendApplicationQuit();
        PlayerPrefs::Save();
        if (pictureFailed)
            return 1;
    }
    std::printf("brimor: clean exit after %lld frames\n", static_cast<long long>(options.frames));
    return 0;
}
