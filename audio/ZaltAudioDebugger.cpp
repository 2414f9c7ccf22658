/*
 * Logs that audio debugging is off and removes the component as soon as it wakes; apart from that
 * it fills the explorer's entries from a path.
 */
#include "audio/ZaltAudioDebugger.h"

#include "engine/core/Engine.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(ZaltAudioDebugger, "ZaltAudioDebugger", QuorvEngine::Component) {}

void ZaltAudioDebugger::Awake()
{
    QuorvEngine::Debug::LogError(
        "ZaltAudioDebugger: audio debugging is not enabled. Set the build symbol AUDIO_DEBUG in the player settings to use it.");
    QuorvEngine::Engine::DestroyImmediate(this);
}

void ZaltAudioDebugger::dirInfo::SetfileName(const std::string& path)
{
    using QuorvEngine::FileSystem;
    const bool isFile = FileSystem::FileExists(path);
    if (!isFile && !FileSystem::DirectoryExists(path))
        return;
    m_fullDirectory = path;
    std::string_view trimmed = path;
    // A directory's closing separators would leave it without a name: "music/bgm/" is cut to
    // "music/bgm" and named "bgm". A lone "/" stays.
    while (!isFile && trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\'))
        trimmed.remove_suffix(1);
    m_fileName = FileSystem::GetFileName(trimmed);
}
