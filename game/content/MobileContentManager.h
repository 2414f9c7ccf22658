#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/content/Manifest.h"
#include "game/content/eMobileContentInstallState.h"

namespace QuorvEngine {
class WebRequest;
}
class GameMaster;

// Downloads the episodes' content files from the content server into the persistent data folder and
// keeps them current. It reads the content manifest (a comma-separated list of every downloadable
// file with its content id, scene, path and version), answers whether a content id's files, or those
// needed up to a scene, are present and current, downloads the missing ones one after another behind
// the download window, cancels a running download and deletes a content id's files on request.
//
// The single instance is made on first use and lives for the whole run. It has no scene presence:
// its routines run on the game master. Main thread only.
class MobileContentManager
{
public:
    static constexpr int32_t c_maxDownloadAttempts = 3;
    // Seconds of frame time a file download may go without progress before the attempt is given up.
    static constexpr float c_timeoutSeconds = 10.0f;
    // Seconds the manifest request may take before the packaged copy is used instead.
    static constexpr int32_t c_manifestTimeoutSeconds = 15;
    // No server is set unless the build or the command line names one: the packaged manifest stands in
    // and nothing is downloaded. A server's base address ends with the path "/brimor/v1.1.1/Android".
    static constexpr std::string_view c_defaultDownloadURL = "";
    static constexpr std::string_view c_manifestFileName = "/Manifest.csv";
    // The folders of the persistent data folder that content rows may name: those the packaged data
    // uses. Saves, preferences and the protected store live beside them and are never a download's target.
    static constexpr std::string_view c_contentFolders[] = {"Bundles", "Localization", "Audio", "Video"};
    // The longest ending a download adds to a file's name while it comes in (".download.part"), with
    // room to spare: a row's names must leave room for it.
    static constexpr size_t c_scratchEndingBytes = 16;
    // The most one content file may bring, whether its reply declares a length or not; tests lower it.
    // A downloaded bundle is read whole when it loads, within the engine's bound of the same size
    // (AssetBundle::s_maxFileBytes): a larger one on the disk counts as damaged.
    static inline uint64_t s_maxContentFileBytes = 512ull * 1024 * 1024;
    // The start-up option that points the game at another content server.
    static constexpr std::string_view c_contentServerOption = "--content-server";

    static MobileContentManager& Instance();

    // Reads the content server option, starts the manifest download on the game master and returns.
    void Init();

    // The content server's base address, without a trailing separator.
    const std::string& DownloadURL() const { return m_downloadURL; }
    // False, and the address stays, when the text is empty.
    bool SetDownloadURL(std::string_view url);

    eMobileContentInstallState IsContentInstalled(std::string_view id) const;
    // Whether the files needed to play this scene of the content (callers pass it lower-cased) are
    // present and current.
    bool IsSceneInstalled(std::string_view id, std::string_view scene) const;

    // Starts downloading the content's files, or shows the running download again when it is for
    // the same id; one for another id is ignored. playCallback may be empty.
    void InstallContent(std::string id, std::string_view sceneNeeded, std::function<void()> playCallback);
    // Stops the running download; files finished so far stay installed.
    void CancelInstall();
    // The running install's progress, a fraction from 0 to 1.
    float CheckInstallPercent() const { return m_installPercent; }
    // Asks the player to confirm, then deletes the content's files.
    void UninstallContent(std::string id);
    void ConfirmUninstall();

    // Replaces every manifest by those of this text. Rows whose path would leave the content folders
    // are refused with a message. Text that yields no usable row (blank, a web page, binary bytes)
    // leaves the manifests as they are and answers false.
    bool ParseManifestCSV(std::string_view csvText);

    // The one fixed collation of scene names, shared by the manifest sort, the scene test and the
    // download window's play button: -1, 0 or 1.
    static int32_t CompareScenes(std::string_view a, std::string_view b);
    // Why a manifest path cannot be used below the persistent data folder, or empty text when it can.
    static std::string_view RelativePathProblem(std::string_view relativePath);
    // Rows below Bundles/ that the asset loader opens as bundles.
    static bool IsBundlePath(std::string_view relativePath);

    // A downloaded file that would not load: its record goes, so that the content reads as not installed
    // and the next install fetches it again, and the player is told. False when no row names the file.
    bool ForgetDamagedFile(std::string_view path);

    // State, for the menus and for checks.
    const Manifest* FindManifest(std::string_view id) const;
    bool IsInstalling() const;
    const std::string& currentID() const { return m_currentID; }
    const std::string& currentScene() const { return m_currentScene; }
    const std::string& sceneNeeded() const { return m_sceneNeeded; }
    const QuorvEngine::WebRequest* currentRequest() const { return m_www.get(); }

    // Back to the start state: no manifests, no install, the default address.
    void ResetForTests();

private:
    MobileContentManager();

    QuorvEngine::Routine CR_DownloadManifest();
    QuorvEngine::Routine CR_InstallContent(std::string id, std::function<void()> playCallback);
    void ApplyCommandLine();
    bool IsRowInstalled(const ManifestItem& item) const;
    void ShowDownloadWindow(std::function<void()> playCallback);
    void ReadPackagedManifest();
    void FailInstall(std::string_view messageKey);
    // Deletes a row's installed file and clears its record; false, with the reason logged, when the
    // file is kept.
    bool DeleteInstalledFile(const ManifestItem& item);
    void EndInstall();

    std::string m_downloadURL;
    std::unordered_map<std::string, Manifest> m_manifests;
    QuorvEngine::Ref<GameMaster> m_host;
    QuorvEngine::Coroutine m_installCoroutine;
    std::shared_ptr<QuorvEngine::WebRequest> m_www;
    std::string m_currentID;
    std::string m_currentScene;
    std::string m_sceneNeeded;
    std::string m_pendingUninstallId;
    float m_installPercent = 0.0f;
};
