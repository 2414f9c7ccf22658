/*
 * Keeps the application's process-wide settings: folders, platform, language, opened URLs and the
 * quit request. The persistent folder and the system language are worked out on first use unless
 * set beforehand, and then kept until Reset. Each change of the persistent folder is also passed
 * to HeldFolder, so the path reported here and the one the file layer holds stay together.
 */
#include "engine/platform/Application.h"

#include <cstdlib>
#include <optional>

#include "engine/platform/FileSystem.h"
#include "engine/platform/HeldFolder.h"

namespace QuorvEngine {

namespace {

// Empty optional means not chosen yet, which differs from a path that was set.
std::optional<std::string> s_persistentDataPath;
std::string s_streamingAssetsPath;
std::string s_resourcesPath;
RuntimePlatform s_platform = RuntimePlatform::LinuxPlayer;
std::optional<SystemLanguage> s_systemLanguage;
std::vector<std::string> s_openedURLs;
bool s_quitRequested = false;

std::string DefaultPersistentDataPath() {
    // Only an absolute XDG_DATA_HOME counts; a relative one such as "data" is passed over for
    // HOME.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return FileSystem::Combine(dataHome, "brimor");
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return FileSystem::Combine(home, ".local/share/brimor");
    // No home at all (a bare service account): stay inside the working folder rather than the root.
    return "brimor-data";
}

// Folders are kept without a trailing separator, so callers can append "/Saves" and the like.
std::string CleanFolder(std::string_view path) {
    // The loop stops at one character, so the root "/" survives.
    std::string clean = FileSystem::NormalizePath(path);
    while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
    return clean;
}

}  // namespace

const std::string& Application::persistentDataPath() {
    // The first call has a side effect: it hands the default folder to the file layer. The
    // returned reference is to the stored string, so don't keep it across Reset.
    if (!s_persistentDataPath) {
        s_persistentDataPath = CleanFolder(DefaultPersistentDataPath());
        HeldFolder::SetPersistentFolder(*s_persistentDataPath);
    }
    return *s_persistentDataPath;
}

// The file layer holds the folder from now on: every write below it is walked from there.
void Application::SetPersistentDataPath(std::string_view path) {
    s_persistentDataPath = CleanFolder(path);
    HeldFolder::SetPersistentFolder(*s_persistentDataPath);
}

const std::string& Application::streamingAssetsPath() { return s_streamingAssetsPath; }
void Application::SetStreamingAssetsPath(std::string_view path) { s_streamingAssetsPath = CleanFolder(path); }
const std::string& Application::resourcesPath() { return s_resourcesPath; }
void Application::SetResourcesPath(std::string_view path) { s_resourcesPath = CleanFolder(path); }
void Application::SetContentPath(std::string_view path)
{
    // Cleaned before joining, so "game/" and "game" both give "game/StreamingAssets" and
    // "game/Resources".
    std::string root = CleanFolder(path);
    SetStreamingAssetsPath(root + "/StreamingAssets");
    SetResourcesPath(root + "/Resources");
}

RuntimePlatform Application::platform() { return s_platform; }
void Application::SetPlatform(RuntimePlatform platform) { s_platform = platform; }

// Follows the platform set at run time, not the one compiled for; with the default LinuxPlayer
// both this and isMobilePlatform are false.
bool Application::isEditor() {
    return s_platform == RuntimePlatform::LinuxEditor || s_platform == RuntimePlatform::WindowsEditor ||
           s_platform == RuntimePlatform::OSXEditor;
}

bool Application::isMobilePlatform() {
    return s_platform == RuntimePlatform::Android || s_platform == RuntimePlatform::IPhonePlayer;
}

SystemLanguage Application::systemLanguage() {
    // Detection runs once and its answer is kept; SetSystemLanguage beforehand skips it.
    if (!s_systemLanguage) s_systemLanguage = DetectSystemLanguage();
    return *s_systemLanguage;
}

void Application::SetSystemLanguage(SystemLanguage language) { s_systemLanguage = language; }

// Only records the address in call order; nothing is launched.
void Application::OpenURL(std::string_view url) { s_openedURLs.emplace_back(url); }
const std::vector<std::string>& Application::openedURLs() { return s_openedURLs; }

// Raises a flag and returns, so code after the call still runs; the flag stays up until Reset.
void Application::Quit() { s_quitRequested = true; }
bool Application::quitRequested() { return s_quitRequested; }

void Application::Reset() {
    s_persistentDataPath.reset();
    // The file layer holds an empty folder from here until persistentDataPath or its setter is
    // next called.
    HeldFolder::SetPersistentFolder("");
    s_streamingAssetsPath.clear();
    s_resourcesPath.clear();
    s_platform = RuntimePlatform::LinuxPlayer;
    s_systemLanguage.reset();
    s_openedURLs.clear();
    s_quitRequested = false;
    runInBackground = false;
    targetFrameRate = -1;
    version = "1.0";
    SetInternetReachability(std::nullopt);
}

}  // namespace QuorvEngine
