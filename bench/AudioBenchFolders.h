#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"

namespace BrimorBench {

// A fresh temporary folder with a packaged and a persistent side, the persistent one holding the
// cue sheet "Bench/SFX" (its waves file unread), set as the game's data folders. Empty when no
// temporary folder could be made; the caller removes the folder when done.
inline std::string MakeAudioBenchFolders(const char* cueSheet)
{
    std::string folder = (std::filesystem::temp_directory_path() / "brimor-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
        return {};
    QuorvEngine::FileSystem::CreateDirectory(folder + "/Packaged/Audio/PC");
    QuorvEngine::FileSystem::CreateDirectory(folder + "/Persistent/Audio/Bench");
    QuorvEngine::FileSystem::WriteAllText(folder + "/Persistent/Audio/Bench/SFX.acb", cueSheet);
    QuorvEngine::FileSystem::WriteAllText(folder + "/Persistent/Audio/Bench/SFX.awb", "waves");
    QuorvEngine::Application::SetStreamingAssetsPath(folder + "/Packaged");
    QuorvEngine::Application::SetPersistentDataPath(folder + "/Persistent");
    return folder;
}

}  // namespace BrimorBench
