#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/text/LanguageCode.h"
#include "online/client/ResponseContext.h"

class GameStateObjectModel;
namespace BrimorData {
class OutfitObject;
}
namespace Kelvane {
class SvcOp;
}
namespace PlotloomData {
class ChoiceObject;
}

// The game's analytics events, sent through the game master's analytics object only while the device
// account is signed in; the hooks that gameplay calls at fixed moments and that send nothing; the
// player-profile operations; the choice recorder, the choice upload and the choice-statistics requests.
class AnalyticFunctions
{
public:
    // The choices of one episode, by option text, in the order added.
    using ChoiceMap = std::vector<std::pair<std::string, bool>>;
    // The upload record; its JSON has the members in field order and leaves absent maps out.
    struct Choices
    {
        int32_t episode = 0;
        int32_t save = 0;
        bool statFinal = false;
        std::optional<ChoiceMap> E1, E2, E3, E4;

        std::string ToJson() const;
    };

    static inline std::shared_ptr<Kelvane::SvcOp> serverOp;
    static Choices choices;
    static inline std::vector<std::string> m_cachedMajorChoices;
    static inline std::vector<std::string> m_cachedMinorChoices;

    // ---- events ----
    // A checkpoint's boundary (nothing in collector mode). Also written to the log; the graffiti and
    // backtalk counts are not part of it.
    static void LogBoundary(int32_t number, int32_t seconds, int32_t hints, int32_t talkedTo, int32_t graffiti, int32_t backtalks,
                            std::string_view outfitKey, std::string_view identifier, int32_t looks);
    static void LogTutorial(int32_t tutorialNumber, std::string_view context, int32_t durationMs);
    static void LogHardware();
    static void LogMetaData();
    // The values every event ends with; the boundary identifier names the event's checkpoint.
    static void AttachMetaData(std::string_view boundaryIdentifier);
    static void LogAndConsumeCurrentEvent(std::string_view eventName);
    // "s_subtitles": "none" while subtitles are off, else the language ("es", "zh", "pt" or the code's name).
    static std::string SubtitlesName(bool subtitlesOn, LanguageCode language);
    // "yyyy-MM-dd HH:mm:ss" in local time, from the online client's clock.
    static std::string LocalTimestamp();

    // ---- hooks that send nothing ----
    static void LogPlayerEnteredGameWorld();
    static void LogEpisodeFinished();
    static void LogEpisodeSkipped(const std::vector<PlotloomData::ChoiceObject*>& majorChoices);
    static void LogMajorChoices() {}
    static void LogMinorChoices() {}
    static void LogCustomization(const BrimorData::OutfitObject* outfit);
    static void LogGraffiti(std::string_view variableName);
    // An achievement unlocked; nothing is sent for it.
    static void LogAchievement(std::string_view identifier);
    // A jukebox song's listening time; a hook that sends nothing (recorded for checks).
    static void LogZenJukebox(std::string_view songName, int64_t durationMs);
    // A decided backtalk challenge: an empty hook, nothing is sent.
    static void LogBacktalk(std::string_view opponent, int32_t count, int32_t choicesMade, bool succeeded, int32_t durationMs);
    static void LogHalvardAccountLinked(bool linked);

    // ---- start-up and profile ----
    // Run on the game master: asks every second whether events can be reported, then sends the
    // hardware event once.
    static QuorvEngine::Routine CR_WaitSessionStart();
    // Once per run, when the device account is first seen signed in: "CreateUserProfile".
    static void InitPlayer();
    static void OnPlayerInit(const Kelvane::ResponseContextPtr& response);
    static QuorvEngine::Routine CR_WaitInitPlayerFriends();
    static void InitPlayerFriends();
    static void OnPlayerFriendsInit(const Kelvane::ResponseContextPtr& response);

    // ---- choice statistics (the choice statistics screen) ----
    // Sent only while signed in; the friends' request also needs the social-network user id.
    static void GetWorldChoices(Kelvane::ResponseCallback callback, int32_t episode);
    static void GetFriendChoices(Kelvane::ResponseCallback callback, int32_t episode);

    // ---- choices ----
    // The choice recorder, on every game-state change: a variable of the current episode's tables,
    // changed while a level is loaded outside collector mode, joins the major or minor list once.
    static void OnValueChanged(GameStateObjectModel* state);
    // "UpdateUserProfileGameSpecific" with the current episode's choices, while signed in.
    static void SendChoicesToServer(const std::vector<std::string>& majorChoices, const std::vector<std::string>& minorChoices);
    static void OnSendChoices(const Kelvane::ResponseContextPtr& response);
    static void OnGetFriendChoices(const Kelvane::ResponseContextPtr& response);

    static void ResetForTests();
    // The journal's statistics at closing (the diary or the message part, tab changes, whole seconds);
    // a hook that sends nothing (recorded for checks).
    static void LogSMS(bool diaryOrSMS, int32_t pagesSeen, int32_t timeInSMSMenu);
};
