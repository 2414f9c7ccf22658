/*
 * Keeps the scheduled notifications in memory and mirrors them to a JSON file in the persistent
 * folder. The first call that needs the list loads the file through EnsureLoaded; Schedule and
 * CancelAll then change the list and rewrite the whole file through Store. Channels are never
 * written, so each run has to register them before it schedules. Delivery times are only stored
 * and listed here, with no timer acting on them. GameNotifications registers its channels in a
 * routine and marks itself initialized after waiting a frame.
 */
#include "engine/platform/LocalNotifications.h"

#include <fmt/format.h>
#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <span>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/JsonWriter.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

namespace {

// Order matters: the first channel is the default for a notification that names none.
std::vector<NotificationChannel> s_channels;
std::vector<LocalNotification> s_pending;
bool s_loaded = false;
// The file was there but could not be read: the list lives in memory for the run.
bool s_fileKeptUnread = false;
std::string s_fileNotice;
// Real ids start at 1, so they cannot be confused with the -1 that Schedule returns for a refusal.
int32_t s_nextId = 1;
std::function<int64_t()> s_clock;
// Creations left before the one that fails; 0 is none armed.
int32_t s_failIn = 0;

std::string FilePath() { return FileSystem::Combine(Application::persistentDataPath(), LocalNotifications::c_fileName); }

// The key names have to match those Parse reads, or the next run takes the file for a damaged one.
std::string Serialize()
{
    JsonWriter writer(true);
    writer.BeginObject();
    writer.Key("pending");
    writer.BeginArray();
    for (const LocalNotification& n : s_pending)
    {
        writer.BeginObject();
        writer.Key("id");
        writer.Int(n.id);
        writer.Key("title");
        writer.String(n.title);
        writer.Key("body");
        writer.String(n.body);
        writer.Key("channel");
        writer.String(n.channelId);
        writer.Key("deliveryTime");
        writer.Int(n.deliveryTime);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    std::string text = writer.text();
    text.push_back('\n');
    return text;
}

// Fills `out` from the file's text; an error text when it is not a list of notifications.
std::string Parse(const std::string& text, std::vector<LocalNotification>& out)
{
    // The elements and string views below point into this parser's memory, so the texts are copied
    // into each notification before the parser goes.
    simdjson::dom::parser parser;
    simdjson::dom::object root;
    if (auto error = parser.parse(text).get(root))
        return simdjson::error_message(error);
    simdjson::dom::array list;
    if (root["pending"].get(list))
        return "no \"pending\" list";
    // One bad entry refuses the whole list. The entries before it may already be in out, so the
    // caller uses out only when the error text is empty.
    for (const simdjson::dom::element entry : list)
    {
        LocalNotification n;
        int64_t id = 0;
        std::string_view title, body, channel;
        // The id is read as 64 bits and checked before it is narrowed: 2147483648 is refused here
        // instead of turning into another number.
        if (entry["id"].get_int64().get(id) || id <= 0 || id > std::numeric_limits<int32_t>::max() ||
            entry["title"].get_string().get(title) || entry["body"].get_string().get(body) ||
            entry["channel"].get_string().get(channel) || entry["deliveryTime"].get_int64().get(n.deliveryTime))
            return "an entry is not a notification";
        n.id = static_cast<int32_t>(id);
        n.title = title;
        n.body = body;
        n.channelId = channel;
        out.push_back(std::move(n));
    }
    return {};
}

void EnsureLoaded()
{
    if (s_loaded)
        return;
    // Set before the read, so a failed load is not tried and logged again at each call; Reset
    // makes the next use read the file anew.
    s_loaded = true;
    s_pending.clear();
    s_fileKeptUnread = false;
    const std::string path = FilePath();
    // A file that is there but cannot be read is not damaged: the reminders it lists are still to be
    // cancelled by a later run that can read it, so it is neither set aside nor written over.
    auto keepUnread = [&path](const std::string& why) {
        s_fileKeptUnread = true;
        s_fileNotice = fmt::format("LocalNotifications: {} {}; it is left as it is, and the pending notifications are kept "
                                   "in memory for this run without being written",
                                   path, why);
        Debug::LogError(s_fileNotice);
    };
    std::string why;
    std::vector<uint8_t> bytes;
    std::vector<LocalNotification> read;
    std::string problem;
    switch (FileSystem::ReadStoreFile(path, bytes, why))
    {
        // No file is no error: the list starts empty and the first Store writes one.
        case FileSystem::StoreRead::kMissing: return;
        case FileSystem::StoreRead::kUnreadable: keepUnread(why); return;
        // Too large counts as damaged: the file is set aside like one that does not parse.
        case FileSystem::StoreRead::kTooLarge: problem = why; break;
        case FileSystem::StoreRead::kRead: problem = Parse(FileSystem::TextOf(bytes), read); break;
    }
    if (problem.empty())
    {
        s_pending = std::move(read);
        // New ids continue after the highest one loaded: with 3 and 7 in the file, the next is 8.
        for (const LocalNotification& n : s_pending)
            s_nextId = std::max(s_nextId, n.id + 1);
        return;
    }
    // Kept for inspection beside any earlier damaged copy, never over one.
    const std::string setAside = FileSystem::SetAside(path, "damaged");
    // With the damaged file still in place, the next Store would write over it, so it is treated
    // as unread.
    if (setAside.empty())
    {
        keepUnread("is damaged (" + problem + ") and could not be set aside");
        return;
    }
    s_fileNotice = fmt::format("LocalNotifications: {} is damaged ({}); no notification is pending, the old file is kept as {}",
                               path, problem, setAside);
    Debug::LogError(s_fileNotice);
}

// The pending list reaches the file at every change, as the platform keeps it across runs; a file
// that could not be read is not written over.
void Store()
{
    if (s_fileKeptUnread)
        return;
    const std::string path = FilePath();
    const std::string folder = FileSystem::GetDirectoryName(path);
    const std::string text = Serialize();
    // A failed write is only logged. The change stays in memory, and the next Store tries again
    // with the whole list.
    if ((!folder.empty() && !FileSystem::CreateDirectory(folder)) ||
        !FileSystem::WriteAllBytesAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())))
        Debug::LogError("LocalNotifications: could not write " + path);
}

// The pointer leads into s_channels and holds only until a channel is added or the list is
// cleared.
const NotificationChannel* FindChannel(std::string_view id)
{
    for (const NotificationChannel& channel : s_channels)
        if (channel.id == id)
            return &channel;
    return nullptr;
}

}  // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& channel)
{
    for (NotificationChannel& existing : s_channels)
        if (existing.id == channel.id)
        {
            // Replaced in place, so the channel keeps its position and the default channel stays
            // the same.
            existing = channel;
            return;
        }
    s_channels.push_back(channel);
}

const std::vector<NotificationChannel>& LocalNotifications::channels() { return s_channels; }

std::optional<LocalNotification> LocalNotifications::CreateNotification()
{
    // Counts down to the failing call: after FailCreation(2) the first call leaves 1 and succeeds,
    // the second reaches 0 and fails, and later ones succeed again.
    if (s_failIn > 0 && --s_failIn == 0)
        return std::nullopt;
    return LocalNotification{};
}

int32_t LocalNotifications::Schedule(LocalNotification notification)
{
    // Has to come before an id is given out, as loading moves s_nextId past the ids in the file.
    EnsureLoaded();
    if (s_channels.empty())
    {
        Debug::LogError("LocalNotifications.Schedule: no channel is registered; \"" + notification.title + "\" is not scheduled");
        return -1;
    }
    if (notification.channelId.empty())
        notification.channelId = s_channels.front().id;
    else if (FindChannel(notification.channelId) == nullptr)
    {
        Debug::LogError("LocalNotifications.Schedule: channel \"" + notification.channelId + "\" is not registered; \"" +
                        notification.title + "\" is not scheduled");
        return -1;
    }
    // Taken only after the channel checks, so a refused notification uses up no id. The id set by
    // the caller is replaced.
    notification.id = s_nextId++;
    s_pending.push_back(std::move(notification));
    Store();
    // Read from the list, because the parameter was moved from above.
    return s_pending.back().id;
}

int32_t LocalNotifications::SendNotification(std::string_view channelId, std::string_view title, std::string_view text,
                                             int64_t deliveryTime)
{
    // Goes through CreateNotification so that an armed failure reaches this path too; a direct
    // Schedule call is not affected by it.
    std::optional<LocalNotification> notification = CreateNotification();
    if (!notification)
        return -1;
    notification->channelId = channelId;
    notification->title = title;
    notification->body = text;
    notification->deliveryTime = deliveryTime;
    return Schedule(std::move(*notification));
}

void LocalNotifications::CancelAll()
{
    // Loading first finds out whether the file is unreadable; without that, Store would write an
    // empty list over it. Ids do not start over after a cancel within the run.
    EnsureLoaded();
    s_pending.clear();
    Store();
}

// Returns the live list, not a copy: later calls to Schedule or CancelAll change what the
// reference shows.
const std::vector<LocalNotification>& LocalNotifications::pending()
{
    EnsureLoaded();
    return s_pending;
}

int64_t LocalNotifications::Now()
{
    if (s_clock)
        return s_clock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void LocalNotifications::SetClock(std::function<int64_t()> secondsSince1970) { s_clock = std::move(secondsSince1970); }

std::string LocalNotifications::FormatLocal(int64_t time)
{
    // Uses the device's time zone. The tm fields count years from 1900 and months from 0: in UTC,
    // time 0 has year 70 and month 0 and gives "1970-01-01 00:00".
    const auto seconds = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min);
}

// Hands the notice over once; a second call gets an empty text until a load leaves another.
std::string LocalNotifications::TakeReadNotice() { return std::exchange(s_fileNotice, std::string()); }

// Zero or a negative number disarms the failure.
void LocalNotifications::FailCreation(int32_t nth) { s_failIn = std::max(nth, 0); }

// Clears memory only. The file stays, so the next use of the list loads it again.
void LocalNotifications::Reset()
{
    s_channels.clear();
    s_pending.clear();
    s_loaded = false;
    s_fileKeptUnread = false;
    s_fileNotice.clear();
    s_nextId = 1;
    s_clock = nullptr;
    s_failIn = 0;
}

QUORV_REGISTER_TYPE(GameNotifications, "QuorvEngine.GameNotifications", Component) {}

Routine GameNotifications::Initialize(std::vector<NotificationChannel> channels)
{
    // Registered before the wait, so the channels can already be used while m_initialized is still
    // false.
    for (const NotificationChannel& channel : channels)
        LocalNotifications::RegisterChannel(channel);
    co_await NextFrame{};
    m_initialized = true;
}

}  // namespace QuorvEngine
