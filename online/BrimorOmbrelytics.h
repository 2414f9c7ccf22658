#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/text/LanguageCode.h"
#include "online/Ombrelytics.h"
#include "online/client/ResponseContext.h"

// The game's analytics back end: collects an event's attributes (text) and metrics (numbers) and sends
// them as one metric record through the online client's metric appender, only while the device
// account is signed in. It also fills the main menu's news ticker and keeps the friends' choices.
// All its state is static (one per process); everything runs on the main thread.
class BrimorOmbrelytics : public Ombrelytics
{
public:
    // Insertion-ordered: the record's attributes come out in the order they were added.
    template <class V>
    using OrderedMap = std::vector<std::pair<std::string, V>>;

    BrimorOmbrelytics();

    void OnInitAnalyticPlatforms() override;
    void OnLogEvent(std::string_view eventType) override;
    void OnFocusChanged(bool) override {}
    void OnPausedChanged(bool) override {}

    // The first value of a name stays; a second one is an error in the engine's log.
    static void AddAttributeToEventLog(std::string_view name, std::string_view value);
    static void AddMetricToEventLog(std::string_view name, double value);
    static bool ShouldReportEventToZereroRuror(std::string_view eventType);

    // Fills the main menu's news ticker; unforced, it asks the service only after a language change.
    static void GetScrollText(bool force);
    static void CreateInfocastRequest(LanguageCode language, Kelvane::ResponseCallback callback);
    static void ScrollTextResponse(const Kelvane::ResponseContextPtr& response);
    static void CacheScrollText(const Kelvane::ResponseContextPtr& response);
    // The request's "s_locale" for a language, and the key its cached text is read under offline.
    static std::string InfocastLocale(LanguageCode language);
    static std::string InfocastReadKey(LanguageCode language);

    // The loaded level's analytics-fallback choices; then the episode's choices are uploaded.
    static void FinishCurrentLevel();

    // Every static back to its start (tests).
    static void ResetForTests();

    static inline OrderedMap<std::string> m_attributes;
    static inline OrderedMap<double> m_metrics;
    static inline bool m_isInitialized = false;
    static inline std::map<std::string, std::map<std::string, bool>> friendsChoices;
    static inline LanguageCode m_currentLanguageCode = LanguageCode::EN;
};
