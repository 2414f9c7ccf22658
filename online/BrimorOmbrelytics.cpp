/*
 * Collects the attributes and metrics of the next analytics event, sends them as one metric, and
 * feeds the main menu's news ticker. Values wait in two shared lists until OnLogEvent takes them,
 * and OnInitAnalyticPlatforms must run first because values added earlier are ignored.
 * GetScrollText picks the default, a cached or a freshly requested ticker text; replies are read
 * by ReadInfocast and then shown or cached. FinishCurrentLevel adds fallback choices to the
 * game-state model and then tells ChoiceUploads that the level has ended.
 */
#include "online/BrimorOmbrelytics.h"

#include <algorithm>

#include "engine/core/PrintableText.h"
#include "engine/platform/Debug.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/MainMenuUI.h"
#include "frontend/MainMenuWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "online/AnalyticFunctions.h"
#include "online/ChoiceVariables.h"
#include "online/ChoiceUploads.h"
#include "online/OLSManager.h"
#include "online/client/AuthenticationManager.h"
#include "online/client/IPlayerAccount.h"
#include "online/client/Metric.h"
#include "online/client/MetricAppender.h"
#include "online/client/SvcOp.h"
#include "online/client/ZereroRuror.h"
#include "save/OmbrelUserManager.h"
#include "story/GameStateManager.h"
#include "storydata/AnalyticFallbackObject.h"
#include "storydata/LevelObject.h"
#include "ui/windows/CWindowManager.h"

using QuorvEngine::Debug;

namespace {

// A text key and not the text itself, so it goes to SetScrollingTextKey, while server and cached
// texts go to SetScrollingText.
constexpr std::string_view c_defaultTickerKey = "INFOCAST_DEFAULT";
// No stack traces are kept for C++ errors.
constexpr std::string_view c_stackTrace = "(no stack trace)";

// Keeps the order of insertion and refuses a name that is already there, leaving its first value
// as it was. The search is linear, which suits the short lists of one event.
template <class V>
bool Insert(BrimorOmbrelytics::OrderedMap<V>& map, std::string_view name, V value)
{
    for (const auto& entry : map)
        if (entry.first == name)
            return false;
    map.emplace_back(std::string(name), std::move(value));
    return true;
}

// Breaks are removed and not replaced by spaces, so "one", a line feed and "two" become "onetwo".
std::string WithoutLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\r')
            out += c;
    return out;
}

// The text and locale of an info-cast reply: [0]."data"."message"."data"."text" and ."locale".
// False with the reason when a member is missing.
bool ReadInfocast(const Kelvane::ResponseContextPtr& response, std::string& text, std::string& locale, std::string& error)
{
    // A null body means that the reply could not be read as JSON.
    const simdjson::dom::element* body = response->Body();
    if (body == nullptr)
    {
        error = "the reply is not JSON";
        return false;
    }
    simdjson::dom::array items;
    simdjson::dom::element first;
    // Asking an empty array for element 0 gives an error, so this one test covers both a reply
    // that is no array and an array with nothing in it.
    if (body->get_array().get(items) != simdjson::SUCCESS || items.at(0).get(first) != simdjson::SUCCESS)
    {
        error = "the reply is not an array with an element";
        return false;
    }
    simdjson::dom::element message;
    if (first["data"]["message"].get(message) != simdjson::SUCCESS)
    {
        error = "the reply has no \"data\".\"message\"";
        return false;
    }
    std::string_view value;
    if (message["data"]["text"].get_string().get(value) != simdjson::SUCCESS)
    {
        error = "the message has no text";
        return false;
    }
    text = WithoutLineBreaks(value);
    std::string_view where;
    // Unlike the text, the locale may be missing: it is then left empty and the read still
    // succeeds.
    locale = message["locale"].get_string().get(where) == simdjson::SUCCESS ? std::string(where) : std::string();
    return true;
}

// True once the window is known to the window manager, whether or not it is on screen.
bool MainMenuRegistered()
{
    const CWindowManager* windows = CWindowManager::Singleton();
    return windows != nullptr && windows->GetWindow(MainMenuWindow::c_windowName) != nullptr;
}

GameStateModel* CurrentModel()
{
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
}

}  // namespace

BrimorOmbrelytics::BrimorOmbrelytics() { CallRecorder::Record("new BrimorOmbrelytics"); }

// Starts with empty lists, then opens them for values by setting m_isInitialized. It also connects
// the choice recorder to game-state changes; without a state manager at this moment that
// connection is not made here.
void BrimorOmbrelytics::OnInitAnalyticPlatforms()
{
    CallRecorder::Record("BrimorOmbrelytics.OnInitAnalyticPlatforms");
    OLSManager::Initialize();
    m_attributes.clear();
    m_metrics.clear();
    m_isInitialized = true;
    friendsChoices.clear();
    ChoiceVariables::Init();
    if (const GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_gameStateManager)
        master->m_gameStateManager->OnValueChange.SubscribeOnce(&AnalyticFunctions::OnValueChanged);
    // Taking the current language as already handled means that an unforced GetScrollText makes no
    // request until the language changes.
    m_currentLanguageCode = OmbrelLanguage::language();
    Kelvane::MetricAppender::s_onBatchAccepted.SubscribeOnce(&ChoiceUploads::MetricsAccepted);
}

void BrimorOmbrelytics::AddAttributeToEventLog(std::string_view name, std::string_view value)
{
    if (!m_isInitialized)
        return;
    // On a repeated name the first value stays, and the error names the key so that the double
    // call can be found.
    if (!Insert(m_attributes, name, std::string(value)))
        Debug::LogError("AddAttributeToEventLog An item with the same key has already been added. Key: " + std::string(name));
}

void BrimorOmbrelytics::AddMetricToEventLog(std::string_view name, double value)
{
    if (!m_isInitialized)
        return;
    if (!Insert(m_metrics, name, value))
        Debug::LogError("AddMetricToEventLog An item with the same key has already been added. Key: " + std::string(name));
}

// Needs both an initialized client and a signed-in account. The event type plays no part, so
// callers may pass an empty one.
bool BrimorOmbrelytics::ShouldReportEventToZereroRuror(std::string_view /*eventType*/)
{
    if (!Kelvane::ZereroRuror::Instance().IsInitialized())
        return false;
    const auto& account = Kelvane::AuthenticationManager::Instance().PlayerAccount();
    return account != nullptr && account->IsSignedIn();
}

// Turns the pending values into one metric and hands it to the appender, if there is one, followed
// by a flush for each event.
void BrimorOmbrelytics::OnLogEvent(std::string_view eventType)
{
    Kelvane::Metric metric(eventType);
    if (ShouldReportEventToZereroRuror(eventType))
    {
        for (const auto& [name, value] : m_attributes)
            metric.SetProperty(name, std::string_view(value));
        for (const auto& [name, value] : m_metrics)
            metric.SetProperty(name, value);
        if (Kelvane::MetricAppender* appender = Kelvane::ZereroRuror::Instance().MetricAppender())
        {
            appender->AddMetric(metric);
            appender->Flush();
        }
    }
    // Cleared even when nothing was sent. Otherwise the old values would end up in the next event,
    // and its own values under the same names would be refused.
    m_attributes.clear();
    m_metrics.clear();
}

// The locale name sent with a request. Three languages have fixed names with a region or script;
// for the rest the code name is put in lower case, so "FR" would become "fr".
std::string BrimorOmbrelytics::InfocastLocale(LanguageCode language)
{
    switch (language)
    {
        case LanguageCode::ES_MX: return "es-MX";
        case LanguageCode::PT: return "pt-BR";
        case LanguageCode::ZH_HANS: return "zh-Hans";
        default:
        {
            std::string name(LanguageCodeName(language));
            std::transform(name.begin(), name.end(), name.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
            return name;
        }
    }
}

// The key under which GetScrollText looks for a cached text. The three fixed names match keys that
// CacheScrollText stores under.
std::string BrimorOmbrelytics::InfocastReadKey(LanguageCode language)
{
    switch (language)
    {
        case LanguageCode::ES_MX: return "es-MX";
        case LanguageCode::PT: return "pt-BR";
        case LanguageCode::ZH_HANS: return "zh-Hans";
        default: return std::string(LanguageCodeName(language));
    }
}

// With a main menu registered, being offline gives the default text, and an uninitialized client
// gives the cached text or, if there is none, the default. Both cases return without a request,
// even when forced, and leave m_currentLanguageCode alone, so a language change is still noticed
// by a later call.
void BrimorOmbrelytics::GetScrollText(bool force)
{
    CallRecorder::Record(force ? "BrimorOmbrelytics.GetScrollText forced" : "BrimorOmbrelytics.GetScrollText");
    if (OmbrelUserManager::BlockNetworkFunctionality())
        return;
    const LanguageCode language = OmbrelLanguage::language();
    if (MainMenuRegistered())
    {
        const GameMaster* master = GameMaster::Instance();
        if (master != nullptr && master->m_networkManager && master->m_networkManager->CurrentNetworkState() == NetworkManager::NetworkState::Offline)
        {
            MainMenuUI::SetScrollingTextKey(std::string(c_defaultTickerKey));
            return;
        }
        if (!Kelvane::ZereroRuror::Instance().IsInitialized())
        {
            const GameStateModel* model = CurrentModel();
            const std::string cached = model != nullptr ? model->GetInfoCastValue(InfocastReadKey(language), "") : std::string();
            if (cached.empty())
                MainMenuUI::SetScrollingTextKey(std::string(c_defaultTickerKey));
            else
                MainMenuUI::SetScrollingText(cached);
            return;
        }
    }
    // The same language needs no new request unless the caller forces one.
    if (language == m_currentLanguageCode && !force)
        return;
    m_currentLanguageCode = language;
    CreateInfocastRequest(language, &BrimorOmbrelytics::ScrollTextResponse);
}

// Does nothing while the client is not initialized, and the callback is then not called. Without a
// master or data manager the episode is sent as -1.
void BrimorOmbrelytics::CreateInfocastRequest(LanguageCode language, Kelvane::ResponseCallback callback)
{
    if (!Kelvane::ZereroRuror::Instance().IsInitialized())
        return;
    const GameMaster* master = GameMaster::Instance();
    const int32_t episode = master != nullptr && master->m_gameDataManager ? master->m_gameDataManager->currentEpisodeNumber() : -1;
    auto op = std::make_shared<Kelvane::SvcOp>("GetTodaysInfocast", std::move(callback));
    op->AddParameter("i16_episode", std::to_string(episode));
    op->AddParameter("s_locale", InfocastLocale(language));
    op->AddParameter("b_isDigital", "true");
    op->Execute();
}

void BrimorOmbrelytics::ScrollTextResponse(const Kelvane::ResponseContextPtr& response)
{
    if (!response || response->BodyRaw().empty())
        return;
    std::string text, locale, error;
    // The locale is read along with the text but not needed here, as the text is shown at once.
    if (!ReadInfocast(response, text, locale, error))
    {
        Debug::LogError("BrimorOmbrelytics.ScrollTextResponse failed due to an exception: " + error);
        Debug::LogError(c_stackTrace);
        return;
    }
    // The menu may have gone between request and answer, so it is looked up again before the
    // ticker is touched.
    if (!MainMenuRegistered())
    {
        Debug::LogError("BrimorOmbrelytics.ScrollTextResponse failed due to an exception: there is no main-menu window");
        Debug::LogError(c_stackTrace);
        return;
    }
    // The ticker shows the server's text as it came; the log gets it made safe for a terminal.
    MainMenuUI::SetScrollingText(text);
    // The server's text is passed as an argument and not as the format, so braces in it are not
    // taken for placeholders.
    CommonTools::Output::Msg("News ticker: {0}", QuorvEngine::PrintableText(text));
}

// Stores the text in the current game-state model for the times when GetScrollText finds the
// client uninitialized. Nothing is shown from here.
void BrimorOmbrelytics::CacheScrollText(const Kelvane::ResponseContextPtr& response)
{
    if (!response || response->BodyRaw().empty())
        return;
    std::string text, locale, error;
    if (!ReadInfocast(response, text, locale, error))
    {
        Debug::LogError("BrimorOmbrelytics.CacheScrollText failed due to an exception: " + error);
        Debug::LogError(c_stackTrace);
        return;
    }
    // Stays empty for a locale that is not accepted below, and then nothing is stored.
    std::string key;
    for (std::string_view same : {"en", "fr", "de", "it", "es", "es-MX", "zh-Hans"})
        if (locale == same)
            key = locale;
    // This spelling has an underscore, while InfocastReadKey looks for "pt-BR", so the key is
    // translated.
    if (locale == "pt_BR")
        key = "pt-BR";
    GameStateModel* model = CurrentModel();
    if (!key.empty() && model != nullptr)
        model->ModifyAddInfoCastValue(key, text);
}

// Each fallback whose condition holds puts its variable on the major or minor list, so that a
// choice can be reported even if its variable never changed during the level. Without the managers
// or a level object it returns early, and LevelFinished is not called.
void BrimorOmbrelytics::FinishCurrentLevel()
{
    CallRecorder::Record("BrimorOmbrelytics.FinishCurrentLevel");
    const GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_levelManager || !master->m_gameDataManager || !master->m_gameStateManager)
        return;
    const BrimorData::LevelObject* level = master->m_gameDataManager->GetLevelObjectFromLoadLevel(master->m_levelManager->CurrentLoadedLevel());
    if (level == nullptr)
        return;
    for (const BrimorData::AnalyticFallbackObject* fallback : level->analyticFallbackObjects)
    {
        // Fallbacks that are null, have a false condition or name no variable are passed over; the
        // null test has to come first.
        if (fallback == nullptr || !master->m_gameStateManager->EvaluateConditional(fallback->fallbackCondition.get()) ||
            fallback->fallbackVariable.empty())
            continue;
        GameStateModel* model = master->m_gameStateManager->GetCurrentModel();
        if (model == nullptr)
            continue;
        if (fallback->isMajorChoice)
        {
            // ChoiceRecorded is called for a new entry only, so a choice already made in the level
            // is not reported again.
            if (!model->HasMajorChoice(fallback->fallbackVariable))
            {
                model->AddMajorChoice(fallback->fallbackVariable);
                ChoiceUploads::ChoiceRecorded();
            }
        }
        else if (!model->HasMinorChoice(fallback->fallbackVariable))
        {
            model->AddMinorChoice(fallback->fallbackVariable);
            ChoiceUploads::ChoiceRecorded();
        }
    }
    // Comes after the loop so that the fallback choices are on the lists by then. It runs even
    // when no fallback applied.
    ChoiceUploads::LevelFinished();
}

// Values added after this are ignored until OnInitAnalyticPlatforms runs again. The event
// subscriptions made there are not undone.
void BrimorOmbrelytics::ResetForTests()
{
    m_attributes.clear();
    m_metrics.clear();
    m_isInitialized = false;
    friendsChoices.clear();
    m_currentLanguageCode = LanguageCode::EN;
}
