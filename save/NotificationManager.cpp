/*
 * Drives the notification service from one start-up coroutine, so registering the channels,
 * clearing and scheduling follow one another with waits between them. Each row of the reminder
 * table becomes one notification, with its delivery time counted from the moment it is scheduled.
 * The methods that need the service fetch it from the reference on each call and give up when
 * there is none. TestDirtyDirect goes past the service to the platform layer.
 */
#include "save/NotificationManager.h"

#include <fmt/format.h>

#include <array>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/platform/Debug.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"

using CommonTools::Output;
using QuorvEngine::LocalNotifications;

QUORV_REGISTER_TYPE(NotificationManager, "NotificationManager", QuorvEngine::Component)
{
    // The service reference is the one registered field; delays and titles are compile-time
    // constants.
    type.Field("m_gameNotifications", &NotificationManager::m_gameNotifications);
}

namespace {

// The delay is in seconds. The title is shown as it stands, while bodyKey is a localisation key
// that is looked up when the reminder is scheduled.
struct Reminder
{
    int64_t delay;
    const char* title;
    const char* bodyKey;
};

// The size is written out: a tenth row needs it raised to compile, and a removed row needs it
// lowered, or a zeroed entry with null texts stays at the end.
constexpr std::array<Reminder, 9> c_reminders = {{
    {6 * NotificationManager::c_hour, NotificationManager::c_firstTitle, "PUSH_LOCAL_24H"},
    {1 * NotificationManager::c_day, NotificationManager::c_title, "PUSH_LOCAL_24H"},
    {2 * NotificationManager::c_day, NotificationManager::c_title, "PUSH_LOCAL_2D"},
    {4 * NotificationManager::c_day, NotificationManager::c_title, "PUSH_LOCAL_2D"},
    {6 * NotificationManager::c_day, NotificationManager::c_title, "PUSH_LOCAL_2D"},
    {7 * NotificationManager::c_day, NotificationManager::c_title, "PUSH_LOCAL_7D"},
    {14 * NotificationManager::c_day, NotificationManager::c_title, "PUSH_LOCAL_7D"},
    {21 * NotificationManager::c_day, NotificationManager::c_title, "PUSH_LOCAL_7D"},
    {28 * NotificationManager::c_day, NotificationManager::c_title, "PUSH_LOCAL_7D"},
}};

// "6 hours", "1 day", "14 days": how far ahead, the same on every run.
std::string Ahead(int64_t seconds)
{
    // Days are tried before hours because whole days are also whole hours: 86400 gives "1 day" and
    // not "24 hours". 21600 fails this test and gives "6 hours", and the 60 of TestNotification
    // falls through to "60 seconds".
    if (seconds % NotificationManager::c_day == 0)
    {
        const int64_t days = seconds / NotificationManager::c_day;
        return fmt::format("{} day{}", days, days == 1 ? "" : "s");
    }
    if (seconds % NotificationManager::c_hour == 0)
    {
        const int64_t hours = seconds / NotificationManager::c_hour;
        return fmt::format("{} hour{}", hours, hours == 1 ? "" : "s");
    }
    return fmt::format("{} seconds", seconds);
}

}  // namespace

void NotificationManager::Awake()
{
    if (!m_gameNotifications)
        m_gameNotifications = entity()->GetComponent<QuorvEngine::GameNotifications>();
}

void NotificationManager::Start() { StartCoroutine(StartNotifications()); }

QuorvEngine::Routine NotificationManager::StartNotifications()
{
    co_await QuorvEngine::WaitForSeconds{c_registerAfterSeconds};
    InitializeNotification();
    // The constants are moments counted from the start, so each wait is a difference: 2 seconds,
    // then 5 - 2 = 3, then 10 - 5 = 5. They have to stay in rising order.
    co_await QuorvEngine::WaitForSeconds{c_clearAfterSeconds - c_registerAfterSeconds};
    // Has to run before the loop below; after it, the new series would be cancelled too.
    ClearAllNotifications();
    co_await QuorvEngine::WaitForSeconds{c_scheduleAfterSeconds - c_clearAfterSeconds};
    for (const Reminder& reminder : c_reminders)
        CreateScheduleNotification(reminder.delay, reminder.title, OmbrelLanguage::Get(reminder.bodyKey), {});
}

void NotificationManager::InitializeNotification()
{
    QuorvEngine::GameNotifications* service = m_gameNotifications.get();
    if (service == nullptr)
    {
        Output::ErrorMsg("NotificationManager: there is no notification service to register the channels with");
        return;
    }
    std::vector<QuorvEngine::NotificationChannel> channels = {
        {"Vmr", "Game Notification", "Android channel notification"},
        {"ChannelId", "Default Game Channel", "Generic notifications"},
        {"ReminderChannelId", "Reminder Channel", "Reminder notifications"},
    };
    // The names are typed out here, so a change to the list above has to be repeated in this text.
    Output::Msg("NotificationManager: channels Vmr, ChannelId, ReminderChannelId");
    // The routine runs on the service component and is not awaited; the gap before the clearing
    // step gives it time to finish.
    service->StartCoroutine(service->Initialize(std::move(channels)));
}

void NotificationManager::CreateScheduleNotification(int64_t timeTil, std::string_view title, std::string_view body,
                                                     std::string_view /*iosBody*/)
{
    QuorvEngine::GameNotifications* service = m_gameNotifications.get();
    // A missing service and a service that returns nothing both end as an empty optional. Past the
    // check below, service is therefore known not to be null.
    std::optional<QuorvEngine::LocalNotification> notification =
        service != nullptr ? service->CreateNotification() : std::optional<QuorvEngine::LocalNotification>();
    if (!notification)
    {
        QuorvEngine::Debug::Log("Notification Create ERROR");
        return;
    }
    notification->title = title;
    notification->body = body;
    // Turns the relative delay into an absolute time on the same clock, in seconds.
    notification->deliveryTime = LocalNotifications::Now() + timeTil;
    // Only a positive result is logged as a scheduled reminder.
    if (service->ScheduleNotification(*notification) > 0)
        Output::Msg(fmt::format("NotificationManager: reminder in {}: \"{}\" - \"{}\"", Ahead(timeTil), title, body));
}

void NotificationManager::ClearAllNotifications()
{
    QuorvEngine::GameNotifications* service = m_gameNotifications.get();
    if (service == nullptr)
        return;
    // Counted before the cancel, so the log tells how many were waiting.
    const size_t pending = LocalNotifications::pending().size();
    service->CancelAllNotifications();
    Output::Msg(fmt::format("NotificationManager: cancelled all notifications ({} pending)", pending));
}

void NotificationManager::TestNotification()
{
    CreateScheduleNotification(60, "Vellmar: Test Notification Button", OmbrelLanguage::Get("PUSH_LOCAL_24H"), {});
}

void NotificationManager::TestDirtyDirect()
{
    // The id given here has to match the one in the send below.
    LocalNotifications::RegisterChannel({"channel_id", "Default Channel", "Generic notifications", 3});
    LocalNotifications::SendNotification("channel_id", "Your Title", "Your Text", LocalNotifications::Now() + 60);
}
