#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {
class GameNotifications;
}

// Brings the player back with local reminders: at every start it registers the game's channels,
// cancels what earlier runs left pending and schedules a fresh series of nine reminders counted from
// now. A component of the start-up scene, beside the notification service's component it drives.
class NotificationManager : public QuorvEngine::Component
{
    QUORV_TYPE(NotificationManager, QuorvEngine::Component)

public:
    static constexpr const char* c_title = "Vellmar: Duskwake";
    static constexpr const char* c_firstTitle = "Vellmar: Duskwake Test Notification";
    static constexpr int64_t c_hour = 60 * 60;
    static constexpr int64_t c_day = 24 * c_hour;
    // The start-up routine's steps, in seconds after the manager starts: the channels are registered,
    // what earlier runs left is cleared, then the new series is scheduled.
    static constexpr double c_registerAfterSeconds = 2.0;
    static constexpr double c_clearAfterSeconds = 5.0;
    static constexpr double c_scheduleAfterSeconds = 10.0;

    // Set up with the scene, or else the service component on the manager's own entity.
    QuorvEngine::Ref<QuorvEngine::GameNotifications> m_gameNotifications;

    // Registers the three channels through the service's initialise routine.
    void InitializeNotification();
    // A reminder timeTil seconds from now; a notification the service cannot make is logged and skipped.
    void CreateScheduleNotification(int64_t timeTil, std::string_view title, std::string_view body, std::string_view iosBody);
    void ClearAllNotifications();
    // Debug entry points: one reminder a minute ahead; a direct send on a channel of its own.
    void TestNotification();
    void TestDirtyDirect();

    QuorvEngine::Routine StartNotifications();

protected:
    void Awake() override;
    void Start() override;
    bool TakesFrameSteps() const override { return false; }
};
