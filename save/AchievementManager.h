#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class GameStateManager;
class GameStateObjectModel;

// The platform achievements: the games-service sign-in, the table from the game's achievement ids to
// the service's, and the unlocks (by game-state changes, at episode ends, for graffiti). Each accepted
// unlock counts one in "i32_Tachievements". A plain object owned by the game master.
class AchievementManager
{
public:
    AchievementManager();
    ~AchievementManager();
    AchievementManager(const AchievementManager&) = delete;
    AchievementManager& operator=(const AchievementManager&) = delete;

    // The game master's start in player builds: the sign-in offered at start, this manager made current,
    // and unlocks by game-state changes.
    void InitAchievements();

    // The phone's games-service sign-in. Nothing (and no callback) when the service's user is signed in
    // already, or at start when the player declined before; otherwise the service is asked, and its
    // answer rebuilds the id table, is kept in "s_googlePlayPref" (a success, or a refusal at start) and
    // then runs the callback.
    void AuthenticateSocialPlatform(bool start, std::function<void()> callback);

    // A change of the game state unlocks every catalogue achievement whose condition it now meets.
    void ValueChanged(GameStateObjectModel* changed);

    // Unlocks one achievement: counted and passed to analytics for a valid user and a catalogue id.
    static void SetAchievementProgress(std::string_view identifier);
    // Whether the catalogue lists the achievement (letter case aside), once the system is usable.
    static bool AchievementExists(std::string_view identifier);
    // The platform keeps no record of its own: always false and 0; both log an id not in the catalogue.
    static bool HasAchievement(std::string_view identifier);
    static int32_t GetAchievementProgress(std::string_view identifier);
    // Incremental achievements: only the checks run, nothing changes on this platform.
    static void SetAchievementProgress(std::string_view identifier, int32_t newValue);
    static void IncrementAchievementProgress(std::string_view identifier, int32_t add);
    // A valid user and a manager to work with; a warning otherwise.
    static bool CheckAchievementSystemStatus();

    void UpdateLocalAchievementDataForCurrentUser();
    // The service reports nothing offline and its screen is not shown on this platform.
    void ShowAchievementUI() {}
    void SendOfflineAchievements() {}
    void IOSAchievementCB(bool success);

    // The games-service id of a game id; empty before the first sign-in answer or without a row.
    static std::string ServiceIdOf(std::string_view identifier);

    static constexpr const char* c_googlePlayPrefKey = "s_googlePlayPref";
    static constexpr const char* c_unlockCounter = "i32_Tachievements";
    // The built-in text resource with the service ids, one a line in the order of c_gameAchievementIds.
    static constexpr const char* c_serviceIdsResource = "AchievementServiceIds";
    static constexpr size_t c_serviceIdLength = 18;
    static const std::array<std::string_view, 34> c_gameAchievementIds;

    static inline AchievementManager* s_currentManager = nullptr;
    // Game id to service id; none until the first sign-in answer, rebuilt on every answer.
    static inline std::optional<std::map<std::string, std::string, std::less<>>> m_googlePlayAchievementConversion;

private:
    static void BuildConversionTable();
    // s_currentManager, else the game master's (taken as current).
    static AchievementManager* CurrentOrMasters();

    GameStateManager* m_watchedState = nullptr;
    // Lets a sign-in answer that arrives after the manager is gone do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
