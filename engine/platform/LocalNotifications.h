#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// A channel notifications are delivered on; importance 3 is the platform's default.
struct NotificationChannel
{
    std::string id;
    std::string name;
    std::string description;
    int32_t importance = 3;
};

// A notification waiting for its delivery time. Times are seconds since 1970 (UTC), read from the
// service's clock; shown as local date and time.
struct LocalNotification
{
    int32_t id = 0;
    std::string title;
    std::string body;
    std::string channelId;
    int64_t deliveryTime = 0;
};

// The phone's local-notification service, headless: channels, notifications created, scheduled and
// cancelled, and the ones still pending kept as "notifications.json" in the persistent folder, so that
// a later run finds (and can cancel) what an earlier one scheduled. Read on first use; a damaged file
// is logged, set aside as "notifications.json.damaged" (or .damaged.2 and on: no earlier copy is
// replaced) and replaced by an empty list. One that is there but cannot be read (no permission, a
// folder or a link that leads to no file in its place, a failed read) is not damage: it is logged and
// left as it is, and the list lives in memory for the run, nothing written over the file. Main thread
// only.
class LocalNotifications
{
public:
    static constexpr const char* c_fileName = "notifications.json";

    // Adds the channel, or replaces the one of the same id.
    static void RegisterChannel(const NotificationChannel& channel);
    static const std::vector<NotificationChannel>& channels();

    // A new, empty notification to fill in and schedule; none when the service cannot make one.
    static std::optional<LocalNotification> CreateNotification();
    // Queues it for its delivery time under a fresh id, which it returns. Without a channel it goes on
    // the first registered one; with no channel registered, or a channel that is not registered, it is
    // refused (-1, engine log line).
    static int32_t Schedule(LocalNotification notification);
    // Creates and schedules in one step on the named channel, as the platform's direct call does.
    static int32_t SendNotification(std::string_view channelId, std::string_view title, std::string_view text,
                                    int64_t deliveryTime);
    // Cancels every pending notification, from this run or an earlier one.
    static void CancelAll();
    static const std::vector<LocalNotification>& pending();

    // The current time of the service's clock: the system's, unless a host or test sets one.
    static int64_t Now();
    static void SetClock(std::function<int64_t()> secondsSince1970);
    // "YYYY-MM-DD hh:mm" in local time.
    static std::string FormatLocal(int64_t time);

    // What the read found wrong with the file, given once (then empty): the game says it in its own
    // log, which runs while the engine's is off.
    static std::string TakeReadNotice();

    // The nth creation from now (1 the next) fails, as a device out of resources would.
    static void FailCreation(int32_t nth);

    // Forgets everything in memory; the next use reads the file again. The clock and failures go too.
    static void Reset();
};

// The service's scene component, which the game drives: its initialise routine registers the game's
// channels and takes a frame, as the platform's start-up does.
class GameNotifications : public Component
{
    QUORV_TYPE(GameNotifications, Component)

public:
    bool initialized() const { return m_initialized; }
    Routine Initialize(std::vector<NotificationChannel> channels);

    std::optional<LocalNotification> CreateNotification() { return LocalNotifications::CreateNotification(); }
    int32_t ScheduleNotification(LocalNotification notification) { return LocalNotifications::Schedule(std::move(notification)); }
    void CancelAllNotifications() { LocalNotifications::CancelAll(); }

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    bool m_initialized = false;
};

}  // namespace QuorvEngine
