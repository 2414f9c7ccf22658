#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/LogMessages.h"

// Keeps the most recent engine log text in memory and writes it to "/Log/<name>.txt" in the persistent
// data folder on request, or by itself on every error while error saving is on. The first collector
// wins and lives across scene loads; a later one removes itself.
class LogCollector : public QuorvEngine::Component
{
    QUORV_TYPE(LogCollector, QuorvEngine::Component)

public:
    static constexpr int32_t MaxAmountOfCharacters = 524288;

    static inline LogCollector* Instance = nullptr;

    bool IsLimitOfMessages = true;
    bool IsSaveErrors = false;

    // The collected text; none before the first message or ClearCache.
    std::optional<std::string> Logs() const;

    void Save();
    // False (and reported) when the folder cannot be made or the file cannot be written.
    bool Save(std::string_view name);
    static bool SaveToDebugFile(std::string_view fileName, std::string_view content);
    void ClearCache();

    // One engine log notice: appends its entry, trims to the limit and saves on errors when asked.
    void HandleLog(std::string_view message, std::string_view stackTrace, QuorvEngine::LogMessageType type);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Trim();

    // The text runs from m_start to the end of m_buffer: the window moves forward by an offset and the
    // dead front is dropped only once it is as long as the limit, so an append costs its own length.
    std::string m_buffer;
    size_t m_start = 0;
    bool m_hasBuffer = false;
    bool m_subscribed = false;
    // An error save whose own failure is logged as an error must not save again inside itself.
    bool m_saving = false;
    // Notices may come from a worker's log line, while the main thread saves.
    mutable std::mutex m_logsLock;
};
