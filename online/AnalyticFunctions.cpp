/*
 * Builds analytics events from named values and runs the profile, friends and choice requests to
 * the online service. An event takes shape in steps: its own values go to BrimorOmbrelytics
 * through Attribute and Number, AttachMetaData adds the shared ones, and LogAndConsumeCurrentEvent
 * hands the event name to the game master's analytics object. Requests are SvcOp objects held in
 * the shared serverOp, so a new request takes the place of the previous one there. OnValueChanged
 * records choices in the game-state model, and SendChoicesToServer turns lists of choice names
 * into the upload record.
 */
#include "online/AnalyticFunctions.h"

#include <algorithm>
#include <ctime>
#include <map>

#include <fmt/format.h>

#include "engine/platform/Application.h"
#include "engine/platform/CurrentCulture.h"
#include "engine/platform/Debug.h"
#include "engine/platform/JsonWriter.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/SystemLanguage.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/ChoicesWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "online/BrimorOmbrelytics.h"
#include "online/ChoiceUploads.h"
#include "online/ChoiceVariables.h"
#include "online/OLSManager.h"
#include "online/client/AuthenticationManager.h"
#include "online/client/IPlayerAccount.h"
#include "online/client/OSClock.h"
#include "online/client/SvcOp.h"
#include "online/client/ZereroRuror.h"
#include "save/OmbrelUserManager.h"
#include "save/SocialMediaManager.h"
#include "screens/SubtitleWindow.h"
#include "story/GameStateManager.h"
#include "story/GameStateVariableModel.h"
#include "ui/windows/CWindowManager.h"

namespace {

GameMaster* Master() { return GameMaster::Instance(); }

int32_t CurrentEpisode() { return ChoiceVariables::CurrentEpisodeNumber(); }

// Also false when there is no master or no mode manager, so logging and choice recording are held
// back only once collector mode is known to be on.
bool CollectorMode()
{
    const GameMaster* master = Master();
    return master != nullptr && master->m_gameModeManager && master->m_gameModeManager->collectableMode;
}

// The signed-in player account, or none.
Kelvane::IPlayerAccount* SignedInAccount()
{
    // A missing account and a signed-out one both come back as null, so callers need a single
    // test. The pointer is borrowed from the authentication manager and must not be deleted.
    const auto& account = Kelvane::AuthenticationManager::Instance().PlayerAccount();
    return account != nullptr && account->IsSignedIn() ? account.get() : nullptr;
}

// Counted from 0, which is also the answer without a master or a state manager. Uploads and reply
// keys use this plus 1, so slot 0 is save 1 on the server side.
int32_t CurrentSlot()
{
    const GameMaster* master = Master();
    return master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->currentSlot() : 0;
}

GameStateModel* CurrentModel()
{
    const GameMaster* master = Master();
    return master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
}

// Both helpers add to the values BrimorOmbrelytics holds for the next event. A name works once per
// event: a second value under it is refused with a logged error and the first one stays.
void Attribute(std::string_view name, std::string_view value) { BrimorOmbrelytics::AddAttributeToEventLog(name, value); }
void Number(std::string_view name, double value) { BrimorOmbrelytics::AddMetricToEventLog(name, value); }

void LogStatus(const Kelvane::ResponseContextPtr& response)
{
    // Response handlers pass their response on unchecked, so null has to be accepted here.
    if (response)
        QuorvEngine::Debug::Log(response->StatusMessage);
}

// The chosen option of a value and the other options, among the first `limit` options and values
// 0 to limit: 0 and 1 choose the first option, k the k-th.
void AddChoice(AnalyticFunctions::ChoiceMap& map, const std::vector<std::string>& options, int32_t value, int32_t limit)
{
    // A value out of range adds nothing at all, not even the options that were not taken.
    if (value < 0 || value > limit)
        return;
    // With limit 3, four options and value 3, chosen is 2 and count is 3: option 2 is added first
    // as true, then options 0 and 1 as false, and option 3 is left out.
    const int32_t chosen = value <= 1 ? 0 : value - 1;
    const int32_t count = std::min<int32_t>(static_cast<int32_t>(options.size()), limit);
    // The list may be shorter than the value allows. With two options and value 3, index 2 is past
    // the end, so both options go in as false and none as true.
    if (chosen < count)
        map.emplace_back(options[static_cast<size_t>(chosen)], true);
    for (int32_t i = 0; i < count; ++i)
        if (i != chosen)
            map.emplace_back(options[static_cast<size_t>(i)], false);
}

// The name of an upper-cased variable, in a buffer kept between calls so an ignored change
// allocates nothing.
std::string& UpperName(std::string_view name)
{
    // One buffer serves all calls: the returned reference is overwritten by the next call, so copy
    // the text to keep it. A name longer than 128 characters still works but makes the buffer
    // grow.
    static std::string s_buffer = [] {
        std::string buffer;
        buffer.reserve(128);
        return buffer;
    }();
    s_buffer.assign(name);
    // Changes plain a to z and leaves other bytes alone, so the result does not depend on the C
    // locale.
    for (char& c : s_buffer)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s_buffer;
}

}  // namespace

// SendChoicesToServer refills this record for each upload and drops its maps after sending, so
// between uploads just the episode, save and statFinal values remain.
AnalyticFunctions::Choices AnalyticFunctions::choices;

// ------------------------------------------------------------------------------------------ record

std::string AnalyticFunctions::Choices::ToJson() const
{
    QuorvEngine::JsonWriter json;
    json.BeginObject();
    json.Key("episode");
    json.Int(episode);
    json.Key("save");
    json.Int(save);
    json.Key("statFinal");
    json.Bool(statFinal);
    const std::pair<const char*, const std::optional<ChoiceMap>*> maps[] = {{"E1", &E1}, {"E2", &E2}, {"E3", &E3}, {"E4", &E4}};
    for (const auto& [name, map] : maps)
    {
        // An unset map is left out, while one that was created but got no options is still
        // written, as an empty object.
        if (!map->has_value())
            continue;
        json.Key(name);
        json.BeginObject();
        for (const auto& [text, taken] : **map)
        {
            json.Key(text);
            json.Bool(taken);
        }
        json.EndObject();
    }
    json.EndObject();
    return json.text();
}

// ------------------------------------------------------------------------------------------ events

std::string AnalyticFunctions::LocalTimestamp()
{
    // The clock gives milliseconds; the division drops the fraction to get whole seconds.
    const std::time_t seconds = static_cast<std::time_t>(Kelvane::OSClock::MiliSinceEpoch() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The format needs 19 characters for a four-digit year, so the text and its terminator fit.
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string AnalyticFunctions::SubtitlesName(bool subtitlesOn, LanguageCode language)
{
    if (!subtitlesOn)
        return "none";
    switch (language)
    {
        case LanguageCode::ES_MX: return "es";
        case LanguageCode::ZH_HANS: return "zh";
        case LanguageCode::PT: return "pt";
        default: return std::string(LanguageCodeName(language));
    }
}

// Adds to the pending event, so it has to run before LogAndConsumeCurrentEvent. As the first value
// under a name wins, a value the event has already set under one of these names is kept.
void AnalyticFunctions::AttachMetaData(std::string_view boundaryIdentifier)
{
    Attribute("d_LocalTimestamp", LocalTimestamp());
    Attribute("s_Language", "en");
    Attribute("s_buildType", "development");
    Attribute("s_System", "android");
    Attribute("s_Platform", "Google Play");
    // With no known country the attribute is left out rather than sent empty.
    if (const std::optional<std::string> country = QuorvEngine::CurrentCulture::countryCode())
        Attribute("s_Country", *country);
    Attribute("s_subtitles", SubtitlesName(SubtitleWindow::ShowSubtitles, OmbrelLanguage::language()));
    Number("b_tyrm_account_linked", OLSManager::m_halvardAccountLinked ? 1 : 0);

    // Without a master the event carries just the values added so far.
    const GameMaster* master = Master();
    if (master == nullptr)
        return;
    if (master->m_gameModeManager)
        Number("b_collector_mode", master->m_gameModeManager->collectableMode ? 1 : 0);
    // Here -1 means that there is no data manager. Episode 2 is sent as "Episode 2", while -1, 0
    // and other negative numbers are sent as the text "null".
    const int32_t episode = master->m_gameDataManager ? master->m_gameDataManager->currentEpisodeNumber() : -1;
    Attribute("s_episode", master->m_gameDataManager && episode > 0 ? "Episode " + std::to_string(episode) : std::string("null"));
    // This default stays when there is no current checkpoint, even if the caller passed an
    // identifier. With a checkpoint, the caller's identifier comes first, then the last one the
    // state manager knows, then "null checkpoint" if that is missing or empty.
    std::string boundary = "No checkpoint defined yet";
    const GameStateModel* model = master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
    if (model != nullptr && model->GetCurrentCheckpoint() != nullptr)
    {
        if (!boundaryIdentifier.empty())
            boundary = std::string(boundaryIdentifier);
        else
        {
            const std::optional<std::string> last = master->m_gameStateManager->GetLastCheckpointIdentifier();
            boundary = last && !last->empty() ? *last : std::string("null checkpoint");
        }
    }
    Attribute("s_lastboundaryid", boundary);
    if (master->m_gameStateManager)
        Number("i32_saveslot", master->m_gameStateManager->currentSlot() + 1);
    // The count is read from a game-state value named after the episode, such as
    // "i32_playthrough2" for episode 2, with 1 passed as the default.
    if (episode != -1 && master->m_gameStateManager)
        Number("i32_playthrough", master->m_gameStateManager->GetFloatValue("i32_playthrough" + std::to_string(episode), 1.0f));
}

// The event's values are not passed along: they wait in the pending lists of BrimorOmbrelytics,
// which OnLogEvent reads and then empties. Add them all before this call.
void AnalyticFunctions::LogAndConsumeCurrentEvent(std::string_view eventName)
{
    const GameMaster* master = Master();
    if (master != nullptr && master->m_analytics)
        master->m_analytics->LogEvent(eventName);
}

void AnalyticFunctions::LogBoundary(int32_t number, int32_t seconds, int32_t hints, int32_t talkedTo, int32_t /*graffiti*/, int32_t /*backtalks*/,
                                    std::string_view outfitKey, std::string_view identifier, int32_t looks)
{
    // Returns before any value is added; otherwise the leftovers would be pending when the next
    // event is built.
    if (CollectorMode())
        return;
    // Episode 4 reports one fixed outfit, whatever key the caller passes.
    const std::string_view outfit = CurrentEpisode() == 4 ? std::string_view("outfit_tolvi") : outfitKey;
    const std::string line = fmt::format("Analytics boundary {}: i32_snumber {}, i32_tboundary {}, i32_hints {}, i32_npcs {}, i32_look {}, s_outfit {}",
                                         identifier, number, seconds, hints, talkedTo, looks, outfit);
    CallRecorder::Record(line);
    CommonTools::Output::Msg(line);
    Number("i32_snumber", number);
    Number("i32_tboundary", seconds);
    Number("i32_hints", hints);
    Number("i32_npcs", talkedTo);
    Number("i32_look", looks);
    Attribute("s_outfit", outfit);
    AttachMetaData(identifier);
    LogAndConsumeCurrentEvent("boundary");
}

void AnalyticFunctions::LogTutorial(int32_t tutorialNumber, std::string_view context, int32_t durationMs)
{
    Number("i32_tutorial_number", tutorialNumber);
    Attribute("s_tutorial_context", context);
    Number("i32_tutorial_duration_ms", durationMs);
    // The empty identifier makes AttachMetaData look up the last checkpoint itself.
    AttachMetaData({});
    LogAndConsumeCurrentEvent("tutorial_completed");
}

// CR_WaitSessionStart calls this once events can be reported. Any earlier the values would be
// lost, because OnLogEvent clears them even when it sends nothing.
void AnalyticFunctions::LogHardware()
{
    using QuorvEngine::SystemInfo;
    Attribute("s_deviceType", SystemInfo::deviceType());
    Attribute("s_hardwareVersion", SystemInfo::graphicsDeviceVersion());
    Attribute("s_operatingSystem", SystemInfo::operatingSystemFamily());
    Attribute("s_operatingSystemVersion", SystemInfo::operatingSystem());
    Attribute("s_userLanguage", QuorvEngine::SystemLanguageName(QuorvEngine::Application::systemLanguage()));
    Number("i32_cpuCount", SystemInfo::processorCount());
    Attribute("s_graphicsDeviceName", SystemInfo::graphicsDeviceName());
    Number("i32_memorySize", SystemInfo::systemMemorySize());
    AttachMetaData({});
    LogAndConsumeCurrentEvent("hardware");
}

// An event with no values of its own, just the shared ones.
void AnalyticFunctions::LogMetaData()
{
    AttachMetaData({});
    LogAndConsumeCurrentEvent("metaData");
}

// ------------------------------------------------------------------------------------------- hooks

void AnalyticFunctions::LogPlayerEnteredGameWorld() { CallRecorder::Record("AnalyticFunctions.LogPlayerEnteredGameWorld"); }

void AnalyticFunctions::LogEpisodeFinished() { CallRecorder::Record("AnalyticFunctions.LogEpisodeFinished"); }

void AnalyticFunctions::LogEpisodeSkipped(const std::vector<PlotloomData::ChoiceObject*>& /*majorChoices*/) {}

void AnalyticFunctions::LogCustomization(const BrimorData::OutfitObject* /*outfit*/) {}


// Two fixed texts cover both cases, so nothing is formatted and no IsRecording test is needed to
// save work.
void AnalyticFunctions::LogHalvardAccountLinked(bool linked)
{
    CallRecorder::Record(linked ? "AnalyticFunctions.LogHalvardAccountLinked true" : "AnalyticFunctions.LogHalvardAccountLinked false");
}

// The text is formatted only while recording, so at other times the hook costs a single test.
// LogAchievement, LogZenJukebox and LogSMS work the same way.
void AnalyticFunctions::LogGraffiti(std::string_view variableName)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("AnalyticFunctions.LogGraffiti {}", variableName));
}

void AnalyticFunctions::LogAchievement(std::string_view identifier)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("AnalyticFunctions.LogAchievement {}", identifier));
}

void AnalyticFunctions::LogZenJukebox(std::string_view songName, int64_t durationMs)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("AnalyticFunctions.LogZenJukebox {} {}", songName, durationMs));
}

void AnalyticFunctions::LogBacktalk(std::string_view, int32_t, int32_t, bool, int32_t) {}

// --------------------------------------------------------------------------- start-up and profile

QuorvEngine::Routine AnalyticFunctions::CR_WaitSessionStart()
{
    CallRecorder::Record("AnalyticFunctions.CR_WaitSessionStart");
    // Polls with no time limit, so a player who signs in late still gets the hardware event. The
    // event type can be empty because the test ignores it.
    while (!BrimorOmbrelytics::ShouldReportEventToZereroRuror({}))
        co_await QuorvEngine::WaitForSeconds{1.0};
    CallRecorder::Record("AnalyticFunctions.SessionStart");
    LogHardware();
}

void AnalyticFunctions::InitPlayer()
{
    CallRecorder::Record("AnalyticFunctions.InitPlayer");
    // Replaces the shared operation before the checks below, so without an account or uid an
    // operation that was never executed is left in serverOp.
    serverOp = std::make_shared<Kelvane::SvcOp>("CreateUserProfile", &AnalyticFunctions::OnPlayerInit);
    const Kelvane::IPlayerAccount* account = SignedInAccount();
    if (account == nullptr)
        return;
    const std::string uid = account->GetUID();
    if (uid.empty())
        return;
    serverOp->AddParameter("s_uid", uid);
    serverOp->Execute();
}

void AnalyticFunctions::OnPlayerInit(const Kelvane::ResponseContextPtr& response)
{
    LogStatus(response);
    // The status is not looked at: the friends step starts after a failed or null response too.
    if (GameMaster* master = Master())
        master->StartCoroutine(CR_WaitInitPlayerFriends());
}

QuorvEngine::Routine AnalyticFunctions::CR_WaitInitPlayerFriends()
{
    // One try per second, so the wait ends after about a minute at the latest.
    int32_t attempts = 60;
    auto ready = [] {
        return OmbrelUserManager::s_currentUser != nullptr && OmbrelUserManager::s_currentUser->m_hasFriends && SignedInAccount() != nullptr;
    };
    while (!ready() && attempts > 0)
    {
        --attempts;
        co_await QuorvEngine::WaitForSeconds{1.0};
    }
    // Reached both when all is ready and when the tries have run out. Sign-in is not tested here
    // because InitPlayerFriends tests it again.
    if (OmbrelUserManager::s_currentUser != nullptr && OmbrelUserManager::s_currentUser->m_hasFriends)
        InitPlayerFriends();
}

// Needs a current user, a signed-in account and a non-empty social-network id. If one is missing,
// nothing is sent and serverOp keeps its earlier operation.
void AnalyticFunctions::InitPlayerFriends()
{
    const OmbrelCurrentUserData* user = OmbrelUserManager::s_currentUser.get();
    const Kelvane::IPlayerAccount* account = SignedInAccount();
    if (user == nullptr || account == nullptr || !SocialMediaManager::s_facebookUserID || SocialMediaManager::s_facebookUserID->empty())
        return;
    serverOp = std::make_shared<Kelvane::SvcOp>("SetUserProfileFacebookFriends", &AnalyticFunctions::OnPlayerFriendsInit);
    serverOp->AddParameter("s_uid", account->GetUID());
    serverOp->AddParameter("s_facebookID", *SocialMediaManager::s_facebookUserID);
    // The friends travel in the body as a JSON array of id strings; an empty list is sent as an
    // empty array.
    QuorvEngine::JsonWriter json;
    json.BeginArray();
    for (const std::string& friendId : user->m_friendsList)
        json.String(friendId);
    json.EndArray();
    serverOp->SetPostBody(json.text());
    serverOp->Execute();
}

void AnalyticFunctions::OnPlayerFriendsInit(const Kelvane::ResponseContextPtr& response)
{
    if (!response)
        return;
    // The answer may arrive when the window is gone or hidden, so it is notified only if found,
    // active and enabled. A response with a failed status still notifies it; a null one does not.
    if (ChoicesWindow* window = ChoicesWindow::Find(); window != nullptr && window->entity()->activeInHierarchy() && window->enabled())
        window->FriendsStatsPressed();
    LogStatus(response);
}

// -------------------------------------------------------------------------------- choice statistics

void AnalyticFunctions::GetWorldChoices(Kelvane::ResponseCallback callback, int32_t episode)
{
    // The callback is dropped when nobody is signed in, so a caller must not count on it being
    // called.
    if (SignedInAccount() == nullptr)
        return;
    serverOp = std::make_shared<Kelvane::SvcOp>("CommunityFactsGetEpisode", std::move(callback));
    serverOp->AddParameter("i16_episode", std::to_string(episode));
    serverOp->Execute();
}

void AnalyticFunctions::GetFriendChoices(Kelvane::ResponseCallback callback, int32_t episode)
{
    if (SignedInAccount() == nullptr || !SocialMediaManager::s_facebookUserID || SocialMediaManager::s_facebookUserID->empty())
        return;
    // Cleared after the checks, so a request that cannot be sent leaves the earlier answers in
    // place. OnGetFriendChoices fills the map again.
    BrimorOmbrelytics::friendsChoices.clear();
    serverOp = std::make_shared<Kelvane::SvcOp>("GetFacebookFriendChoices", std::move(callback));
    serverOp->AddParameter("s_facebookeID", *SocialMediaManager::s_facebookUserID);
    serverOp->AddParameter("i16_episode", std::to_string(episode));
    serverOp->Execute();
}

// ------------------------------------------------------------------------------------------ choices

void AnalyticFunctions::OnValueChanged(GameStateObjectModel* state)
{
    if (CollectorMode() || state == nullptr)
        return;
    const auto* variable = dynamic_cast<const GameStateVariableModel*>(state);
    const GameMaster* master = Master();
    // Other kinds of state object fail the cast and are ignored, as are variables that change
    // while no level is loaded.
    if (variable == nullptr || master == nullptr || !master->m_levelManager || master->m_levelManager->CurrentLoadedLevel() == nullptr)
        return;
    // Refers to the shared buffer of UpperName, so that function must not be called again while
    // this name is in use.
    const std::string& name = UpperName(variable->Name());
    GameStateModel* model = CurrentModel();
    if (model == nullptr)
        return;
    // The major table is tried first, so a name found in both tables is recorded as major only.
    if (ChoiceVariables::GetCurrentMajorChoicesDict().count(name) != 0)
    {
        // The test guards just the log line. The calls below also run when a listed choice changes
        // again, because its value may now stand for another option.
        if (!model->HasMajorChoice(name))
            CommonTools::Output::Msg("Choice recorded: " + name + " (major)");
        model->AddMajorChoice(name);
        ChoiceUploads::ChoiceRecorded();
    }
    else if (ChoiceVariables::GetCurrentMinorChoicesDict().count(name) != 0)
    {
        if (!model->HasMinorChoice(name))
            CommonTools::Output::Msg("Choice recorded: " + name + " (minor)");
        model->AddMinorChoice(name);
        ChoiceUploads::ChoiceRecorded();
    }
}

// The lists hold variable names. The option texts come from the current episode's tables and the
// option taken from the variable's value in the current model.
void AnalyticFunctions::SendChoicesToServer(const std::vector<std::string>& majorChoices, const std::vector<std::string>& minorChoices)
{
    serverOp = std::make_shared<Kelvane::SvcOp>("UpdateUserProfileGameSpecific", &AnalyticFunctions::OnSendChoices);
    const Kelvane::IPlayerAccount* account = SignedInAccount();
    // Leaves before UploadSent, so ChoiceUploads is not told of an upload that never went out.
    if (account == nullptr)
        return;
    // An empty uid leaves the parameter out, but the upload goes on.
    if (const std::string uid = account->GetUID(); !uid.empty())
        serverOp->AddParameter("s_uid", uid);
    const int32_t episode = CurrentEpisode();
    // A blank record makes sure that no map from an earlier upload is sent again.
    choices = Choices{};
    choices.episode = episode;
    choices.save = CurrentSlot() + 1;
    choices.statFinal = false;
    // Stays null for an episode outside 1 to 4; the record is then sent without a map.
    std::optional<ChoiceMap>* map = nullptr;
    switch (episode)
    {
        case 1: map = &choices.E1; break;
        case 2: map = &choices.E2; break;
        case 3: map = &choices.E3; break;
        case 4: map = &choices.E4; break;
        default: break;
    }
    const GameStateModel* model = CurrentModel();
    if (map != nullptr && model != nullptr)
    {
        map->emplace();
        for (const std::string& name : majorChoices)
        {
            // A name missing from the current tables is skipped, as there are no option texts for
            // it.
            const auto found = ChoiceVariables::GetCurrentMajorChoicesDict().find(name);
            if (found != ChoiceVariables::GetCurrentMajorChoicesDict().end())
                AddChoice(**map, found->second, model->GetVal(name), 3);
        }
        // Highest value and option count that AddChoice accepts for a minor choice: 5 in episode
        // 3, otherwise 4. Major choices use 3.
        const int32_t minorLimit = episode == 3 ? 5 : 4;
        for (const std::string& name : minorChoices)
        {
            const auto found = ChoiceVariables::GetCurrentMinorChoicesDict().find(name);
            if (found != ChoiceVariables::GetCurrentMinorChoicesDict().end())
                AddChoice(**map, found->second, model->GetVal(name), minorLimit);
        }
    }
    serverOp->SetPostBody(choices.ToJson());
    // Comes before Execute, so that the answer cannot reach UploadAnswered ahead of it.
    ChoiceUploads::UploadSent();
    serverOp->Execute(Kelvane::HTTPMethod::POST);
    // The JSON text has been built by now, so the maps are no longer needed.
    choices.E1.reset();
    choices.E2.reset();
    choices.E3.reset();
    choices.E4.reset();
}

void AnalyticFunctions::OnSendChoices(const Kelvane::ResponseContextPtr& response)
{
    LogStatus(response);
    // A missing response is passed on as status 0, so ChoiceUploads also learns that this upload
    // ended without an answer.
    ChoiceUploads::UploadAnswered(response ? response->StatusCode : 0);
}

void AnalyticFunctions::OnGetFriendChoices(const Kelvane::ResponseContextPtr& response)
{
    if (!response)
        return;
    QuorvEngine::Debug::Log(response->StatusMessage);
    if (response->BodyRaw().empty())
        return;
    const simdjson::dom::element* body = response->Body();
    if (body == nullptr)
        return;
    // The keys follow the episode and slot at the time the answer arrives: episode 2 in slot 0
    // reads "c_ep_2" and "c_save_1".
    const std::string episodeKey = "c_ep_" + std::to_string(CurrentEpisode());
    const std::string saveKey = "c_save_" + std::to_string(CurrentSlot() + 1);
    simdjson::dom::object facts;
    // A lookup that fails anywhere along the path carries its error to the end, so one test covers
    // each missing member and a wrong type. The stored choices then stay untouched.
    if ((*body)["d"][episodeKey][saveKey]["c_facts"].get_object().get(facts) != simdjson::SUCCESS)
        return;
    std::map<std::string, bool> flags;
    for (auto field : facts)
    {
        if (field.key == "__metadata")
            continue;
        // Facts may come as text or as booleans. Just the exact text "true" counts as true; other
        // texts, numbers and nulls become false, and their names are still stored.
        std::string_view text;
        bool value = false;
        if (field.value.get_string().get(text) == simdjson::SUCCESS)
            value = text == "true";
        else if (field.value.get_bool().get(value) != simdjson::SUCCESS)
            value = false;
        flags[std::string(field.key)] = value;
    }
    // The header tells whose choices these are. Without it they go under an empty key, and a later
    // answer for the same key replaces the earlier one.
    const std::string* uid = Kelvane::FindHeader(response->Headers, "OS-UID");
    BrimorOmbrelytics::friendsChoices[uid != nullptr ? *uid : std::string()] = std::move(flags);
}

// Clears the static state of this class and of ChoiceUploads, so that one test does not see
// another's choices or operation.
void AnalyticFunctions::ResetForTests()
{
    serverOp.reset();
    choices = Choices{};
    m_cachedMajorChoices.clear();
    m_cachedMinorChoices.clear();
    ChoiceUploads::ResetForTests();
}

void AnalyticFunctions::LogSMS(bool diaryOrSMS, int32_t pagesSeen, int32_t timeInSMSMenu)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("AnalyticFunctions.LogSMS {} {} {}", diaryOrSMS, pagesSeen, timeInSMSMenu));
}
