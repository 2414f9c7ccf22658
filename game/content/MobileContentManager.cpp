#include "game/content/MobileContentManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <exception>
#include <unordered_set>
#include <vector>

#include "engine/core/PrintableText.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Environment.h"
#include "foundation/files/FileUtils.h"
#include "foundation/files/PathGuard.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"

using CommonTools::Output;
using QuorvEngine::Application;
using QuorvEngine::PrintableExactText;
using QuorvEngine::PrintableText;

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    return lower;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool IsBlankText(std::string_view text) { return std::all_of(text.begin(), text.end(), IsBlank); }

// An optionally signed decimal integer with blanks around it. Anything else (an empty value, an
// exponent, a fraction, hexadecimal, an overflow) is no version: read as 0 it would hide every update
// of the file for good, so the row is refused and the problem said instead.
int32_t ParseVersion(std::string_view text, std::string& problem)
{
    std::string_view digits = text;
    while (!digits.empty() && IsBlank(digits.front()))
        digits.remove_prefix(1);
    while (!digits.empty() && IsBlank(digits.back()))
        digits.remove_suffix(1);
    // One sign at most: "+" is taken here, "-" by the number's reading.
    const bool plus = !digits.empty() && digits.front() == '+';
    if (plus)
        digits.remove_prefix(1);
    int32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const bool whole = !digits.empty() && end == digits.data() + digits.size() && !(plus && digits.front() == '-');
    if (!whole || (error != std::errc() && error != std::errc::result_out_of_range))
        problem = "its version \"" + PrintableExactText(text) + "\" is not a whole decimal number";
    else if (error == std::errc::result_out_of_range)
        problem = "its version \"" + PrintableExactText(text) + "\" is outside the range of versions";
    return problem.empty() ? value : 0;
}

// Every CR becomes LF, then each pair of LFs one LF (a single left-to-right pass), so CR LF, LF and CR
// breaks all read alike.
std::string NormalizeLineBreaks(std::string_view text)
{
    std::string lf(text);
    std::replace(lf.begin(), lf.end(), '\r', '\n');
    std::string out;
    out.reserve(lf.size());
    for (size_t i = 0; i < lf.size(); ++i)
    {
        out += lf[i];
        if (lf[i] == '\n' && i + 1 < lf.size() && lf[i + 1] == '\n')
            ++i;
    }
    return out;
}

// Reads the values of the manifest one at a time. A value ends at "," or LF or the end of the text;
// reading at the end gives an empty value and sets the end flag.
class ValueReader
{
public:
    explicit ValueReader(std::string_view text) : m_text(text) {}

    std::string_view ParseNextValue()
    {
        if (m_position >= m_text.size())
        {
            m_end = true;
            return {};
        }
        m_end = false;
        size_t stop = m_text.find_first_of(",\n", m_position);
        if (stop == std::string_view::npos)
            stop = m_text.size();
        std::string_view value = m_text.substr(m_position, stop - m_position);
        m_position = stop < m_text.size() ? stop + 1 : stop;
        return value;
    }
    bool atEnd() const { return m_end; }

private:
    std::string_view m_text;
    size_t m_position = 0;
    bool m_end = false;
};

}  // namespace

MobileContentManager::MobileContentManager() : m_downloadURL(c_defaultDownloadURL) {}

MobileContentManager& MobileContentManager::Instance()
{
    static MobileContentManager s_instance;
    return s_instance;
}

void MobileContentManager::Init()
{
    CallRecorder::Record("MobileContentManager.Init");
    ApplyCommandLine();
    GameMaster* host = GameMaster::Instance();
    if (host == nullptr)
    {
        Output::ErrorMsg("MobileContentManager.Init: no game master to run the manifest download on");
        return;
    }
    host->StartCoroutine(CR_DownloadManifest());
}

void MobileContentManager::ApplyCommandLine()
{
    const std::vector<std::string>& args = QuorvEngine::Environment::GetCommandLineArgs();
    for (size_t i = 1; i < args.size(); ++i)
    {
        if (args[i] != c_contentServerOption)
            continue;
        if (i + 1 >= args.size() || !SetDownloadURL(args[i + 1]))
            Output::ErrorMsg("MobileContentManager: {0} needs the content server's address", c_contentServerOption);
        else
            ++i;
    }
}

bool MobileContentManager::SetDownloadURL(std::string_view url)
{
    // Paths are joined by plain concatenation, and every relative path begins with "/".
    while (!url.empty() && url.back() == '/')
        url.remove_suffix(1);
    if (url.empty())
        return false;
    m_downloadURL = std::string(url);
    return true;
}

// ---------------------------------------------------------------------------------------- manifest

std::string_view MobileContentManager::RelativePathProblem(std::string_view relativePath)
{
    // The path is appended to the persistent data folder as it stands, so it must begin with a
    // separator (a path without one would name a sibling of that folder) and stay below it.
    if (relativePath.empty() || relativePath.front() != '/')
        return "it does not begin with \"/\"";
    if (relativePath.find('\\') != std::string_view::npos)
        return "it holds a \"\\\"";
    std::string_view problem = CommonTools::Utils::RelativePathProblem(relativePath.substr(1));
    if (!problem.empty())
        return problem;
    // A file below one of the content folders, never the saves or preferences beside them.
    const size_t slash = relativePath.find('/', 1);
    const std::string_view folder = relativePath.substr(1, slash == std::string_view::npos ? 0 : slash - 1);
    if (slash == std::string_view::npos || slash + 1 == relativePath.size() ||
        std::find(std::begin(c_contentFolders), std::end(c_contentFolders), folder) == std::end(c_contentFolders))
        return "it names no file below the content folders Bundles/, Localization/, Audio/ and Video/";
    // The row must name a file the device can make: no empty or "." part, none after a last "/", no
    // name longer than a folder entry may be, the file's own with the download's scratch ending added.
    // The device would refuse any other, and the player be sent to look at its storage for nothing.
    for (size_t start = 1; start <= relativePath.size();)
    {
        size_t end = relativePath.find('/', start);
        const bool last = end == std::string_view::npos;
        if (last)
            end = relativePath.size();
        const std::string_view part = relativePath.substr(start, end - start);
        if (part.empty() || part == ".")
            return "it names a folder, not a file";
        if (part.size() + (last ? c_scratchEndingBytes : 0) > NAME_MAX)
            return "a name in it is longer than the device takes";
        start = end + 1;
    }
    return {};
}

bool MobileContentManager::IsBundlePath(std::string_view relativePath)
{
    auto endsWith = [&](std::string_view end) {
        return relativePath.size() >= end.size() && relativePath.substr(relativePath.size() - end.size()) == end;
    };
    // Encrypted texts and data tables share the ending but are read as files, not opened as archives.
    return relativePath.rfind("/Bundles/", 0) == 0 && endsWith(".bytes") && !endsWith(".et.bytes") && !endsWith(".pbl.bytes");
}

bool MobileContentManager::ParseManifestCSV(std::string_view csvText)
{
    // A manifest saved with a byte-order mark, served or packaged, still begins with its first id.
    if (csvText.substr(0, 3) == "\xEF\xBB\xBF")
        csvText.remove_prefix(3);
    if (IsBlankText(csvText))
        return false;
    try
    {
        // Read into a dictionary of its own: the manifests in use are replaced only by one that holds rows.
        std::unordered_map<std::string, Manifest> manifests;
        // The install record's key of every row read, with the path that owns it: the key drops the
        // path's separators, so two paths may share one.
        std::unordered_map<std::string, std::string> pathOfRecordKey;
        // The keys that two paths of this text share, counting refused rows that name a usable path:
        // a record written before paths were kept may be either path's.
        std::unordered_map<std::string, std::string> firstPathOfKey;
        std::unordered_set<std::string> sharedKeys;
        size_t usableRows = 0;
        const std::string text = NormalizeLineBreaks(csvText);
        ValueReader reader(text);
        while (true)
        {
            std::string id(reader.ParseNextValue());
            std::string_view scene = reader.ParseNextValue();
            std::string_view relativePath = reader.ParseNextValue();
            std::string_view fileName = reader.ParseNextValue();
            std::string_view version = reader.ParseNextValue();

            ManifestItem item;
            item.m_relativePath = std::string(relativePath);
            std::string versionProblem;
            item.m_version = ParseVersion(version, versionProblem);
            std::string problem(relativePath.empty() ? std::string_view() : RelativePathProblem(relativePath));
            if (problem.empty() && !relativePath.empty())
            {
                auto [first, added] = firstPathOfKey.try_emplace(item.PrefsKey(), item.m_relativePath);
                if (!added && first->second != item.m_relativePath)
                    sharedKeys.insert(first->first);
            }
            // A row without a path names no file (the empty row a final line break ends with), so its
            // version asks for nothing.
            if (problem.empty() && !relativePath.empty())
                problem = std::move(versionProblem);
            // -1 is the record's own mark of an uninstalled file: a row recorded with it, or below
            // it, would count as installed without a record, and Uninstall would find nothing to delete.
            if (problem.empty() && item.m_version < 0)
                problem = "its version " + std::to_string(item.m_version) + " is negative";
            if (problem.empty() && !relativePath.empty())
            {
                // Two files under one record would each be taken for current once the other is installed.
                auto [owner, added] = pathOfRecordKey.try_emplace(item.PrefsKey(), item.m_relativePath);
                if (!added && owner->second != item.m_relativePath)
                    problem = "its install record " + PrintableText(owner->first) + " is already that of the path \"" +
                              PrintableText(owner->second) + "\"";
            }
            if (!problem.empty())
            {
                // The path comes from the server and becomes a file path to write and delete.
                // Every character shown: a refused value must not read like a valid one.
                Output::ErrorMsg("MobileContentManager.ParseManifestCSV: refused the row of \"{0}\" with the path \"{1}\": {2}",
                                 PrintableExactText(id), PrintableExactText(relativePath), problem);
            }
            else
            {
                item.m_fileName = std::string(fileName);
                item.m_scene = Lower(scene);
                usableRows += relativePath.empty() ? 0 : 1;
                manifests[id].m_items.push_back(std::move(item));
            }
            if (reader.atEnd())
                break;
        }
        if (usableRows == 0)
        {
            Output::ErrorMsg("MobileContentManager.ParseManifestCSV: the manifest lists no file; the manifests stay as they were");
            return false;
        }
        for (auto& [id, manifest] : manifests)
            for (ManifestItem& item : manifest.m_items)
                item.m_recordKeyShared = !item.m_relativePath.empty() && sharedKeys.count(item.PrefsKey()) != 0;
        for (int32_t i = 1; i <= 4; ++i)
        {
            auto found = manifests.find("E" + std::to_string(i));
            if (found == manifests.end())
                continue;
            std::sort(found->second.m_items.begin(), found->second.m_items.end(),
                      [](const ManifestItem& a, const ManifestItem& b) { return CompareScenes(a.m_scene, b.m_scene) < 0; });
        }
        m_manifests = std::move(manifests);
        return true;
    }
    catch (const std::exception&)
    {
        // A manifest that cannot be read ends the parse; the manifests stay as they were.
        return false;
    }
}

int32_t MobileContentManager::CompareScenes(std::string_view a, std::string_view b)
{
    // Letters compare without regard to case first; only texts that differ in case alone are then
    // ordered by their bytes.
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
    {
        const char x = LowerAscii(a[i]);
        const char y = LowerAscii(b[i]);
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

const Manifest* MobileContentManager::FindManifest(std::string_view id) const
{
    auto found = m_manifests.find(std::string(id));
    return found == m_manifests.end() ? nullptr : &found->second;
}

// ------------------------------------------------------------------------------------------ queries

bool MobileContentManager::IsRowInstalled(const ManifestItem& item) const
{
    return FileUtils::FileExists(Application::persistentDataPath() + item.m_relativePath) && item.IsCurrent();
}

eMobileContentInstallState MobileContentManager::IsContentInstalled(std::string_view id) const
{
    const Manifest* manifest = FindManifest(id);
    if (manifest == nullptr)
        return eMobileContentInstallState::kNotInstalled;
    bool anyInstalled = false;
    bool anyMissing = manifest->m_items.empty();
    for (const ManifestItem& item : manifest->m_items)
    {
        if (IsRowInstalled(item))
            anyInstalled = true;
        else
            anyMissing = true;
    }
    if (!anyMissing)
        return eMobileContentInstallState::kInstalled;
    return anyInstalled ? eMobileContentInstallState::kPartial : eMobileContentInstallState::kNotInstalled;
}

bool MobileContentManager::IsSceneInstalled(std::string_view id, std::string_view scene) const
{
    if (id.empty() || scene.empty())
        return false;
    // The files of the scene being downloaded right now are not there yet.
    if (Lower(m_currentID) == Lower(id) && !m_currentScene.empty() && Contains(Lower(scene), Lower(m_currentScene)))
        return false;
    const Manifest* manifest = FindManifest(id);
    if (manifest == nullptr || manifest->m_items.empty())
        return false;

    // Rows are sorted by scene: every row up to the requested scene's rows must be installed; the
    // walk stops at the first row past them.
    int32_t marker = -1;
    for (const ManifestItem& item : manifest->m_items)
    {
        if (marker == 0 && !Contains(scene, item.m_scene))
            return true;
        if (marker == -1 && Contains(scene, item.m_scene))
            marker = 0;
        else if (!item.m_scene.empty())
        {
            marker = CompareScenes(item.m_scene, scene);
            if (marker == 1)
                return true;
        }
        if (!IsRowInstalled(item))
            return false;
    }
    return true;
}

bool MobileContentManager::IsInstalling() const
{
    return static_cast<bool>(m_installCoroutine) && m_host && m_host->IsCoroutineRunning(m_installCoroutine);
}

void MobileContentManager::ResetForTests()
{
    if (m_www)
        m_www->Abort();
    m_www.reset();
    if (IsInstalling())
        m_host->StopCoroutine(m_installCoroutine);
    m_installCoroutine = {};
    m_host = nullptr;
    m_manifests.clear();
    m_downloadURL = std::string(c_defaultDownloadURL);
    m_currentID.clear();
    m_currentScene.clear();
    m_sceneNeeded.clear();
    m_pendingUninstallId.clear();
    m_installPercent = 0.0f;
}
