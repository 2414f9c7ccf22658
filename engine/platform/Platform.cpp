/*
 * Turns the engine's own command-line options into calls on the static services, and puts those
 * services back between tests. The argc/argv form stores the arguments in Environment and hands
 * the stored list to the vector form, which walks it once from left to right. An accepted option
 * takes its value along with it, and arguments that match no option are passed over. Refused key
 * files come back as text, while the other bad values are only logged.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/AndroidJavaObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/CurrentCulture.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Debug.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/LogMessages.h"
#include "engine/platform/Environment.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/ProtectedPrefs.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

namespace QuorvEngine {

std::string Platform::ApplyCommandLine(int argc, const char* const* argv) {
    Environment::SetCommandLineArgs(argc, argv);
    return ApplyCommandLine(Environment::GetCommandLineArgs());
}

std::string Platform::ApplyCommandLine(const std::vector<std::string>& args) {
    std::string refusals;
    // The argc/argv form passes Environment's own list; the address check keeps that list from
    // being handed back to the object that holds it.
    if (&args != &Environment::GetCommandLineArgs()) Environment::SetCommandLineArgs(args);
    const std::vector<std::string>& list = Environment::GetCommandLineArgs();
    // Index 0 is the program's name by convention.
    for (size_t i = 1; i < list.size(); ++i) {
        const std::string& option = list[i];
        if (option == "--network-reachability") {
            std::optional<NetworkReachability> reachability =
                i + 1 < list.size() ? NetworkReachabilityFromName(list[i + 1]) : std::nullopt;
            // A refused value is not consumed but looked at next as an option: in
            // "--network-reachability --persistent /data" the first option is logged and the
            // folder is still applied.
            if (!reachability) {
                Debug::LogError("Platform.ApplyCommandLine: --network-reachability needs lan, carrier or none");
                continue;
            }
            ++i;
            Application::SetInternetReachability(reachability);
            continue;
        }
        if (option == "--games-service-sign-in") {
            const std::string answer = i + 1 < list.size() ? list[i + 1] : std::string();
            if (answer != "succeed" && answer != "fail") {
                Debug::LogError("Platform.ApplyCommandLine: --games-service-sign-in needs succeed or fail");
                continue;
            }
            ++i;
            GamesService::SetSignInAnswer(answer == "succeed");
            continue;
        }
        if (option == "--protected-key-file") {
            // A missing or empty value is only logged. A file that UseKeyFile refuses is consumed
            // and adds a line to the result, and the walk goes on, so several refusals come back
            // together.
            if (i + 1 >= list.size() || list[i + 1].empty()) {
                Debug::LogError("Platform.ApplyCommandLine: --protected-key-file needs a file");
                continue;
            }
            // A key the user named and that cannot be used would have the run go on with its
            // credentials in memory only: given back, for the game to refuse the run with.
            if (std::string refused; !ProtectedPrefs::UseKeyFile(list[++i], refused))
                refusals += "--protected-key-file: " + refused + "\n";
            continue;
        }
        if (option != "--persistent" && option != "--content") continue;
        if (i + 1 >= list.size() || list[i + 1].empty()) {
            Debug::LogError("Platform.ApplyCommandLine: " + option + " needs a folder");
            continue;
        }
        const std::string& folder = list[++i];
        if (option == "--persistent") {
            Application::SetPersistentDataPath(folder);
        } else {
            Application::SetContentPath(folder);
        }
    }
    return refusals;
}

void Platform::ResetForTests() {
    FileSystem::ClearFaults();
    Debug::Reset();
    DebugConsole::Reset();
    LogMessages::Reset();
    Profiler::SetTotalAllocatedMemoryForTesting(-1);
    Application::Reset();
    Cursor::Reset();
    Screen::Reset();
    Environment::Reset();
    SystemInfo::Reset();
    QualitySettings::Reset();
    // Drops unsaved preferences without writing them; the next access reads the file again.
    PlayerPrefs::Reset();
    ProtectedPrefs::Reset();
    CurrentCulture::Reset();
    HeadlessAndroid::Reset();
    GamesService::Reset();
    LocalNotifications::Reset();
}

}  // namespace QuorvEngine
