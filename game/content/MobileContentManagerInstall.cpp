#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "foundation/files/FileUtils.h"
#include "foundation/output/Output.h"
#include "foundation/util/CoroutineWait.h"
#include "frontend/DownloadPopup.h"
#include "game/content/MobileContentManager.h"
#include "game/master/GameMaster.h"
#include "save/OmbrelPrefs.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

using CommonTools::Output;
using QuorvEngine::Application;
using QuorvEngine::Coroutine;
using QuorvEngine::FileSystem;
using QuorvEngine::NextFrame;
using QuorvEngine::PrintableText;
using QuorvEngine::Ref;
using QuorvEngine::Routine;
using QuorvEngine::WaitWhile;
using QuorvEngine::WebRequest;

namespace {

constexpr float c_pollSeconds = 0.5f;

// Why the device keeps a content file from being written: a full disk, or a refusal (no permission,
// a read-only, busy or failing disk, a file too large for it, a file, folder or link in the way).
// Trying again changes neither, and neither is the connection's doing: any error the device gave for
// the file is its own, whatever its number.
enum class eDeviceRefusal : uint8_t
{
    kNone,
    kNoSpace,
    kCannotWrite,
};

eDeviceRefusal RefusalOf(int errorNumber)
{
    if (errorNumber == 0)
        return eDeviceRefusal::kNone;
    return errorNumber == ENOSPC || errorNumber == EDQUOT ? eDeviceRefusal::kNoSpace : eDeviceRefusal::kCannotWrite;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

void CloseDownloadWindow()
{
    if (CWindowManager* windows = CWindowManager::WindowManager())
        windows->CloseWindow(DownloadPopup::c_windowName);
}

// Aborts a request its routine leaves unfinished: a routine stopped with its host (or a manifest
// request outlived by the game master) must not keep a connection and a half-written file behind.
class RequestGuard
{
public:
    explicit RequestGuard(std::shared_ptr<WebRequest> request) : m_request(std::move(request)) {}
    ~RequestGuard()
    {
        if (m_request && m_request->isSent() && !m_request->isDone())
            m_request->Abort();
    }
    RequestGuard(const RequestGuard&) = delete;
    RequestGuard& operator=(const RequestGuard&) = delete;

private:
    std::shared_ptr<WebRequest> m_request;
};

}  // namespace

// ---------------------------------------------------------------------------------------- manifest

void MobileContentManager::ReadPackagedManifest()
{
    // When the packaged copy cannot be read either, the manifests stay as they were.
    try
    {
        std::string text;
        FileUtils::ReadTextFile(Application::streamingAssetsPath() + std::string(c_manifestFileName), text);
        ParseManifestCSV(text);
    }
    catch (const std::exception&)
    {
    }
}

Routine MobileContentManager::CR_DownloadManifest()
{
    if (m_downloadURL.empty())
    {
        Output::Msg("MobileContentManager: no content server is set; the packaged manifest is used");
        ReadPackagedManifest();
        co_return;
    }
    std::shared_ptr<WebRequest> request = WebRequest::Get(m_downloadURL + std::string(c_manifestFileName));
    // Without a limit a server that accepts and never answers would hold the start-up download, and
    // every install waiting for it, for good.
    request->timeout = c_manifestTimeoutSeconds;
    RequestGuard guard(request);
    request->SendWebRequest();
    while (!request->isDone())
        co_await NextFrame{};

    // A reply that is no manifest (a sign-in page put in the way, binary bytes) is a failed read too.
    const bool read = request->result() == WebRequest::Result::kSuccess &&
                      ParseManifestCSV(request->text());
    if (!read)
    {
        if (!request->error().empty())
            Output::Msg("MobileContentManager: the manifest could not be downloaded: {0}", PrintableText(request->error()));
        ReadPackagedManifest();
    }
}

// ------------------------------------------------------------------------------------------ install

void MobileContentManager::ShowDownloadWindow(std::function<void()> playCallback)
{
    DownloadPopup::ShowDownloadPopup([this] { CancelInstall(); }, [this] { return CheckInstallPercent(); },
                                     std::move(playCallback));
}

void MobileContentManager::InstallContent(std::string id, std::string_view sceneNeeded, std::function<void()> playCallback)
{
    if (!IsInstalling())
    {
        GameMaster* host = GameMaster::Instance();
        if (host == nullptr)
        {
            Output::ErrorMsg("MobileContentManager.InstallContent: no game master to run the install of {0} on", id);
            return;
        }
        m_sceneNeeded = Lower(sceneNeeded);
        m_host = host;
        m_installCoroutine = host->StartCoroutine(CR_InstallContent(std::move(id), std::move(playCallback)));
        return;
    }
    if (id != m_currentID)
        return;
    m_sceneNeeded = Lower(sceneNeeded);
    ShowDownloadWindow(std::move(playCallback));
    if (CUIManager* ui = CUIManager::Instance())
        ui->EnableLocalizedPopup("", "GLOBAL_CODE_DOWNLOAD_NEXT", "GLOBAL_CODE_OKAY", "", {}, {}, eGameInput::kMenuSelect,
                                 eGameInput::kMenuBack, false, {}, false);
}

void MobileContentManager::EndInstall()
{
    m_currentScene.clear();
    m_sceneNeeded.clear();
    m_installCoroutine = {};
}

void MobileContentManager::FailInstall(std::string_view messageKey)
{
    CloseDownloadWindow();
    EndInstall();
    if (CUIManager* ui = CUIManager::Instance())
        ui->EnableLocalizedPopup("", std::string(messageKey), "GLOBAL_CODE_OKAY", [] {}, eGameInput::kMenuSelect);
}

bool MobileContentManager::ForgetDamagedFile(std::string_view path)
{
    // Loaders build the path their own way ("folder//Bundles/x"); the file is what is compared.
    auto sameFile = [](const std::string& a, const std::string& b) {
        return std::filesystem::path(FileSystem::NormalizePath(a)).lexically_normal() ==
               std::filesystem::path(FileSystem::NormalizePath(b)).lexically_normal();
    };
    const std::string damaged(path);
    bool found = false;
    for (const auto& [id, manifest] : m_manifests)
        for (const ManifestItem& item : manifest.m_items)
            if (!item.m_relativePath.empty() && sameFile(Application::persistentDataPath() + item.m_relativePath, damaged))
            {
                item.SetUninstalled(false);
                found = true;
            }
    if (!found)
        return false;
    OmbrelPrefs::Save();
    Output::ErrorMsg("MobileContentManager: the downloaded file {0} does not load; it counts as not installed until it "
                     "is downloaded again", PrintableText(path));
    if (CUIManager* ui = CUIManager::Instance())
        ui->EnableLocalizedPopup("", "GLOBAL_CODE_CONTENT_DAMAGED_MOBILE", "GLOBAL_CODE_OKAY", [] {}, eGameInput::kMenuSelect);
    return true;
}

Routine MobileContentManager::CR_InstallContent(std::string id, std::function<void()> playCallback)
{
    m_currentID = id;
    m_installPercent = 0.001f;
    Output::Msg("MobileContentManager: installing {0}", PrintableText(id));
    ShowDownloadWindow(playCallback);
    co_await NextFrame{};

    // Always from a freshly read manifest.
    Ref<GameMaster> host = GameMaster::Instance();
    if (host)
    {
        const Coroutine manifestDownload = host->StartCoroutine(CR_DownloadManifest());
        // A named wait: GCC 12 destroys a co_await temporary that holds a capturing lambda twice.
        const WaitWhile manifestRunning{[host, manifestDownload] { return host && host->IsCoroutineRunning(manifestDownload); }};
        co_await manifestRunning;
    }

    // A copy: a manifest read while this runs replaces the dictionary, not the rows being walked.
    std::vector<ManifestItem> items;
    if (const Manifest* manifest = FindManifest(id))
        items = manifest->m_items;

    if (std::none_of(items.begin(), items.end(), [](const ManifestItem& item) { return !item.m_relativePath.empty(); }))
    {
        Output::ErrorMsg("MobileContentManager: the manifest lists no files for {0}; nothing was installed", PrintableText(id));
        // The content server offers nothing to fetch: no connection or device would change that.
        FailInstall("GLOBAL_CODE_INSTALL_UNAVAILABLE_MOBILE");
        co_return;
    }

    const float step = 1.0f / static_cast<float>(items.size());
    const std::string base = m_downloadURL;
    for (const ManifestItem& item : items)
    {
        if (item.m_relativePath.empty())
            continue;
        m_currentScene = item.m_scene;
        if (!m_sceneNeeded.empty())
        {
            // Play may start once the download has moved past the scene the player wants.
            if (Contains(m_sceneNeeded, item.m_scene))
                DownloadPopup::EnablePlayButton(false);
            else
                DownloadPopup::EnablePlayButton(CompareScenes(item.m_scene, m_sceneNeeded) == 1);
        }

        const std::string target = Application::persistentDataPath() + item.m_relativePath;
        const float start = m_installPercent;
        if (IsRowInstalled(item))
        {
            m_installPercent = start + step;
            continue;
        }

        // The body goes to a file beside the target, which replaces the target only once the whole
        // body is in and, for a bundle, opens as one: a failed, stalled, aborted or damaged download
        // leaves the old copy in place.
        const std::string staged = target + ".download";
        const std::string address = base + item.m_relativePath;
        const std::string shownPath = PrintableText(item.m_relativePath);
        bool succeeded = false;
        eDeviceRefusal refusal = eDeviceRefusal::kNone;
        // Nothing is written through a link planted on the way: it would put the file outside the
        // persistent folder. The file layer refuses it at every step, whenever it was made (the folder
        // here, the download file and its move into place in every attempt). A folder that cannot be
        // made says why. Either is the device's doing.
        const std::string folder = FileSystem::GetDirectoryName(target);
        int folderError = 0;
        const bool folderMade = FileSystem::CreateDirectory(folder, folderError);
        if (!folderMade && folderError == ELOOP)
        {
            const std::string link = FileSystem::FindLinkBelow(Application::persistentDataPath(), folder);
            Output::ErrorMsg("MobileContentManager: {0} is a link, not a folder; {1} is not downloaded through it",
                             PrintableText(link.empty() ? folder : link), shownPath);
            refusal = eDeviceRefusal::kCannotWrite;
        }
        else if (!folderMade)
        {
            Output::ErrorMsg("MobileContentManager: the folder for {0} cannot be made: {1}", shownPath,
                             PrintableText(FileSystem::ErrorText(folderError)));
            // No error number with no folder still is the device's refusal.
            refusal = folderError == 0 ? eDeviceRefusal::kCannotWrite : RefusalOf(folderError);
        }
        if (base.empty())
            Output::ErrorMsg("MobileContentManager.InstallContent: no content server is set to download {0} from", shownPath);
        for (int32_t attempt = 1; attempt <= c_maxDownloadAttempts && !succeeded && refusal == eDeviceRefusal::kNone && !base.empty(); ++attempt)
        {
            m_www = WebRequest::Get(address);
            m_www->SetDownloadHandlerFile(staged);
            // Content files run far past the text-reply limit, but not past a ceiling of their own,
            // whether or not their reply declares a length.
            m_www->maxReplyBytes = s_maxContentFileBytes;
            RequestGuard guard(m_www);
            if (m_www->SendWebRequest() == nullptr)
            {
                m_www.reset();
                continue;
            }

            float counter = c_timeoutSeconds;
            float previousProgress = 0.0f;
            uint64_t previousBytes = 0;
            bool timedOut = false;
            while (!m_www->isDone())
            {
                const float progress = std::clamp(m_www->downloadProgress(), 0.0f, 1.0f);
                const uint64_t bytes = m_www->downloadedBytes();
                m_installPercent = start + progress * step;
                counter -= QuorvEngine::Time::deltaTime();
                // Bytes arriving count as progress too: a reply without a length never moves the
                // fraction, and would otherwise be given up while it is still coming in.
                if (progress != previousProgress || bytes != previousBytes)
                    counter = c_timeoutSeconds;
                else if (counter < 0.0f)
                {
                    timedOut = true;
                    break;
                }
                previousProgress = progress;
                previousBytes = bytes;
                co_await *CoroutineWait::Seconds(c_pollSeconds);
            }

            std::string failure;
            // What the device said when the download file could not be made, written, closed or
            // moved into place; 0 when the file was not the trouble.
            int fileError = m_www->fileError();
            if (timedOut)
                failure = "no progress for " + std::to_string(static_cast<int32_t>(c_timeoutSeconds)) + " s";
            else if (m_www->result() != WebRequest::Result::kSuccess)
                failure = m_www->error();
            else if (std::string problem; IsBundlePath(item.m_relativePath) && !QuorvEngine::AssetBundle::CheckFile(staged, problem))
                failure = "not a bundle: " + problem;
            else if (!FileSystem::Rename(staged, target, true, fileError))
                failure = "it could not be moved into place: " + FileSystem::ErrorText(fileError);
            if (!m_www->isDone())
                m_www->Abort();
            m_www.reset();
            FileSystem::DeleteFile(staged);
            succeeded = failure.empty();
            if (succeeded)
            {
                item.SetCurrent();
                Output::Msg("MobileContentManager: installed {0}", shownPath);
            }
            else
            {
                Output::Msg("MobileContentManager: attempt {0} of {1} failed: {2}", attempt, shownPath, PrintableText(failure));
                // The device refusing the file is no connection trouble: another attempt would be refused alike.
                refusal = RefusalOf(fileError);
                if (refusal != eDeviceRefusal::kNone)
                    Output::ErrorMsg("MobileContentManager: {0} cannot be written on this device, so it is not tried again: {1}",
                                     shownPath, PrintableText(failure));
            }
        }

        co_await NextFrame{};
        QuorvEngine::GC::Collect();

        if (!succeeded)
        {
            Output::Msg("MobileContentManager: the install of {0} failed at {1}", PrintableText(id), shownPath);
            FailInstall(refusal == eDeviceRefusal::kNoSpace       ? "GLOBAL_CODE_INSTALL_NOSPACE_MOBILE"
                        : refusal == eDeviceRefusal::kCannotWrite ? "GLOBAL_CODE_INSTALL_CANNOTWRITE_MOBILE"
                                                                  : "GLOBAL_CODE_INSTALL_FAIL_MOBILE");
            co_return;
        }
        m_installPercent = start + step;
    }

    Output::Msg("MobileContentManager: the install of {0} is complete", PrintableText(id));
    EndInstall();
    CloseDownloadWindow();
}

void MobileContentManager::CancelInstall()
{
    if (IsInstalling())
    {
        if (m_www)
        {
            // Aborting removes what the request had written so far.
            m_www->Abort();
            m_www.reset();
        }
        m_host->StopCoroutine(m_installCoroutine);
    }
    EndInstall();
}

// ---------------------------------------------------------------------------------------- uninstall

void MobileContentManager::UninstallContent(std::string id)
{
    m_pendingUninstallId = std::move(id);
    if (CUIManager* ui = CUIManager::Instance())
        ui->EnableLocalizedPopup("", "GLOBAL_CODE_UNINSTALLMSG_MOBILE", "GLOBAL_CODE_CONFIRM", "GLOBAL_CODE_CANCEL",
                                 [this] { ConfirmUninstall(); }, {}, eGameInput::kMenuSelect, eGameInput::kMenuBack, false,
                                 {}, false);
}

bool MobileContentManager::DeleteInstalledFile(const ManifestItem& item)
{
    const std::string root = Application::persistentDataPath();
    const std::string path = root + item.m_relativePath;
    const std::string shownPath = PrintableText(item.m_relativePath);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (!std::filesystem::is_symlink(status) && !FileUtils::FileExists(path))
        return true;
    // Nothing outside the persistent folder is deleted through a link: the file layer refuses a linked
    // folder on the way (the link is named here) and removes a link in the file's place as a link.
    int deleteError = 0;
    if (!FileSystem::DeleteFile(path, deleteError))
    {
        if (deleteError == ELOOP)
        {
            const std::string link = FileSystem::FindLinkBelow(root, FileSystem::GetDirectoryName(path));
            Output::ErrorMsg("MobileContentManager: {0} is a link, not a folder; {1} is not deleted through it, and is kept",
                             PrintableText(link.empty() ? path : link), shownPath);
        }
        else
            Output::ErrorMsg("MobileContentManager: {0} could not be deleted, and is kept: {1}", shownPath,
                             PrintableText(FileSystem::ErrorText(deleteError)));
        return false;
    }
    item.SetUninstalled(false);
    return true;
}

void MobileContentManager::ConfirmUninstall()
{
    bool whole = true;
    const Manifest* manifest = FindManifest(m_pendingUninstallId);
    if (manifest != nullptr && !manifest->m_items.empty())
    {
        const std::vector<ManifestItem> items = manifest->m_items;
        for (const ManifestItem& item : items)
        {
            if (item.m_relativePath.empty())
                continue;
            // A record of another path under this row's key is that path's install, which no later
            // row can reach: it goes with this content, or its file would stay for good.
            if (std::string other = item.RecordedOtherPath(); !other.empty() && RelativePathProblem(other).empty())
            {
                ManifestItem recorded = item;
                recorded.m_relativePath = std::move(other);
                if (recorded.HasInstallRecord())
                    whole = DeleteInstalledFile(recorded) && whole;
            }
            // Only what an install wrote goes: a file of that name that no install recorded stays.
            if (item.HasInstallRecord())
                whole = DeleteInstalledFile(item) && whole;
        }
        OmbrelPrefs::Save();
    }
    if (GameMaster* master = GameMaster::Instance())
        master->ReturnToSpecificMenu(GameMaster::eReturnToMenuOptions::kEpisodeSelect, true);
    // Told once the menu stands, which closes every window on its way back.
    if (!whole)
    {
        Output::ErrorMsg("MobileContentManager: {0} could not be removed whole; the files kept are named above",
                         PrintableText(m_pendingUninstallId));
        if (CUIManager* ui = CUIManager::Instance())
            ui->EnableLocalizedPopup("", "GLOBAL_CODE_UNINSTALL_FAIL_MOBILE", "GLOBAL_CODE_OKAY", [] {}, eGameInput::kMenuSelect);
    }
}
