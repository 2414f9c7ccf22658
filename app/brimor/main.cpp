// The headless game: boots the engine, loads the entry scene with its game master and steps frames at
// 30 per second of simulated time.

#include <charconv>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/brimor/BrimorSession.h"
#include "camera/BrimorMainCamera.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Application.h"
#include "engine/platform/Environment.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPicture.h"
#include "foundation/files/FileUtils.h"
#include "foundation/output/ConsoleOutput.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "online/HalvardGameConfig.h"
#include "screens/FreeRoamWindow.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

namespace {

struct Options
{
    int64_t frames = 150;
    bool log = false;
    GameMaster::eBuildTarget target = GameMaster::eBuildTarget::kStandaloneGame;
    std::string inputFile;
    std::string uiPictureFile;
    // --tool-picture: the UI picture with the gizmo lines the main camera drew last over it.
    bool pictureLines = false;
    // --tool-camera workspace: under the tool target, the tool's workspace camera takes the view once
    // the first level has switched the cameras to the scene's.
    bool workspaceCamera = false;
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
    std::fputs("usage: brimor [--frames N | --seconds S] [--target tool|game|prototype] [--tool-camera workspace] [--log] [--content DIR] [--persistent DIR]"
               " [--content-server URL] [--input FILE] [--ui-picture FILE | --tool-picture FILE] [--network-reachability lan|carrier|none] [--games-service-sign-in succeed|fail] [--online-server URL]"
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
        else if (arg == "--tool-camera")
        {
            if (i + 1 >= argc || std::string_view(argv[i + 1]) != "workspace")
                return false;
            options.workspaceCamera = true;
            ++i;
        }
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
        else if (arg == "--ui-picture" || arg == "--tool-picture")
        {
            if (i + 1 >= argc)
                return false;
            options.pictureLines = arg == "--tool-picture";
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
        BrimorSession::Settings settings;
        settings.target = options.target;
        settings.log = options.log;
        settings.workspaceCamera = options.workspaceCamera;
        settings.script = std::move(script);
        BrimorSession session(std::move(settings));
        while (session.frames() < options.frames && !Application::quitRequested())
            session.Step();
        session.LogToolLines();
        // What the screen shows after the last frame, for people to look at.
        bool pictureFailed = false;
        if (!options.uiPictureFile.empty())
        {
            if (options.log)
                if (CWindowManager* windows = CWindowManager::Singleton())
                    if (const auto* freeRoam = windows->GetWindow<FreeRoamWindow>(FreeRoamWindow::c_windowName))
                        freeRoam->LogScreenAnchors();
            // The 2D UI's own camera, even while input blocking has switched it off; else any UI camera.
            const UICamera* camera = CUIManager::s_uiCamera ? CUIManager::s_uiCamera.get() : UICamera::current();
            const Camera* lineCamera = options.pictureLines ? BrimorMainCamera::main() : nullptr;
            pictureFailed = camera == nullptr || !UIPicture::Write(*camera, options.uiPictureFile, lineCamera);
            std::printf("brimor: ui picture %s %s\n", options.uiPictureFile.c_str(), pictureFailed ? "not written" : "written");
        }
        session.Quit();
        if (pictureFailed)
            return 1;
    }
    std::printf("brimor: clean exit after %lld frames\n", static_cast<long long>(options.frames));
    return 0;
}
