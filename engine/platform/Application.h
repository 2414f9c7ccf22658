#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/NetworkReachability.h"
#include "engine/platform/SystemLanguage.h"

namespace QuorvEngine {

enum class RuntimePlatform {
    LinuxPlayer,
    LinuxEditor,
    WindowsPlayer,
    WindowsEditor,
    OSXPlayer,
    OSXEditor,
    Android,
    IPhonePlayer,
};

// Facts about the running application and the few requests it can make of its host. Everything is
// plain state: nothing here launches, exits or touches the screen; the host loop reads the requests.
class Application {
public:
    // The writable per-user folder. Default: $XDG_DATA_HOME (or ~/.local/share) plus "/brimor".
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string_view path);

    // The packaged read-only data folder (the built content).
    static const std::string& streamingAssetsPath();
    static void SetStreamingAssetsPath(std::string_view path);

    // The built-in resources folder: text assets, templates and fonts looked up by path.
    static const std::string& resourcesPath();
    static void SetResourcesPath(std::string_view path);

    // The built content folder holds both: DIR/StreamingAssets and DIR/Resources.
    static void SetContentPath(std::string_view path);

    static RuntimePlatform platform();
    // Also decides isEditor and isMobilePlatform.
    static void SetPlatform(RuntimePlatform platform);
    static bool isEditor();
    static bool isMobilePlatform();

    // Read from the machine's locale on first use unless set.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);

    // Records the address; the host (or a test) decides what to do with it.
    static void OpenURL(std::string_view url);
    static const std::vector<std::string>& openedURLs();

    // Records that the application asked to stop; the host loop ends when it sees it.
    static void Quit();
    static bool quitRequested();

    static inline bool runInBackground = false;
    // Frames a second the game asks for; -1 is the platform's default. Headless frames come from Step.
    static inline int32_t targetFrameRate = -1;
    static inline std::string version = "1.0";

    // Read from the machine's network interfaces on every call unless fixed (none puts the reading back).
    static NetworkReachability internetReachability();
    static void SetInternetReachability(std::optional<NetworkReachability> reachability);

    static void Reset();
};

}  // namespace QuorvEngine
