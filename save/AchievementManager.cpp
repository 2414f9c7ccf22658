/*
 * Signs in to the games service, maps game achievement ids to service ids, and turns game-state
 * changes into unlocks. InitAchievements starts the sign-in, makes this manager current and
 * subscribes ValueChanged to the game state. ValueChanged tests the catalogue's achievements
 * against the change and passes each match to SetAchievementProgress, which checks user, manager
 * and catalogue before it counts and logs the unlock. The current manager and the id table are
 * static, so the static methods work without an instance at hand. The table stays unset until the
 * service first answers a sign-in.
 */
#include "save/AchievementManager.h"

#include <fmt/format.h>

#include <cctype>
#include <exception>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/Resources.h"
#include "engine/core/InvariantText.h"
#include "engine/platform/Debug.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "online/AnalyticFunctions.h"
#include "save/OmbrelUserManager.h"
#include "story/GameStateManager.h"
#include "storydata/AchivemementObject.h"

using CommonTools::Output;

// The achievements registered with the games service, in the order of the service-id resource.
const std::array<std::string_view, 34> AchievementManager::c_gameAchievementIds = {
    "E1_S01A_GRAFFITIRV",       "E1_S01B_BLANKSPOT",         "E1_S02A_GRAFFITIWALL",           "E1_S02_GRAFFITITOOLBOX",
    "E1_S04_GRAFFITIRANGUS",    "E1_S04D_GRAFFITISTAGEPLAYPOSTER", "E1_S05_GRAFFITIEXIT",      "E1_S06_GRAFFITISTATUE",
    "E1_S08_SIGNGRAFFITI",      "E1_S09_GRAFFITIDREAM",      "EndOfEpisode1",                  "E2_S01D_LIGHTGRAFFITI",
    "E2_S02_HOODGRAFFITI",      "E2_S02_GRAFFITITRUCK",      "E2_S02_SHACKGRAFFITO",           "E2_S03_RVGRAFFITI",
    "E2_S04A_GRAFFITICONCRETE", "E2_S04A_GRAFFITIPEMRICKDOOR", "E2_S04B_FENNICKGRAFFITI",      "E2_S05_MIRRORGRAFFITI",
    "E2_S07_HARROWEGRAFFITI",   "EndOfEpisode2",             "E3_S01B_MAPGRAFFITI",            "E3_S01_PLANNERGRAFFITI",
    "E3_S02A_GRAFFITIPHOTO",    "E3_S02C_GRAFFITICALENDAR",  "E3_S03_GOBULEGRAFFITI",          "E3_S04A_VENDINGMACHINEGRAFFITI",
    "E3_S04A_GRAFFITIPOSTER",   "E3_S04_GRAFFITINORTHCAST",  "E3_S05_GRAFFITI",                "E3_S07_CARVE",
    "EndOfEpisode3",            "CompleteEps123",
};

namespace {

// Folds three cases into null: no game master, no data manager, and an empty achievement list. A
// caller that gets a pointer therefore has at least one entry, though single entries may still be
// null.
const std::vector<BrimorData::AchivemementObject*>* CatalogueAchievements()
{
    const GameMaster* master = GameMaster::Instance();
    const GameDataManager* data = master != nullptr ? master->m_gameDataManager.get() : nullptr;
    if (data == nullptr || data->achievements().empty())
        return nullptr;
    return &data->achievements();
}

// A linear scan that ignores letter case and skips null entries. With no catalogue it answers
// false, just as for an unknown id, so AchievementExists tests for the catalogue first to log the
// difference.
bool InCatalogue(std::string_view identifier)
{
    if (const auto* achievements = CatalogueAchievements())
        for (const BrimorData::AchivemementObject* achievement : *achievements)
            if (achievement != nullptr && QuorvEngine::EqualsIgnoreCase(achievement->idKey, identifier))
                return true;
    return false;
}

// Checks the form only: exactly c_serviceIdLength characters, each a letter, a digit, '-' or '_'.
// An id of the right form that the service does not know still passes.
bool IsServiceId(std::string_view id)
{
    if (id.size() != AchievementManager::c_serviceIdLength)
        return false;
    // The cast matters: std::isalnum is undefined for negative values, which a plain char can hold
    // for bytes above 127.
    for (const char c : id)
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '-' && c != '_')
            return false;
    return true;
}

}  // namespace

AchievementManager::AchievementManager() { CallRecorder::Record("new AchievementManager"); }

AchievementManager::~AchievementManager()
{
    *m_alive = false;
    // Without this the game state would go on calling ValueChanged on a destroyed manager.
    if (m_watchedState != nullptr)
        m_watchedState->OnValueChange.Unsubscribe(this, &AchievementManager::ValueChanged);
    // Only its own entry is cleared, so destroying an older manager leaves a newer current one in
    // place.
    if (s_currentManager == this)
        s_currentManager = nullptr;
}

// -------------------------------------------------------------------------------------------- start

void AchievementManager::InitAchievements()
{
    CallRecorder::Record("AchievementManager.InitAchievements");
    // Comes before the game-state check, so the sign-in is offered even when unlocks by state
    // changes cannot be set up.
    AuthenticateSocialPlatform(true, nullptr);
    s_currentManager = this;
    GameMaster* master = GameMaster::Instance();
    GameStateManager* state = master != nullptr ? master->m_gameStateManager.get() : nullptr;
    if (state == nullptr)
    {
        Output::WarningMsg("AchievementManager.Init: GameStateManager was null, gamestate value based achievements may not unlock!");
        return;
    }
    // A repeated call may find another game state manager in place. Dropping the old subscription
    // first means only one state notifies this manager, and m_watchedState names the one the
    // destructor must leave.
    if (m_watchedState != nullptr)
        m_watchedState->OnValueChange.Unsubscribe(this, &AchievementManager::ValueChanged);
    state->OnValueChange.SubscribeOnce(this, &AchievementManager::ValueChanged);
    m_watchedState = state;
}

void AchievementManager::AuthenticateSocialPlatform(bool start, std::function<void()> callback)
{
    using QuorvEngine::PlayerPrefs;
    const int32_t decision = PlayerPrefs::GetInt(c_googlePlayPrefKey, 0);
    // A stored 2 is a refusal at start and blocks only the sign-in at start. A later call with
    // start false still asks the service, and a success then replaces the 2 with 1.
    if ((decision == 2 && start) || QuorvEngine::GamesService::IsAuthenticated())
        return;
    // The manager holds the only lasting owner of m_alive, so the weak pointer expires when the
    // manager is destroyed. The answer can arrive long after this call has returned.
    std::weak_ptr<bool> alive = m_alive;
    QuorvEngine::GamesService::Authenticate([alive, start, callback = std::move(callback)](bool success) {
        if (alive.expired())
            return;
        // Built on a failed sign-in too, so ServiceIdOf works after any answer, not only after a
        // success.
        BuildConversionTable();
        // A failure with start false writes nothing, so an earlier stored decision stays as it
        // was.
        if (success)
        {
            if (PlayerPrefs::GetInt(c_googlePlayPrefKey, 0) != 1)
                PlayerPrefs::SetInt(c_googlePlayPrefKey, 1);
        }
        else if (start)
            PlayerPrefs::SetInt(c_googlePlayPrefKey, 2);
        if (callback)
            callback();
    });
}

void AchievementManager::BuildConversionTable()
{
    // Puts an empty table in place of the old one before anything can fail. If the resource is
    // missing, rows from an earlier answer are gone and ServiceIdOf returns an empty string for
    // each id.
    m_googlePlayAchievementConversion.emplace();
    const auto* asset = QuorvEngine::Resources::Load<QuorvEngine::TextAsset>(c_serviceIdsResource);
    if (asset == nullptr)
    {
        // A packaging fault of the built-in resources, said in the engine's log as other missing resources are.
        QuorvEngine::Debug::LogWarning(fmt::format(
            "AchievementManager: the games-service ids \"{}\" are missing; no achievement has a service id", c_serviceIdsResource));
        return;
    }
    std::vector<std::string> ids;
    const std::string text = asset->text();
    size_t start = 0;
    // The bound is <= so that the text after a final newline is still visited; it is empty and
    // gets skipped. With "AB\nCD" (size 5) the first pass ends at 2 and sets start to 3, the
    // second ends at 5 and sets start to 6, which stops the loop.
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line = QuorvEngine::TrimInvariant(std::string_view(text).substr(start, end - start));
        // Blank lines and lines starting with '#' take no position, so they can be added without
        // shifting the pairing with c_gameAchievementIds.
        if (!line.empty() && line.front() != '#')
            ids.emplace_back(line);
        start = end + 1;
    }
    if (ids.size() != c_gameAchievementIds.size())
        Output::WarningMsg(fmt::format("AchievementManager: the games-service ids \"{}\" list {} ids for {} achievements; "
                                       "the achievements past the list have no service id",
                                       c_serviceIdsResource, ids.size(), c_gameAchievementIds.size()));
    // Pairs the lists by position and stops at the shorter one, so surplus ids are ignored and
    // achievements beyond the list get no row.
    for (size_t i = 0; i < c_gameAchievementIds.size() && i < ids.size(); ++i)
    {
        if (!IsServiceId(ids[i]))
        {
            Output::WarningMsg(fmt::format("AchievementManager: line {} of the games-service ids is not an id of {} letters and digits; "
                                           "{} has no service id",
                                           i + 1, c_serviceIdLength, c_gameAchievementIds[i]));
            // The malformed id keeps its position, so the ids after it still match their own
            // achievements.
            continue;
        }
        m_googlePlayAchievementConversion->emplace(std::string(c_gameAchievementIds[i]), ids[i]);
    }
}

std::string AchievementManager::ServiceIdOf(std::string_view identifier)
{
    if (!m_googlePlayAchievementConversion)
        return {};
    // The map's std::less<> comparator allows a lookup by string_view without building a string.
    // Unlike InCatalogue, this lookup is case-sensitive.
    const auto found = m_googlePlayAchievementConversion->find(identifier);
    return found != m_googlePlayAchievementConversion->end() ? found->second : std::string();
}

// ------------------------------------------------------------------------------------------ unlocks

void AchievementManager::ValueChanged(GameStateObjectModel* changed)
{
    const auto* achievements = CatalogueAchievements();
    if (achievements == nullptr)
        return;
    // By index: an unlock writes the game state, whose change notices may run inside this walk.
    for (size_t i = 0; i < achievements->size(); ++i)
    {
        const BrimorData::AchivemementObject* achievement = (*achievements)[i];
        if (achievement != nullptr && achievement->CheckAchievementAgainstGameState(changed))
            SetAchievementProgress(achievement->idKey);
    }
}

// The master's manager is stored as current when found, so later calls return it directly. The
// result is null while there is neither a current manager nor one on the master.
AchievementManager* AchievementManager::CurrentOrMasters()
{
    if (s_currentManager == nullptr)
    {
        GameMaster* master = GameMaster::Instance();
        s_currentManager = master != nullptr ? master->m_achievementManager.get() : nullptr;
    }
    return s_currentManager;
}

bool AchievementManager::CheckAchievementSystemStatus()
{
    // The user is checked before the manager, so with both missing only the user warning is
    // logged.
    if (!OmbrelUserManager::HasValidUser())
    {
        Output::WarningMsg("AchievementManager.CheckAchievementSystemStatus: No valid user is selected, all achievemets blocked.");
        return false;
    }
    if (CurrentOrMasters() == nullptr)
    {
        Output::WarningMsg(
            "AchievementManager.CheckAchievementSystemStatus: No valid achievement manager has been initialized on the game master!");
        return false;
    }
    return true;
}

// Counts and logs one unlock. Each failed check returns before the counter is touched, so a
// refused id changes no game state.
void AchievementManager::SetAchievementProgress(std::string_view identifier)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("AchievementManager.SetAchievementProgress {}", identifier));
    if (!CheckAchievementSystemStatus())
        return;
    // Called for its warning only; the result is always false and is dropped.
    HasAchievement(identifier);
    if (!AchievementExists(identifier))
    {
        Output::WarningMsg(fmt::format("AchievementManager.SetAchievementProgress: Achievement {0} does not exist", identifier));
        return;
    }
    // Reporting the unlock to the service is left out on this platform; the id is only looked up.
    const std::string serviceId = ServiceIdOf(identifier);
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_achievementManager)
        master->m_achievementManager->UpdateLocalAchievementDataForCurrentUser();
    // Stays 0 when there is no game state manager. The unlock is then not counted, but analytics
    // and the log line still follow.
    float count = 0.0f;
    if (GameStateManager* state = master != nullptr ? master->m_gameStateManager.get() : nullptr)
    {
        // A missing counter reads as 0, so the first unlock stores 1; a stored 4 becomes 5. The
        // write can set off ValueChanged again.
        count = state->GetFloatValue(c_unlockCounter, 0.0f) + 1.0f;
        state->SetFloatValue(c_unlockCounter, count);
    }
    AnalyticFunctions::LogAchievement(identifier);
    Output::Msg(fmt::format("AchievementManager: unlocked {} ({}); {} {}", identifier,
                            serviceId.empty() ? "no games-service id" : "games-service id " + serviceId, c_unlockCounter, count));
}

bool AchievementManager::AchievementExists(std::string_view identifier)
{
    if (!CheckAchievementSystemStatus())
        return false;
    if (CatalogueAchievements() == nullptr)
    {
        Output::WarningMsg("AchievementManager.AchievementExists: Achievement Array from Game Data was Null");
        return false;
    }
    // An exception from the catalogue scan is logged and answered as "does not exist", so it does
    // not reach the game code that asked.
    try
    {
        return InCatalogue(identifier);
    }
    catch (const std::exception& failure)
    {
        Output::ErrorMsg(std::string("Operation could not complete because:") + failure.what());
        return false;
    }
}

bool AchievementManager::HasAchievement(std::string_view identifier)
{
    // The short circuit keeps an unusable system from also logging the id as unknown.
    if (CheckAchievementSystemStatus() && !InCatalogue(identifier))
        Output::WarningMsg(fmt::format("AchievementManager.HasAchievement: Achievement {0} does not exist", identifier));
    return false;
}

int32_t AchievementManager::GetAchievementProgress(std::string_view identifier)
{
    if (CheckAchievementSystemStatus() && !InCatalogue(identifier))
        Output::WarningMsg(fmt::format("AchievementManager.GetAchievementProgress: Achievement {0} does not exist", identifier));
    return 0;
}

// The value is ignored. This overload never reaches the one-argument SetAchievementProgress, so it
// does not unlock or count anything.
void AchievementManager::SetAchievementProgress(std::string_view identifier, int32_t /*newValue*/)
{
    if (CheckAchievementSystemStatus())
        HasAchievement(identifier);
}

void AchievementManager::IncrementAchievementProgress(std::string_view identifier, int32_t /*add*/)
{
    if (!CheckAchievementSystemStatus())
        return;
    // Both calls run for their warnings alone, so an unknown id is logged once by each.
    GetAchievementProgress(identifier);
    HasAchievement(identifier);
}

void AchievementManager::UpdateLocalAchievementDataForCurrentUser()
{
    CallRecorder::Record("AchievementManager.UpdateLocalAchievementDataForCurrentUser");
    Output::Msg("Achievements Updating for New User");
}

void AchievementManager::IOSAchievementCB(bool success) { Output::Msg(fmt::format("IOS Achievement succeeded: {}", success)); }
