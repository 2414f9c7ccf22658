#include "engine/platform/LogMessages.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace QuorvEngine {

namespace {

struct Listener {
    const void* key = nullptr;
    LogMessages::Handler handler;
};

// Recursive: a listener that logs comes back in on the same thread.
std::recursive_mutex& ListenerMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}
std::vector<Listener>& Listeners() {
    static std::vector<Listener> listeners;
    return listeners;
}
// Lets a message with nobody listening skip the lock.
std::atomic<int32_t> s_listenerCount{0};
std::atomic<int64_t> s_memoryOverride{-1};
// How deep this thread is in delivering messages; entries are only swept at depth 0.
thread_local int32_t t_depth = 0;

int32_t LiveCount() {
    int32_t live = 0;
    for (const Listener& listener : Listeners())
        if (listener.handler) ++live;
    return live;
}

}  // namespace

const char* LogMessages::TypeName(LogMessageType type) {
    switch (type) {
        case LogMessageType::Error: return "Error";
        case LogMessageType::Assert: return "Assert";
        case LogMessageType::Warning: return "Warning";
        case LogMessageType::Log: return "Log";
        case LogMessageType::Exception: return "Exception";
    }
    return "Log";
}

void LogMessages::Subscribe(const void* key, Handler handler) {
    std::lock_guard<std::recursive_mutex> lock(ListenerMutex());
    for (Listener& listener : Listeners()) {
        if (listener.key == key) {
            listener.handler = std::move(handler);
            return;
        }
    }
    Listeners().push_back({key, std::move(handler)});
    s_listenerCount.store(LiveCount());
}

bool LogMessages::Unsubscribe(const void* key) {
    std::lock_guard<std::recursive_mutex> lock(ListenerMutex());
    std::vector<Listener>& listeners = Listeners();
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if (it->key == key) {
            // Cleared rather than erased while a message is walking the list on this thread.
            if (t_depth > 0) {
                it->handler = nullptr;
                it->key = nullptr;
            } else {
                listeners.erase(it);
            }
            s_listenerCount.store(LiveCount());
            return true;
        }
    }
    return false;
}

bool LogMessages::IsSubscribed(const void* key) {
    std::lock_guard<std::recursive_mutex> lock(ListenerMutex());
    for (const Listener& listener : Listeners())
        if (listener.key == key && listener.handler) return true;
    return false;
}

void LogMessages::Raise(std::string_view message, std::string_view stackTrace, LogMessageType type) {
    if (s_listenerCount.load(std::memory_order_relaxed) <= 0) return;
    std::lock_guard<std::recursive_mutex> lock(ListenerMutex());
    ++t_depth;
    std::vector<Listener>& listeners = Listeners();
    // By index: a listener may subscribe another one, which then waits for the next message.
    const size_t count = listeners.size();
    for (size_t i = 0; i < count && i < listeners.size(); ++i) {
        if (!listeners[i].handler) continue;
        // A copy, so that a listener unsubscribing itself does not free the function it runs in.
        Handler handler = listeners[i].handler;
        handler(message, stackTrace, type);
    }
    if (--t_depth == 0) std::erase_if(listeners, [](const Listener& listener) { return !listener.handler; });
}

void LogMessages::Reset() {
    std::lock_guard<std::recursive_mutex> lock(ListenerMutex());
    if (t_depth > 0) {
        for (Listener& listener : Listeners()) {
            listener.handler = nullptr;
            listener.key = nullptr;
        }
    } else {
        Listeners().clear();
    }
    s_listenerCount.store(0);
}

int64_t Profiler::GetTotalAllocatedMemoryLong() {
    const int64_t forced = s_memoryOverride.load();
    if (forced >= 0) return forced;
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return 0;
    int64_t bytes = 0;
    char line[256];
    while (std::fgets(line, sizeof(line), status) != nullptr) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            // The line reads "VmRSS:   12345 kB".
            bytes = std::strtoll(line + 6, nullptr, 10) * 1024;
            break;
        }
    }
    std::fclose(status);
    return bytes;
}

void Profiler::SetTotalAllocatedMemoryForTesting(int64_t bytes) { s_memoryOverride.store(bytes < 0 ? -1 : bytes); }

}  // namespace QuorvEngine
