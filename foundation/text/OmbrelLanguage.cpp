/*
 * Keeps the texts of the current language in memory and answers lookups by key and sheet.
 * Initialize chooses the language when asked to, then loads the global sheet and the active ones;
 * each file is read, decoded by LocalizationSheetReader and stored by AddEntry under upper-cased
 * names. A sheet that decodes raises the language-changed notice at once and the post-change
 * notice from a coroutine on later frames. All state is static, and the flags s_initialized and
 * s_loadedCritical decide when a lookup or load must first initialise.
 */
#include "foundation/text/OmbrelLanguage.h"
#include "engine/core/InvariantText.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "foundation/files/FileUtils.h"
#include "foundation/text/LocalizationSheetReader.h"
#include "game/master/GameMaster.h"
#include "save/OmbrelPrefs.h"

using namespace QuorvEngine;

// A backslash and R, r, N or n: how authors write a line break inside one sheet cell.
const std::regex OmbrelLanguage::m_regex(R"(\\[RrNn])");

namespace {

std::string Upper(std::string_view text) { return QuorvEngine::ToUpperInvariant(text); }
std::string Lower(std::string_view text) { return QuorvEngine::ToLowerInvariant(text); }

void UpperInto(std::string_view text, std::string& out)
{
    out.assign(text);
    for (char& c : out)
        c = QuorvEngine::ToUpperAscii(c);
}

}  // namespace

// --- Loading -------------------------------------------------------------------------------------------

void OmbrelLanguage::LoadCriticalLocalization()
{
    if (!s_loadedCritical)
        Initialize(true);
}

// With true the language is detected again, and sheets already loaded are kept if it is unchanged.
// With false s_language is taken as it stands, which is how Restart applies a language just
// chosen.
void OmbrelLanguage::Initialize(bool determineLangauge)
{
    if (determineLangauge)
    {
        LanguageCode detected = DetermineLanguage();
        if (detected != s_language)
        {
            s_language = detected;
            s_initialized = false;
        }
    }
    if (s_initialized)
        return;
    // Both flags are set before any loading. LoadLanguageSheet calls Initialize while
    // s_initialized is false, so setting it afterwards would recurse without end.
    s_initialized = true;
    s_loadedCritical = true;
    s_textSheets.clear();
    s_loadedSheets.clear();
    LoadGlobalSheets();
    // A copy: loading never adds a name that is already listed, but a callback might load or drop one.
    const std::vector<std::string> sheets = s_activeSheets;
    for (const std::string& sheet : sheets)
        LoadLanguageSheet(sheet);
}

void OmbrelLanguage::LoadGlobalSheets() { LoadLanguageSheet(c_globalSheetName); }

bool OmbrelLanguage::IsPlainSheetName(std::string_view sheetName)
{
    // The length 3 is given explicitly so that the zero character belongs to the refused set; a
    // plain literal would end before it. Two dots are refused anywhere, so "a..b" fails while
    // "shop.v2" passes.
    return !sheetName.empty() && sheetName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           sheetName.find("..") == std::string_view::npos;
}

void OmbrelLanguage::LoadLanguageSheet(std::string_view sheetName)
{
    // Level data names its sheets; such a name must stay inside the language folder.
    if (!IsPlainSheetName(sheetName))
    {
        Debug::LogError("Error in OmbrelLanguage.LoadLanguageSheet - a sheet name must be a plain file name, refused: \"" +
                        std::string(sheetName) + "\"");
        return;
    }
    if (!s_initialized)
        Initialize(true);
    // The name is listed before the file is read, so a sheet missing in this language is still
    // tried after a language switch. The global sheet stays off the list because Initialize loads
    // it separately.
    if (sheetName != c_globalSheetName &&
        std::find(s_activeSheets.begin(), s_activeSheets.end(), sheetName) == s_activeSheets.end())
        s_activeSheets.emplace_back(sheetName);
    // Case is ignored because the text table and the file name ignore it too: "Shop" and "SHOP"
    // share one table entry and one file.
    for (const OmbrelLanguageSheet& loaded : s_loadedSheets)
        if (EqualsIgnoreCase(loaded.sheetName, sheetName))
            return;

    const std::string path = fmt::format("{0}/{1}.lsb", GetLanguageDirectory(), Lower(sheetName));
    // Read whole; on devices whose packaged folder is an address this blocks until the file is in.
    std::vector<uint8_t> bytes;
    // A file that cannot be read is not recorded as loaded, so a later call tries it again.
    if (!FileUtils::ReadByteFile(path, bytes))
    {
        Debug::LogError("Error in OmbrelLanguage.LoadLanguageSheet - unable to load file that doesn't exist: " + path);
        return;
    }
    std::string failure;
    // Decoding ends by running the language-changed callbacks, so an exception from one of them
    // also arrives here and is logged instead of reaching the code that asked for the sheet.
    try
    {
        LanguageSheetLoaded(bytes, sheetName, failure);
    }
    catch (const std::exception& e)
    {
        failure = e.what();
    }
    if (!failure.empty())
        Debug::LogError("Error in OmbrelLanguage.LoadLanguageSheet - unhandled exception " + failure);
}

// Removing the name from the active list keeps the sheet from returning at the next language
// switch; removing the texts and the loaded record lets a later load read the file again.
void OmbrelLanguage::UnloadLanguageSheet(std::string_view sheetName)
{
    if (!s_initialized)
        return;
    if (auto active = std::find(s_activeSheets.begin(), s_activeSheets.end(), sheetName); active != s_activeSheets.end())
        s_activeSheets.erase(active);
    auto loaded = std::find_if(s_loadedSheets.begin(), s_loadedSheets.end(),
                               [&](const OmbrelLanguageSheet& sheet) { return EqualsIgnoreCase(sheet.sheetName, sheetName); });
    if (loaded == s_loadedSheets.end())
        return;
    s_textSheets.erase(Upper(sheetName));
    s_loadedSheets.erase(loaded);
}

// The sheet is recorded before it is decoded, so a callback that asks for it again during the
// notice returns early. After a decoding failure the record stays, together with the entries
// stored up to that point.
bool OmbrelLanguage::LanguageSheetLoaded(std::span<uint8_t> bytes, std::string_view sheetName, std::string& failure)
{
    OmbrelLanguageSheet sheet;
    sheet.sheetName = std::string(sheetName);
    s_loadedSheets.push_back(std::move(sheet));
    return UpdateTableBinary(bytes, sheetName, failure);
}

bool OmbrelLanguage::UpdateTableBinary(std::span<uint8_t> bytes, std::string_view sheetName, std::string& failure)
{
    const std::string sheet(sheetName);
    bool read = LocalizationSheetReader::Read(
        bytes, [&sheet](std::string key, std::string text) { AddEntry(sheet, key, text); }, failure);
    if (!read)
    {
        failure = fmt::format("sheet \"{0}\": {1}", sheet, failure);
        return false;
    }
    RefreshLocalization();
    return true;
}

void OmbrelLanguage::AddEntry(std::string_view sheetName, std::string_view key, std::string_view text)
{
    if (sheetName.empty())
        return;
    std::string value;
    value.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Copies one quote and skips its twin, so a cell holding say ""hi"" becomes say "hi", and
        // four quotes in a row become two.
        value += text[i];
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"')
            ++i;
    }
    // Most of the cost of the regular expression is avoided for texts without a backslash. Each
    // written \n or \r becomes one carriage return, so \r\n gives two.
    if (value.find('\\') != std::string::npos)
        value = std::regex_replace(value, m_regex, "\r");
    // A repeated key replaces the earlier text, and keys differing only in case count as repeats.
    s_textSheets[Upper(sheetName)][Upper(key)] = std::move(value);
}

std::string OmbrelLanguage::SanitizeString(std::string_view text)
{
    // Removes one outer pair of quotes. The length test keeps a lone quote, which is both first
    // and last character, unchanged.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return std::string(text.substr(1, text.size() - 2));
    return std::string(text);
}

// --- Lookup --------------------------------------------------------------------------------------------

std::string OmbrelLanguage::Get(std::string_view key) { return Get(key, c_globalSheetName); }

std::string OmbrelLanguage::Get(std::string_view key, std::string_view sheetName)
{
    const std::string* text = Find(key, sheetName);
    return text != nullptr ? *text : std::string();
}

// Searches the named sheet, then the global one. The pointer leads into s_textSheets, so it must
// not be kept across an unload or a language switch; Get returns a copy instead. Null means not
// found, which Get turns into an empty string.
const std::string* OmbrelLanguage::Find(std::string_view key, std::string_view sheetName)
{
    if (key.empty())
        return nullptr;
    // Loading must come before the shared buffers are filled: it runs language-changed callbacks,
    // and a lookup made by one of them would overwrite the names.
    if (!s_loadedCritical)
        LoadCriticalLocalization();
    if (sheetName.empty())
        sheetName = c_globalSheetName;
    // The upper-cased names go into buffers kept from call to call: a label showing a text again (a
    // hotspot coming back into reach) looks it up without allocating for its key.
    static std::string s_upperKey;
    static std::string s_upperSheet;
    UpperInto(key, s_upperKey);
    UpperInto(sheetName, s_upperSheet);
    if (auto sheet = s_textSheets.find(s_upperSheet); sheet != s_textSheets.end())
        if (auto text = sheet->second.find(s_upperKey); text != sheet->second.end())
            return &text->second;
    if (sheetName != c_globalSheetName)
    {
        UpperInto(c_globalSheetName, s_upperSheet);
        if (auto sheet = s_textSheets.find(s_upperSheet); sheet != s_textSheets.end())
            if (auto text = sheet->second.find(s_upperKey); text != sheet->second.end())
                return &text->second;
    }
    return nullptr;
}

bool OmbrelLanguage::Has(std::string_view key) { return Has(key, c_globalSheetName); }

// Unlike Find, this does not fall back to the global sheet: a key present only there is false for
// another sheet, although Get returns its text.
bool OmbrelLanguage::Has(std::string_view key, std::string_view sheetName)
{
    if (key.empty())
        return false;
    if (!s_loadedCritical)
        LoadCriticalLocalization();
    if (sheetName.empty())
        sheetName = c_globalSheetName;
    auto sheet = s_textSheets.find(Upper(sheetName));
    return sheet != s_textSheets.end() && sheet->second.count(Upper(key)) != 0;
}

// --- Switching language --------------------------------------------------------------------------------

bool OmbrelLanguage::TrySetLanguage(LanguageCode code)
{
    // There are sheets only for the supported languages; any other code would leave every text empty.
    const LanguageCode supported = GetSupportedLanguage(code);
    if (supported != code)
        Debug::LogWarning(fmt::format("OmbrelLanguage.TrySetLanguage: {0} is not a supported language, using {1}",
                                      LanguageCodeName(code), LanguageCodeName(supported)));
    // Also reached when an unsupported code maps to the language already in use; false means that
    // nothing was reloaded.
    if (supported == s_language)
        return false;
    s_language = supported;
    const std::string name(LanguageCodeName(supported));
    if (!EqualsIgnoreCase(OmbrelPrefs::ReadString(c_languagePrefKey, ""), name))
        OmbrelPrefs::WriteString(c_languagePrefKey, name);
    // s_language must be set by now, because Restart skips detection and the sheet folder is built
    // from it.
    Restart();
    return true;
}

// The active list survives, so the sheets in use come back in the new language.
void OmbrelLanguage::Restart()
{
    s_initialized = false;
    Initialize(false);
}

// --- Notices -------------------------------------------------------------------------------------------

void OmbrelLanguage::RegisterLanguageChanged(const void* key, std::function<void()> callback)
{
    // A second registration under the same key is ignored and the first callback stays; to replace
    // it, unregister the key first.
    if (callback && !m_languageChanged.Contains(key))
        m_languageChanged.Subscribe(key, std::move(callback));
}

void OmbrelLanguage::UnregisterLanguageChanged(const void* key) { m_languageChanged.Unsubscribe(key); }

void OmbrelLanguage::RegisterPostLanguageChanged(const void* key, std::function<void()> callback)
{
    if (callback && !m_postLanguageChanged.Contains(key))
        m_postLanguageChanged.Subscribe(key, std::move(callback));
}

void OmbrelLanguage::UnregisterPostLanguageChanged(const void* key) { m_postLanguageChanged.Unsubscribe(key); }

bool OmbrelLanguage::IsRefreshRunning()
{
    // A routine ends with its host; then the next burst must start a new one.
    return m_refreshLocalizationCoroutine && m_refreshHost &&
           m_refreshHost->IsCoroutineRunning(m_refreshLocalizationCoroutine);
}

// Runs once per decoded sheet. If a global sheet and two others load in one go with a game master
// present, the first notice is raised three times, but they share one coroutine and so one pair of
// post-change notices.
void OmbrelLanguage::RefreshLocalization()
{
    m_languageChanged.Invoke();
    if (IsRefreshRunning())
        return;
    m_refreshLocalizationCoroutine = {};
    m_refreshHost = nullptr;
    // Without a game master there are no frames to wait for (tools, start-up): labels read the new
    // texts when they are next built.
    GameMaster* host = GameMaster::Instance();
    if (host == nullptr)
        return;
    m_refreshHost = host;
    m_refreshLocalizationCoroutine = host->StartCoroutine(CR_RefreshLocalization());
}

// The second notice, a frame after the first, also serves a refresh that arrived between them,
// since that refresh starts no coroutine of its own.
Routine OmbrelLanguage::CR_RefreshLocalization()
{
    co_await NextFrame{};
    m_postLanguageChanged.Invoke();
    co_await NextFrame{};
    m_postLanguageChanged.Invoke();
    // Clearing the handle and host lets the next refresh start a new routine.
    m_refreshLocalizationCoroutine = {};
    m_refreshHost = nullptr;
}

// --- Fonts and lists -----------------------------------------------------------------------------------

Object* OmbrelLanguage::GetFallbackFont()
{
    if (m_fallbackFont)
        return m_fallbackFont.get();
    // Built-in resources are asked for by name without the file ending.
    std::string_view name(c_fallbackFontName);
    // A name without a dot is used whole, since the search then returns npos. The result is not
    // stored in m_fallbackFont, so the next call asks for the resource again.
    return Resources::Load(name.substr(0, name.find_last_of('.')));
}

// The order must match GetValidLanguageNames entry by entry: index 2 is ES_MX here and "Español
// mexicano" there.
const std::vector<LanguageCode>& OmbrelLanguage::GetValidLanguages()
{
    static const std::vector<LanguageCode> s_validLanguages = {
        LanguageCode::EN, LanguageCode::DE, LanguageCode::ES_MX, LanguageCode::ES,
        LanguageCode::FR, LanguageCode::IT, LanguageCode::PT,    LanguageCode::ZH_HANS,
    };
    return s_validLanguages;
}

const std::vector<std::string>& OmbrelLanguage::GetValidLanguageNames()
{
    static const std::vector<std::string> s_validLanguageNames = {
        "English", "Deutsch", "Español mexicano", "Español", "Français", "Italiano", "Português do Brasil", "简体中文",
    };
    return s_validLanguageNames;
}

// The folder carries the code's name: with FR current, a sheet "Shop" is read from
// Localization/FR/shop.lsb under the streaming assets path.
std::string OmbrelLanguage::GetLanguageDirectory()
{
    return fmt::format("{0}/Localization/{1}", Application::streamingAssetsPath(), LanguageCodeName(s_language));
}

// --- Tests ---------------------------------------------------------------------------------------------

void OmbrelLanguage::ResetForTests()
{
    // The routine is stopped while its handle and host are still known; left running, it would
    // raise post-change notices after the reset.
    if (IsRefreshRunning())
        m_refreshHost->StopCoroutine(m_refreshLocalizationCoroutine);
    m_refreshLocalizationCoroutine = {};
    m_refreshHost = nullptr;
    s_language = LanguageCode::EN;
    s_textSheets.clear();
    s_loadedSheets.clear();
    s_activeSheets.clear();
    s_initialized = false;
    s_loadedCritical = false;
    m_languageChanged.Clear();
    m_postLanguageChanged.Clear();
    m_fallbackFont = nullptr;
    s_useLocalization = true;
}
