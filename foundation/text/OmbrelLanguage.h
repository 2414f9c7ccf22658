#pragma once

#include <cstdint>
#include <functional>
#include <regex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "engine/platform/SystemLanguage.h"
#include "foundation/text/LanguageCode.h"
#include "foundation/text/OmbrelLanguageSheet.h"


// Every text the player sees, in the current language, looked up by key and sheet. The sheet "global"
// is always loaded; levels add their own sheets and drop them again. Keys and sheet names match
// regardless of case. Class-level state, main thread only; every message goes to the engine's log.
class OmbrelLanguage
{
public:
    static constexpr const char* c_globalSheetName = "global";
    static constexpr const char* c_languagePrefKey = "PF_LANG_CODE";
    // The engine's built-in font used until a UI bundle supplies a dynamic font.
    static constexpr const char* c_fallbackFontName = "Arial.ttf";

    // Screens and labels look texts up only while this is set.
    static inline bool s_useLocalization = true;
    // The dynamic font for glyphs the bitmap fonts lack; the UI bundle loader assigns it.
    static inline QuorvEngine::Ref<QuorvEngine::Object> m_fallbackFont;

    // Detects the language and loads every text, once.
    static void LoadCriticalLocalization();
    static void Initialize(bool determineLangauge);
    static void LoadGlobalSheets();
    static void LoadLanguageSheet(std::string_view sheetName);
    static void UnloadLanguageSheet(std::string_view sheetName);

    // The text, or empty text. A key the sheet lacks is looked up in "global".
    static std::string Get(std::string_view key);
    static std::string Get(std::string_view key, std::string_view sheetName);
    // The text itself, held by its sheet until the sheets are next loaded or dropped; null when no
    // sheet has the key.
    static const std::string* Find(std::string_view key, std::string_view sheetName);
    // Whether the sheet itself holds the key (no fall-back to "global").
    static bool Has(std::string_view key);
    static bool Has(std::string_view key, std::string_view sheetName);

    // Switches to a supported language, stores the choice and reloads every text; true when it changed.
    static bool TrySetLanguage(LanguageCode code);
    // Reloads every text in the current language.
    static void Restart();
    static LanguageCode language() { return s_language; }
    static bool initialized() { return s_initialized; }

    // Change callbacks, each at most once: "changed" after every parsed sheet, "post-changed" on each of
    // the two frames after the first sheet of a burst.
    template <class T, class M>
    static void RegisterLanguageChanged(T* object, M method)
    {
        if (!m_languageChanged.Contains(object, method))
            m_languageChanged.Subscribe(object, method);
    }
    template <class T, class M>
    static void UnregisterLanguageChanged(T* object, M method)
    {
        m_languageChanged.Unsubscribe(object, method);
    }
    template <class T, class M>
    static void RegisterPostLanguageChanged(T* object, M method)
    {
        if (!m_postLanguageChanged.Contains(object, method))
            m_postLanguageChanged.Subscribe(object, method);
    }
    template <class T, class M>
    static void UnregisterPostLanguageChanged(T* object, M method)
    {
        m_postLanguageChanged.Unsubscribe(object, method);
    }
    // The same under an explicit key (usually the subscribing object).
    static void RegisterLanguageChanged(const void* key, std::function<void()> callback);
    static void UnregisterLanguageChanged(const void* key);
    static void RegisterPostLanguageChanged(const void* key, std::function<void()> callback);
    static void UnregisterPostLanguageChanged(const void* key);

    static QuorvEngine::Object* GetFallbackFont();
    static const std::vector<LanguageCode>& GetValidLanguages();
    static const std::vector<std::string>& GetValidLanguageNames();

    // "<packaged data folder>/Localization/<code name>".
    static std::string GetLanguageDirectory();
    static LanguageCode DetermineLanguage();
    static LanguageCode LanguageNameToCode(QuorvEngine::SystemLanguage language);
    // The member of that (upper-case) name; EN, with an error message, when there is none.
    static LanguageCode GetLanguageEnum(std::string_view code);
    // A supported code stays; ZH becomes ZH_HANS; anything else becomes EN.
    static LanguageCode GetSupportedLanguage(LanguageCode code);

    // Records the sheet as loaded and parses its bytes (unscrambling them in place). False, with the
    // reason in failure, when the bytes are damaged; the entries before the damage are kept.
    static bool LanguageSheetLoaded(std::span<uint8_t> bytes, std::string_view sheetName, std::string& failure);
    static bool UpdateTableBinary(std::span<uint8_t> bytes, std::string_view sheetName, std::string& failure);
    static void AddEntry(std::string_view sheetName, std::string_view key, std::string_view text);
    // Drops one pair of surrounding double quotes.
    static std::string SanitizeString(std::string_view text);
    // Sends the change notices.
    static void RefreshLocalization();

    // What is loaded, for inspection.
    static const std::vector<std::string>& activeSheets() { return s_activeSheets; }
    static const std::vector<OmbrelLanguageSheet>& loadedSheets() { return s_loadedSheets; }

    // Back to the start state: English, nothing loaded, no callbacks, no routine.
    static void ResetForTests();

private:
    static QuorvEngine::Routine CR_RefreshLocalization();
    static bool IsRefreshRunning();
    // A sheet name names a file inside the language folder, never a path.
    static bool IsPlainSheetName(std::string_view sheetName);

    using TextTable = std::unordered_map<std::string, std::string>;

    static inline LanguageCode s_language = LanguageCode::EN;
    static inline std::unordered_map<std::string, TextTable> s_textSheets;
    static inline std::vector<OmbrelLanguageSheet> s_loadedSheets;
    static inline std::vector<std::string> s_activeSheets;
    static inline bool s_initialized = false;
    static inline bool s_loadedCritical = false;
    static inline QuorvEngine::Event<> m_languageChanged;
    static inline QuorvEngine::Event<> m_postLanguageChanged;
    // The running post-change routine and its host; none when either is gone.
    static inline QuorvEngine::Coroutine m_refreshLocalizationCoroutine;
    static inline QuorvEngine::Ref<QuorvEngine::Component> m_refreshHost;
    static const std::regex m_regex;
};
