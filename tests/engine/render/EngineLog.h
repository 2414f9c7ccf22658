/*
 * Routes the engine's debug output into a list of strings for the lifetime of one object, so that
 * a test can count the messages holding a fragment.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Debug.h"

// Captures the engine log while it lives.
class EngineLog
{
public:
    // The sink holds a pointer to this object, so the object must stay at one address until the
    // destructor clears the sink.
    EngineLog()
    {
        QuorvEngine::Debug::SetSink([this](QuorvEngine::LogType, std::string_view text) { m_lines.emplace_back(text); });
    }
    ~EngineLog() { QuorvEngine::Debug::SetSink(nullptr); }
    EngineLog(const EngineLog&) = delete;
    EngineLog& operator=(const EngineLog&) = delete;

    // Counts lines, not occurrences: a line holding the fragment twice adds 1.
    size_t Count(std::string_view fragment) const
    {
        size_t count = 0;
        for (const std::string& line : m_lines)
            count += line.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};
