// The headless game: boots the engine, loads the entry scene with its game master and steps frames at
// 30 per second of simulated time.

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <algorithm>
#include <filesystem>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "audio/ZaltAudioManager.h"
#include "audio/ZaltMoviePlayerManager.h"
#include "camera/CameraAspectRatioClipping.h"
#include "camera/CameraUpscaler.h"
#include "engine/assets/Resources.h"
#include "engine/core/InvariantText.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequestPoller.h"
#include "app/brimor/BrimorOptions.h"
#include "app/brimor/BrimorSession.h"
#include "app/StandardOutput.h"
#include "camera/BrimorMainCamera.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Application.h"
#include "engine/platform/Environment.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPicture.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/files/FileUtils.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/output/ConsoleOutput.h"
#include "foundation/output/Output.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "online/HalvardGameConfig.h"
#include "screens/FreeRoamWindow.h"
#include "storydata/EpisodeObject.h"
#include "storydata/LevelObject.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

namespace {

// The content folder must hold what the content tool builds; without it the game would run its whole
// length on nothing and end as if all were well.
bool CheckContent(const std::vector<std::string>& args)
{
    bool given = false;
    for (size_t i = 1; i + 1 < args.size(); ++i)
        given = given || args[i] == "--content";
    const std::string folder = Application::resourcesPath().empty() ? std::string() : FileSystem::GetDirectoryName(Application::resourcesPath());
    const std::string shown = PrintableText(folder);
    std::string refused;
    if (!given || folder.empty())
        refused = "no content folder given (--content DIR, the folder brimor-content build writes)";
    else if (!FileSystem::DirectoryExists(folder))
        refused = "the content folder " + shown + " does not exist";
    else if (!FileSystem::FileExists(Application::resourcesPath() + "/Manifests/StreamingAssetsManifest.txt"))
        refused = "the content folder " + shown + " holds no built content (no Resources/Manifests/StreamingAssetsManifest.txt; "
                  "brimor-content build SOURCE " + shown + " makes it)";
    if (refused.empty())
        return true;
    std::fprintf(stderr, "brimor: %s\n", refused.c_str());
    return false;
}

// A level named with -playLevel must be a level of the catalogue: the game looks for it only once the
// menu level is in, and a key no episode has would leave the run to go on to its end as if all were
// well. Which episode is current comes from the save, read later; a key of another episode than that
// one is refused by the game itself, which then ends the run (GameMaster::commandLinePlayFailure).
bool CheckPlayLevel(const std::vector<std::string>& args)
{
    std::string key;
    for (size_t i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "-playLevel")
            key = args[i + 1];
    if (key.empty())
        return true;
    const std::string catalogue = Application::streamingAssetsPath() + "/Data/DataScripts/GameData.et.bytes";
    std::unique_ptr<DataEditor::ProjectObject> project;
    if (std::optional<std::string> text = GameDataManager::LoadDataFile(catalogue))
        project = DataEditor::JsonSerializer::DeserializeJsonObject<DataEditor::ProjectObject>(*text);
    bool found = false;
    std::string known;
    if (project != nullptr)
    {
        std::vector<BrimorData::EpisodeObject*> episodes;
        project->GetChildrenOfTypeRecursively(episodes);
        for (const BrimorData::EpisodeObject* episode : episodes)
        {
            std::vector<BrimorData::LevelObject*> levels;
            episode->GetChildrenOfTypeRecursively(levels);
            for (const BrimorData::LevelObject* level : levels)
            {
                found = found || EqualsIgnoreCase(level->nodeName, key);
                known += (known.empty() ? "" : ", ") + level->nodeName;
            }
        }
    }
    const bool read = project != nullptr;
    // The game reads the catalogue again on its first frame, into an empty registry.
    DataEditor::EditableDataObjectManager::Clear();
    project.reset();
    if (found)
        return true;
    // The key is echoed as typed, with nothing in it that could move the terminal's cursor.
    const std::string shown = PrintableText(key);
    if (!read)
        std::fprintf(stderr, "brimor: -playLevel %s: the catalogue %s cannot be read\n", shown.c_str(), PrintableText(catalogue).c_str());
    else
        std::fprintf(stderr, "brimor: -playLevel %s: no episode of the content has a level %s (its levels: %s)\n", shown.c_str(),
                     shown.c_str(), known.empty() ? "none" : known.c_str());
    return false;
}

// A picture asked for is known to be writable before the first frame, not found unwritable after the
// whole run.
bool CheckPictureFile(const std::string& file)
{
    namespace fs = std::filesystem;
    std::error_code failed;
    const fs::path path(file);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string refused;
    if (fs::is_directory(path, failed))
        refused = "it is a folder";
    else if (failed && failed != std::errc::no_such_file_or_directory)
        // A name the file system cannot take (too long) would be found out only when the picture is
        // written, after the whole run.
        refused = failed == std::errc::filename_too_long ? "its name is too long for the file system"
                                                          : "it cannot be looked at (" + failed.message() + ")";
    else if (!fs::is_directory(folder, failed))
        refused = "the folder " + PrintableText(folder.string()) + " does not exist";
    else if (::access(folder.c_str(), W_OK) != 0 || (fs::exists(path, failed) && ::access(path.c_str(), W_OK) != 0))
        refused = std::string("it cannot be written (") + std::strerror(errno) + ")";
    if (refused.empty())
        return true;
    std::fprintf(stderr, "brimor: the picture %s cannot be written: %s\n", PrintableText(file).c_str(), refused.c_str());
    return false;
}

// The most an input script may hold: far more than any scripted run needs, and read whole.
constexpr size_t c_maxInputScriptBytes = 16 * 1024 * 1024;

// The scripted input of the run: read whole before the first frame, so that a bad line stops the game
// before anything has happened. Only a regular file within the bound, as every file an option names:
// a device or a pipe would never end, and a file of gigabytes would end the game for want of memory.
bool ReadInputScript(const std::string& path, InputScript& script)
{
    std::vector<uint8_t> bytes;
    std::string error;
    if (FileSystem::ReadRegularFile(path, bytes, error, c_maxInputScriptBytes, "an input script") &&
        InputScript::Parse(FileSystem::TextOf(bytes), script, error))
        return true;
    std::fprintf(stderr, "brimor: input %s: %s\n", PrintableText(path).c_str(), error.c_str());
    return false;
}

// Refusals of the game's parts, one a line, each told as the game's own.
void PrintRefusals(const std::string& refusals)
{
    for (size_t start = 0; start < refusals.size();)
    {
        const size_t end = std::min(refusals.find('\n', start), refusals.size());
        if (end > start)
            std::fprintf(stderr, "brimor: %s\n", refusals.substr(start, end - start).c_str());
        start = end + 1;
    }
}

}  // namespace

static int Play(int argc, char** argv)
{
    BrimorOptions options;
    std::string refused;
    switch (BrimorOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options, refused))
    {
    case BrimorOptions::Parsed::kHelp:
        std::printf("%s\n", BrimorOptions::Usage().c_str());
        return 0;
    case BrimorOptions::Parsed::kRefused:
        std::fprintf(stderr, "brimor: %s\n%s\n", refused.c_str(), BrimorOptions::Usage().c_str());
        return 2;
    case BrimorOptions::Parsed::kRun:
        break;
    }
    if (!options.uiPictureFile.empty() && !CheckPictureFile(options.uiPictureFile))
        return 2;
    InputScript script;
    if (!options.inputFile.empty() && !ReadInputScript(options.inputFile, script))
        return 2;
    // The files the options name are taken or refused here, before the first frame, each with its
    // reason: a run that went on without its key or its codes would not be the run asked for.
    std::string refusals = Platform::ApplyCommandLine(argc, argv);
    refusals += HalvardGameConfig::ApplyCommandLine(Environment::GetCommandLineArgs());
    if (!refusals.empty())
    {
        PrintRefusals(refusals);
        return 2;
    }
    if (!CheckContent(Environment::GetCommandLineArgs()))
        return 2;
    FileUtils::Initialize();
    if (!CheckPlayLevel(Environment::GetCommandLineArgs()))
        return 2;
    if (options.log)
        CommonTools::Output::SetInstance(std::make_unique<CommonTools::ConsoleOutput>(stdout, stdout, stderr));

    std::printf("brimor: start (content %s, persistent %s, %lld frames)\n", PrintableText(Application::streamingAssetsPath()).c_str(),
                PrintableText(Application::persistentDataPath()).c_str(), static_cast<long long>(options.frames));
    int64_t frames = 0;
    {
        BrimorSession::Settings settings;
        settings.target = options.target;
        settings.log = options.log;
        settings.workspaceCamera = options.workspaceCamera;
        settings.uiCheck = options.uiCheck;
        settings.script = std::move(script);
        BrimorSession session(std::move(settings));
        if (!session.startFailure().empty())
        {
            std::fprintf(stderr, "brimor: %s; the game would show nothing\n", session.startFailure().c_str());
            return 1;
        }
        while (session.frames() < options.frames && !Application::quitRequested())
            session.Step();
        // A quit the game asked for (the menus' quit confirmations, a level that cannot be played)
        // ends the run at that frame rather than after all the frames asked for.
        frames = session.frames();
        if (Application::quitRequested())
            std::printf("brimor: the game quit at frame %lld of %lld\n", static_cast<long long>(session.frames()),
                        static_cast<long long>(options.frames));
        session.LogToolLines();
        // A level asked for on the command line that the game could not play fails the run.
        std::string playFailure;
        if (const GameMaster* master = GameMaster::Instance())
            playFailure = master->commandLinePlayFailure();
        if (!playFailure.empty())
            std::fprintf(stderr, "brimor: -playLevel: %s\n", playFailure.c_str());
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
            // Laid over what the main camera clears to, as a player sees the UI, so that light text
            // reads in any viewer.
            pictureFailed = camera == nullptr || !UIPicture::Write(*camera, options.uiPictureFile, lineCamera, BrimorMainCamera::main());
            std::printf("brimor: ui picture %s %s\n", PrintableText(options.uiPictureFile).c_str(),
                        !pictureFailed        ? "written"
                        : camera == nullptr ? "not written: there is no UI camera to draw"
                                            : "not written: it could not be drawn or saved (with --log, the error before says why)");
        }
        session.Quit();
        if (pictureFailed || !playFailure.empty())
            return 1;
    }
    std::printf("brimor: clean exit after %lld frames\n", static_cast<long long>(frames));
    return 0;
}

int main(int argc, char** argv)
{
    return BrimorApp::FinishStandardOutput("brimor", Play(argc, argv));
}
