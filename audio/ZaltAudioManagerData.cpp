// The audio service's data: the audio folders, the copy of the packaged audio tree to persistent
// storage, the middleware's configuration, cue sheets grouped by sheet category, the name-tag tables
// and the cue lookup with its cache.

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <map>

#include "audio/ZaltAudioManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/ZaltAtom.h"
#include "engine/audio/ZaltAtomCueSheet.h"
#include "engine/audio/ZaltAtomEx.h"
#include "engine/audio/ZaltAtomExGameVariables.h"
#include "engine/audio/ZaltInitializer.h"
#include "engine/core/Engine.h"
#include "engine/core/InvariantText.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "foundation/files/Encrypto.h"
#include "foundation/files/FileUtils.h"
#include "foundation/files/PathGuard.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "save/OmbrelPrefs.h"

using QuorvEngine::ZaltAtom;
using QuorvEngine::ZaltAtomCueInfo;
using QuorvEngine::ZaltAtomCueSheet;

namespace {

std::string Slashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Sheet name, then cue name; searched with the caller's texts, so a cached look-up copies nothing.
using CueInfoCache = std::map<std::string, std::map<std::string, ZaltAtomCueInfo, std::less<>>, std::less<>>;

CueInfoCache& s_cueInfoDict()
{
    static CueInfoCache s_cache;
    return s_cache;
}

const ZaltAtomCueInfo c_noCueInfo;

const ZaltAtomCueInfo* CachedCueInfo(std::string_view sheet, std::string_view cue)
{
    const CueInfoCache& cache = s_cueInfoDict();
    auto bySheet = cache.find(sheet);
    if (bySheet == cache.end())
        return nullptr;
    auto byCue = bySheet->second.find(cue);
    return byCue != bySheet->second.end() ? &byCue->second : nullptr;
}

// The parts of a path between "/" and "\" separators.
std::vector<std::string_view> SplitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/' || path[i] == '\\')
        {
            parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

// The packaged folder of an application archive is a plain folder here, as the file reader has it:
// read in place, a path into it goes without the archive's scheme.
std::string PlainPackagedPath(const std::string& path)
{
    constexpr std::string_view c_archive = "jar:file://";
    return QuorvEngine::StartsWithIgnoreCase(path, c_archive) ? path.substr(c_archive.size()) : path;
}

// A file address the web request serves from the local file system; characters that would end or
// change the address are percent-encoded.
std::string FileAddress(const std::string& path)
{
    // The packaged folder of an application archive is a plain folder here, as the file reader has it.
    if (QuorvEngine::StartsWithIgnoreCase(path, "jar:file://"))
        return path.substr(4);
    if (path.find("://") != std::string::npos)
        return path;
    // An address names the file from the root.
    std::error_code failed;
    std::string absolute = Slashes(std::filesystem::absolute(path, failed).string());
    std::string address = "file://";
    for (char c : failed ? path : absolute)
    {
        auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~' || c == ':')
            address += c;
        else
            address += fmt::format("%{:02X}", byte);
    }
    return address;
}

// The cue, or its "_M" variant, in one sheet.
const ZaltAtomCueInfo* FindInSheet(const ZaltAtomCueSheet& sheet, std::string_view cue, bool withVariant)
{
    if (const ZaltAtomCueInfo* found = sheet.FindCue(cue))
        return found;
    if (!withVariant || sheet.data() == nullptr)
        return nullptr;
    for (const ZaltAtomCueInfo& info : sheet.data()->cues)
        if (info.name.size() == cue.size() + 2 && info.name.starts_with(cue) && info.name.ends_with("_M"))
            return &info;
    return nullptr;
}

}  // namespace

// --- set-up ---

void ZaltAudioManager::SetUpService()
{
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->RegisterOnModeChanged(this, &ZaltAudioManager::muteAmbientVO);
    GetAllAudioFiles();
    ProcessAllEBFiles(GetActiveAudioDirectory());
    CreateSheetCategories();
    StartMiddleware();
    GameMaster* master = GameMaster::Instance();
    QuorvEngine::Component* host = master != nullptr ? static_cast<QuorvEngine::Component*>(master) : this;
    host->StartCoroutine(CR_CopyAndLoadACF());
    AttachListener();
}

std::string ZaltAudioManager::GetActiveAudioDirectory()
{
    return QuorvEngine::Application::streamingAssetsPath() + "/Audio/" + "PC";
}

void ZaltAudioManager::GetAllAudioFiles()
{
    std::string directory = GetActiveAudioDirectory();
    if (!FileUtils::DirectoryExists(directory))
    {
        CommonTools::Output::ErrorMsg("Failed to find audio directory for platform: " + directory);
        return;
    }
    std::vector<std::string> folders;
    for (const std::string& folder : FileUtils::DirectoryGetDirectories(directory, "*", SearchOption::AllDirectories))
        if (!FileUtils::DirectoryGetFiles(folder, "*.acb", SearchOption::TopDirectoryOnly).empty() ||
            !FileUtils::DirectoryGetDirectories(folder, "*", SearchOption::TopDirectoryOnly).empty())
            folders.push_back(folder);
    m_filePaths = std::move(folders);
}

void ZaltAudioManager::ProcessAllEBFiles(const std::string& folder)
{
    if (!FileUtils::DirectoryExists(folder))
        return;
    for (const std::string& file : FileUtils::DirectoryGetFiles(folder, "*.eb", SearchOption::AllDirectories))
        ProcessEbFile(file);
}

void ZaltAudioManager::ProcessEbFile(const std::string& path)
{
    std::optional<std::vector<uint8_t>> read = FileUtils::ReadByteFile(path);
    if (read)
        ReadNameTags(*read, m_nameTagLookup);
}

void ZaltAudioManager::ReadNameTags(std::vector<uint8_t>& bytes, std::unordered_map<std::string, std::string>& lookup)
{
    Encrypto::EncryptoIt(bytes);
    const auto size = static_cast<int64_t>(bytes.size());
    int64_t position = 0;
    while (position < size)
    {
        // Reads past the end are refused by the readers, which ends the table there.
        std::optional<uint16_t> keyLength = Encrypto::ReadUInt16(bytes, static_cast<int32_t>(position));
        if (!keyLength || position + 2 + *keyLength > size)
            return;
        std::optional<std::string> key = Encrypto::ReadString(bytes, static_cast<int32_t>(position + 2), *keyLength);
        position += 2 + *keyLength;
        std::optional<uint16_t> valueLength = Encrypto::ReadUInt16(bytes, static_cast<int32_t>(position));
        if (!key || !valueLength || position + 2 + *valueLength > size)
            return;
        std::optional<std::string> value = Encrypto::ReadString(bytes, static_cast<int32_t>(position + 2), *valueLength);
        if (!value)
            return;
        position += 2 + *valueLength;
        lookup.try_emplace(std::move(*key), std::move(*value));
    }
}

void ZaltAudioManager::CreateSheetCategories()
{
    if (!m_registeredSheets)
        m_registeredSheets.emplace();
    for (const char* name : c_sheetCategories)
        if (FindCategory(name) == nullptr)
            m_registeredSheets->push_back({name, {}});
}

void ZaltAudioManager::StartMiddleware()
{
    if (!QuorvEngine::ZaltAtomEx::IsInitialized())
    {
        QuorvEngine::Entity* made = nullptr;
        if (auto* original = QuorvEngine::Resources::Load<QuorvEngine::Entity>("Audio/ZaltAudio_Init"))
            made = QuorvEngine::Instantiate(original);
        if (made == nullptr)
            CommonTools::Output::ErrorMsg("ZaltInitilizer failure - was not Initialized");
        else
        {
            auto* initializer = made->GetComponentInChildren<QuorvEngine::ZaltInitializer>(true);
            if (initializer == nullptr)
                initializer = made->AddComponent<QuorvEngine::ZaltInitializer>();
            if (GameMaster::Instance() != nullptr)
                GameMaster::MoveObjectToEntryScene(made, false);
            else if (QuorvEngine::Engine* engine = QuorvEngine::Engine::Current(); engine != nullptr && made->scene() != engine->entryScene())
                engine->MoveEntityToScene(made, engine->entryScene());
            initializer->Initialize();
        }
    }
    ZaltAtom::FindOrCreate();
}

// Copies the packaged audio tree beside the game's persistent data, one file per request so the
// frames go on, then registers the configuration and loads the global sheets. A copy is written
// beside its target and moved over it only when the read succeeded, so a failed read never costs the
// good copy; and nothing is written outside the persistent audio folder. A link where the audio
// folder or a folder below it should be would have the copy land where it points: the copy is not
// made through it, and the run reads its audio from the packaged tree instead; so does a run whose
// copy could not write one of its files.
QuorvEngine::Routine ZaltAudioManager::CR_CopyAndLoadACF()
{
    QuorvEngine::Ref<ZaltAudioManager> self(this);
    const std::string persistentData = QuorvEngine::Application::persistentDataPath();
    const std::string persistentRoot = persistentData + AUDIO_PATH;
    const std::string packagedRoot = QuorvEngine::Application::streamingAssetsPath() + AUDIO_PATH;
    std::string acfPath;
    m_refusedCopyRoot.clear();
    if (OmbrelPrefs::ReadNumber(c_audioMovedToPersistant, 0.0f) != 1.0f)
    {
        auto below = [&packagedRoot, &persistentRoot](const std::string& packaged) -> std::optional<std::string> {
            std::string source = Slashes(packaged);
            std::string root = Slashes(packagedRoot);
            if (!source.starts_with(root + "/"))
                return std::nullopt;
            std::string relative = source.substr(root.size() + 1);
            if (!CommonTools::Utils::RelativePathProblem(relative).empty())
            {
                CommonTools::Output::ErrorMsg("ZaltAudioManager: refused to copy " + source + " outside " + persistentRoot);
                return std::nullopt;
            }
            return persistentRoot + "/" + relative;
        };
        // The packaged tree stands in for the copy for the rest of the run (a link in the way, or a folder
        // that cannot be made); its configuration is the one registered.
        auto readPackaged = [this, &acfPath, &packagedRoot](const std::string& why) {
            m_refusedCopyRoot = PlainPackagedPath(packagedRoot);
            acfPath.clear();
            for (const std::string& file : FileUtils::DirectoryGetFiles(packagedRoot, "*", SearchOption::AllDirectories))
                if (acfPath.empty() && QuorvEngine::FileSystem::GetFileName(file).ends_with(".acf"))
                    acfPath = PlainPackagedPath(Slashes(file));
            CommonTools::Output::ErrorMsg("ZaltAudioManager: " + why + " and is read from " + m_refusedCopyRoot + " for this run");
        };
        // The file layer refuses any step through a link on the way (ELOOP), whenever it was made;
        // this names it.
        auto linkRefused = [&persistentData](const std::string& folder) {
            const std::string link = QuorvEngine::FileSystem::FindLinkBelow(persistentData, folder);
            return (link.empty() ? folder : link) + " is a link, not a folder; the packaged audio is not copied through it";
        };
        // A folder that is not there and cannot be made (a file in its place, a full disk) would leave
        // every sheet below it missing for the run.
        auto folderProblem = [&linkRefused](const std::string& folder) -> std::string {
            if (int error = 0; !QuorvEngine::FileSystem::CreateDirectory(folder, error))
                return error == ELOOP ? linkRefused(folder)
                                      : "the folder " + folder + " cannot be made (" + QuorvEngine::FileSystem::ErrorText(error) +
                                            "); the packaged audio is not copied there";
            return std::string();
        };
        const std::vector<std::string> folders = FileUtils::DirectoryGetDirectories(packagedRoot, "*", SearchOption::AllDirectories);
        std::string problem = folderProblem(persistentRoot);
        for (const std::string& folder : folders)
            if (std::optional<std::string> target = below(folder); target && problem.empty())
                problem = folderProblem(*target);
        if (!problem.empty())
            readPackaged(problem);
        else
        {
            int32_t copied = 0;
            int32_t failed = 0;
            for (const std::string& file : FileUtils::DirectoryGetFiles(packagedRoot, "*", SearchOption::AllDirectories))
            {
                std::optional<std::string> target = below(file);
                if (!target)
                    continue;
                // Walked again before every file: the copy spans frames, and a link made meanwhile
                // counts as much as one found at the start.
                const std::string folder = QuorvEngine::FileSystem::GetDirectoryName(*target);
                if (problem = folderProblem(folder); !problem.empty())
                    break;
                if (QuorvEngine::FileSystem::GetFileName(*target).ends_with(".acf"))
                    acfPath = *target;
                std::shared_ptr<QuorvEngine::WebRequest> request = QuorvEngine::WebRequest::Get(FileAddress(Slashes(file)));
                request->maxReplyBytes = 0;
                request->SetDownloadHandlerFile(*target);
                request->SendWebRequest();
                while (!request->isDone())
                    co_await QuorvEngine::NextFrame{};
                if (!self)
                    co_return;
                // A file that cannot be written (a full disk, a link or a folder in its way) leaves the
                // copy short of it: the whole run reads the packaged tree rather than part of its audio.
                if (const int error = request->fileError(); error != 0)
                {
                    problem = error == ELOOP ? linkRefused(folder)
                                             : "the file " + *target + " cannot be written (" + request->error() +
                                                   "); the packaged audio is not copied there";
                    break;
                }
                if (request->result() != QuorvEngine::WebRequest::Result::kSuccess)
                {
                    CommonTools::Output::ErrorMsg("ZaltAudioManager failed to copy " + file + ": " + request->error());
                    ++failed;
                }
                else
                    ++copied;
            }
            if (!problem.empty())
                readPackaged(problem);
            else
                CommonTools::Output::Msg(fmt::format("ZaltAudioManager: copied {} packaged audio files to {} ({} failed)", copied,
                                                     persistentRoot, failed));
        }
    }
    if (!acfPath.empty())
    {
        if (ZaltAtom* atom = ZaltAtom::FindOrCreate(); atom != nullptr && atom->RegisterAcf(Slashes(acfPath)))
            CommonTools::Output::Msg("ZaltAudioManager: registered the configuration " + QuorvEngine::FileSystem::GetFileName(acfPath));
    }
    self->OnAcfRegister.Invoke();
    self->LoadGlobalAudio();
}

bool ZaltAudioManager::ACFLoaded() const
{
    const ZaltAtom* atom = ZaltAtom::instance();
    return atom != nullptr && !atom->acfFile().empty();
}

void ZaltAudioManager::LoadGlobalAudio()
{
    for (const char* folder : {GLOBAL_AUDIO, E1_POSTER_VO, E2_POSTER_VO, E3_POSTER_VO, E4_POSTER_VO})
        loadAll(folder, "", false);
}

// --- loading and unloading ---

void ZaltAudioManager::loadAll(const std::string& folder, const std::string& dsp, bool overridesDLC)
{
    // Folders are found ignoring case, so the current project is too.
    if (folder.empty() || QuorvEngine::EqualsIgnoreCase(folder, m_currentProject))
        return;
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.loadAll {} {}", folder, dsp));
    m_currentProject = folder;
    if (ZaltAtom::FindOrCreate() == nullptr || !m_filePaths)
        return;
    if (m_useInGamePreview)
        CommonTools::Output::WarningMsg("In game Preview is enabled: Loading preview items");
    if (!m_registeredSheets)
        m_registeredSheets.emplace();
    if (!dsp.empty())
        LoadDSPSetting(dsp);
    if (overridesDLC)
        return;
    const std::string audioRoot =
        m_refusedCopyRoot.empty() ? QuorvEngine::Application::persistentDataPath() + AUDIO_PATH : m_refusedCopyRoot;
    // Listing found a folder missing: only the preview gets a second try, on a fresh set-up.
    const auto folderMissing = [this, &folder, overridesDLC] {
        if (!m_useInGamePreview)
            return;
        RestartWithoutPreview();
        // The retry starts over, so the folder must not count as loaded already.
        if (QuorvEngine::EqualsIgnoreCase(folder, m_currentProject))
            m_currentProject.clear();
        loadAll(folder, "", overridesDLC);
    };
    if (!QuorvEngine::FileSystem::DirectoryExists(audioRoot))
        return folderMissing();
    std::vector<std::string> folders = QuorvEngine::FileSystem::GetDirectories(audioRoot, "*", true);
    auto found = std::find_if(folders.begin(), folders.end(), [&folder](const std::string& path) {
        return QuorvEngine::EqualsIgnoreCase(QuorvEngine::FileSystem::GetFileName(path), folder);
    });
    if (found == folders.end())
        return;
    if (!QuorvEngine::FileSystem::DirectoryExists(*found))
        return folderMissing();
    std::vector<std::string> sheets = QuorvEngine::FileSystem::GetFiles(*found, "*.acb", true);
    CommonTools::Output::Msg(fmt::format("ZaltAudioManager: loading audio folder {} ({} cue sheets)", folder, sheets.size()));
    for (const std::string& acb : sheets)
    {
        std::string path = Slashes(acb);
        // A sheet that cannot be added means a damaged or half-copied folder: the sheets before it stay
        // registered and the rest is not tried.
        if (LoadCueSheet(path.substr(0, path.size() - 4)) == eSheetLoad::kNotAdded)
            return;
    }
}

void ZaltAudioManager::RestartWithoutPreview()
{
    m_useInGamePreview = false;
    // At once, not at the end of the frame: the set-up must find the middleware down to bring it up again.
    if (QuorvEngine::Engine* engine = QuorvEngine::Engine::Current())
        for (QuorvEngine::ZaltInitializer* initializer : engine->FindObjectsOfType<QuorvEngine::ZaltInitializer>(true))
            QuorvEngine::Engine::DestroyImmediate(initializer);
    SetUpService();
}

bool ZaltAudioManager::InternalLoadCueSheet(const std::string& path)
{
    return LoadCueSheet(path) == eSheetLoad::kRegistered;
}

ZaltAudioManager::eSheetLoad ZaltAudioManager::LoadCueSheet(const std::string& path)
{
    ZaltAtom* atom = ZaltAtom::FindOrCreate();
    if (atom == nullptr)
        return eSheetLoad::kNotAdded;
    std::optional<std::string> category = PathToSheetName(path, 1);
    std::string sheetName = GetRelativePathName(path, RELATIVE_DIRECTORY_DEPTH);
    if (atom->GetCueSheet(sheetName) != nullptr)
        return eSheetLoad::kAlreadyAdded;
    if (atom->AddCueSheet(sheetName, path + ".acb", path + ".awb") == nullptr)
    {
        CommonTools::Output::ErrorMsg("ZaltAudioManager has failed to add: " + path + " as a valid cue sheet");
        return eSheetLoad::kNotAdded;
    }
    SheetCategory* list = category ? FindCategory(*category) : nullptr;
    if (list == nullptr)
    {
        CommonTools::Output::ErrorMsg("ZaltAudioManager has failed to register: " + path +
                                      " as a valid cue sheet: Did you forget to add this category?");
        // Removed under the name it was added with: left loaded, it would answer every lookup over
        // all sheets without belonging to any category.
        atom->RemoveCueSheet(sheetName);
        return eSheetLoad::kNoCategory;
    }
    list->sheets.push_back(sheetName);
    CommonTools::Output::Msg("ZaltAudioManager: registered cue sheet " + sheetName + " in " + list->name);
    return eSheetLoad::kRegistered;
}

std::optional<std::string> ZaltAudioManager::PathToSheetName(const std::string& path, int32_t offset) const
{
    if (path.empty())
        return std::string();
    std::vector<std::string_view> parts = SplitPath(path);
    if (offset < 1 || parts.size() < static_cast<size_t>(offset))
        return std::string();
    std::string_view part = parts[parts.size() - static_cast<size_t>(offset)];
    if (!part.starts_with("_"))
        return std::string(part);
    auto mapped = m_nameTagLookup.find(std::string(part));
    if (mapped == m_nameTagLookup.end())
        return std::nullopt;
    return mapped->second;
}

std::string ZaltAudioManager::GetRelativePathName(const std::string& path, int32_t offset)
{
    if (path.empty())
        return std::string();
    std::string_view withoutExtension = path;
    size_t dot = withoutExtension.rfind('.');
    size_t separator = withoutExtension.find_last_of("/\\");
    if (dot != std::string_view::npos && (separator == std::string_view::npos || dot > separator))
        withoutExtension = withoutExtension.substr(0, dot);
    std::vector<std::string_view> parts = SplitPath(withoutExtension);
    if (offset < 1 || parts.size() < static_cast<size_t>(offset))
        return path;
    std::string joined;
    for (size_t i = parts.size() - static_cast<size_t>(offset); i < parts.size(); ++i)
    {
        if (!joined.empty())
            joined += '/';
        joined += parts[i];
    }
    return joined;
}

std::string ZaltAudioManager::getValidStreamingAssetsFilePath(const std::string& path)
{
    std::string fixed = Slashes(path);
    std::string root = Slashes(QuorvEngine::Application::streamingAssetsPath());
    if (fixed.starts_with(root))
    {
        fixed.erase(0, root.size());
        if (fixed.starts_with("/"))
            fixed.erase(0, 1);
    }
    return fixed;
}

int32_t ZaltAudioManager::PathVarExists(const std::string& name) const
{
    if (!m_filePaths)
        return -1;
    auto firstPart = [](std::string_view text) { return text.substr(0, text.find_first_of("./\\")); };
    std::string_view wanted = firstPart(name);
    for (size_t i = 0; i < m_filePaths->size(); ++i)
    {
        std::string_view path = (*m_filePaths)[i];
        size_t start = 0;
        for (size_t j = 0; j <= path.size(); ++j)
            if (j == path.size() || path[j] == '.' || path[j] == '/' || path[j] == '\\')
            {
                if (QuorvEngine::EqualsIgnoreCase(path.substr(start, j - start), wanted))
                    return static_cast<int32_t>(i);
                start = j + 1;
            }
    }
    return -1;
}

bool ZaltAudioManager::LoadDSPSetting(const std::string& name)
{
    ZaltAtom* atom = ZaltAtom::instance();
    if (atom == nullptr || name.empty())
        return false;
    if (atom->dspBusSettingName() != name)
    {
        atom->DetachDspBusSetting();
        atom->AttachDspBusSetting(name);
    }
    return false;
}

void ZaltAudioManager::unloadAll()
{
    resetGlobalValues();
    ZaltAtom* atom = ZaltAtom::instance();
    if (m_registeredSheets)
        for (SheetCategory& category : *m_registeredSheets)
        {
            if (category.name == GLOBAL_AUDIO || category.name == E1_POSTER_VO || category.name == E2_POSTER_VO ||
                category.name == E3_POSTER_VO || category.name == E4_POSTER_VO)
                continue;
            if (atom != nullptr)
                for (const std::string& sheet : category.sheets)
                    atom->RemoveCueSheet(sheet);
            category.sheets.clear();
        }
    m_currentProject.clear();
    ClearCueInfoCache();
    if (atom != nullptr && !atom->dspBusSettingName().empty())
        LoadDSPSetting(DEFAULT_DSP);
    CallRecorder::Record("ZaltAudioManager.unloadAll");
}

void ZaltAudioManager::RegisterDLCCueSheet(const std::string& folder, const std::string& mountName)
{
    m_dlcCueSheets[QuorvEngine::ToLowerInvariant(folder)].push_back(mountName);
}

// --- lookups ---

ZaltAudioManager::SheetCategory* ZaltAudioManager::FindCategory(std::string_view name)
{
    if (!m_registeredSheets)
        return nullptr;
    for (SheetCategory& category : *m_registeredSheets)
        if (category.name == name)
            return &category;
    return nullptr;
}

const ZaltAudioManager::SheetCategory* ZaltAudioManager::FindCategory(std::string_view name) const
{
    return const_cast<ZaltAudioManager*>(this)->FindCategory(name);
}

const ZaltAtomCueSheet* ZaltAudioManager::CueSheetexists(const std::string& name) const
{
    const ZaltAtom* atom = ZaltAtom::instance();
    if (!m_registeredSheets || atom == nullptr)
        return nullptr;
    return atom->GetCueSheet(name);
}

const std::vector<std::string>* ZaltAudioManager::GetcategoryCueSheets(const std::string& category) const
{
    const SheetCategory* found = FindCategory(category);
    return found != nullptr ? &found->sheets : nullptr;
}

ZaltAudioManager::ZaltAudioInfo::ZaltAudioInfo(const std::string& cue, const std::string& sheet)
{
    const ZaltAtom* atom = ZaltAtom::instance();
    const ZaltAtomCueSheet* loaded = atom != nullptr ? atom->GetCueSheet(sheet) : nullptr;
    if (loaded == nullptr || !loaded->HoldsCue(cue))
        return;
    theCueName = cue;
    SheetName = sheet;
    isValid = true;
}

namespace {

ZaltAudioManager::ZaltAudioInfo ToInfo(const ZaltAudioManager::CueLookup& found)
{
    if (found.cue == nullptr)
        return {};
    return ZaltAudioManager::ZaltAudioInfo(found.cue->name, *found.sheet);
}

ZaltAudioManager::CueLookup FindInAnySheet(std::string_view cueName)
{
    const ZaltAtom* atom = ZaltAtom::instance();
    if (atom == nullptr)
        return {};
    for (const auto& sheet : atom->cueSheets())
        if (const ZaltAtomCueInfo* found = sheet->FindCue(cueName))
            return {found, &sheet->name()};
    return {};
}

}  // namespace

ZaltAudioManager::CueLookup ZaltAudioManager::FindCue(std::string_view cueName, std::string_view cueCategory) const
{
    if (cueName.empty())
        return {};
    if (cueCategory.empty())
        return FindInAnySheet(cueName);
    // Only a category written with "\" or an extension needs a fixed copy; the usual names are
    // looked up as they are.
    std::string fixedCategory;
    if (cueCategory.find('\\') != std::string_view::npos || cueCategory.find('.') != std::string_view::npos)
    {
        fixedCategory = Slashes(std::string(cueCategory));
        size_t dot = fixedCategory.rfind('.');
        if (dot != std::string::npos && fixedCategory.find('/', dot) == std::string::npos)
            fixedCategory.erase(dot);
        cueCategory = fixedCategory;
    }
    const ZaltAtom* atom = ZaltAtom::instance();
    if (cueCategory.find('/') != std::string_view::npos)
    {
        if (const ZaltAtomCueSheet* sheet = atom != nullptr ? atom->GetCueSheet(cueCategory) : nullptr)
            if (const ZaltAtomCueInfo* found = sheet->FindCue(cueName))
                return {found, &sheet->name()};
        return FindInAnySheet(cueName);
    }
    const SheetCategory* category = FindCategory(cueCategory);
    if (category == nullptr)
        return FindInAnySheet(cueName);
    for (const std::string& name : category->sheets)
    {
        const ZaltAtomCueSheet* sheet = atom != nullptr ? atom->GetCueSheet(name) : nullptr;
        if (sheet == nullptr)
            return {};
        if (!sheet->hasData())
        {
            CommonTools::Output::ErrorMsg("ContainingCueSheet.ACB is null: " + std::string(cueName));
            return {};
        }
        if (const ZaltAtomCueInfo* found = FindInSheet(*sheet, cueName, true))
            return {found, &sheet->name()};
    }
    return {};
}

ZaltAudioManager::ZaltAudioInfo ZaltAudioManager::Exists(const std::string& cueName, const std::string& cueCategory) const
{
    return ToInfo(FindCue(cueName, cueCategory));
}

ZaltAudioManager::ZaltAudioInfo ZaltAudioManager::ExistsInAnySheet(const std::string& cueName) const
{
    return ToInfo(FindInAnySheet(cueName));
}

ZaltAudioManager::ZaltAudioInfo ZaltAudioManager::ExistsInSheet(const std::string& cueName, const std::string& sheet) const
{
    return ZaltAudioInfo(cueName, sheet);
}

const ZaltAtomCueInfo& ZaltAudioManager::GetCueInfo(const std::string& sheetName, const std::string& cueName)
{
    if (const ZaltAtomCueInfo* cached = CachedCueInfo(sheetName, cueName))
        return *cached;
    const ZaltAudioManager* service = s_audioManager;
    CueLookup found = service != nullptr ? service->FindCue(cueName, sheetName) : FindInAnySheet(cueName);
    if (found.cue == nullptr)
        return c_noCueInfo;
    if (const ZaltAtomCueInfo* cached = CachedCueInfo(*found.sheet, found.cue->name))
        return *cached;
    return s_cueInfoDict()[*found.sheet].emplace(found.cue->name, *found.cue).first->second;
}

int64_t ZaltAudioManager::getLength(const std::string& cueName, const std::string& cueSheet) const
{
    if (cueName.empty() || cueSheet.empty())
        return 0;
    return GetCueInfo(cueSheet, cueName).length;
}

void ZaltAudioManager::ClearCueInfoCache() { s_cueInfoDict().clear(); }
