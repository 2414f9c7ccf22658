#include "engine/platform/Debug.h"

#include "engine/platform/LogMessages.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace QuorvEngine {

namespace {

std::atomic<bool> s_enabled{true};
std::mutex s_sinkMutex;
Debug::Sink s_sink;

void WriteToStandardError(LogType type, std::string_view message) {
    const char* prefix = type == LogType::Error ? "[error] " : type == LogType::Warning ? "[warning] " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

void Debug::Write(LogType type, std::string_view message) {
    if (s_enabled.load(std::memory_order_relaxed)) {
        // The lock also keeps lines from two threads from interleaving.
        std::lock_guard<std::mutex> lock(s_sinkMutex);
        if (s_sink) {
            s_sink(type, message);
        } else {
            WriteToStandardError(type, message);
        }
    }
    // Listeners hear every message, switched-off output or not; outside the sink lock, since a
    // listener may log in turn. There is no stack trace to give headless.
    const LogMessageType noticeType = type == LogType::Error     ? LogMessageType::Error
                                      : type == LogType::Warning ? LogMessageType::Warning
                                                                 : LogMessageType::Log;
    LogMessages::Raise(message, {}, noticeType);
}

void Debug::SetLogEnabled(bool enabled) { s_enabled.store(enabled, std::memory_order_relaxed); }
bool Debug::IsLogEnabled() { return s_enabled.load(std::memory_order_relaxed); }

void Debug::SetSink(Sink sink) {
    std::lock_guard<std::mutex> lock(s_sinkMutex);
    s_sink = std::move(sink);
}

void Debug::Reset() {
    SetLogEnabled(true);
    SetSink(nullptr);
}

}  // namespace QuorvEngine
