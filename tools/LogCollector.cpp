/*
 * Collects engine log notices into one text buffer and writes it to a file. Start subscribes
 * HandleLog, which appends each notice under m_logsLock, trims the front and, for errors, may go
 * on to Save. Save copies the text under the same lock and hands it to SaveToDebugFile, which does
 * the disk work without it. OnDestroy ends the subscription, whose callback holds a bare pointer
 * to the collector.
 */
#include "tools/LogCollector.h"

#include <cerrno>

#include <fmt/format.h>

#include <cstdint>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

QUORV_REGISTER_TYPE(LogCollector, "LogCollector", QuorvEngine::Component)
{
    type.Field("IsLimitOfMessages", &LogCollector::IsLimitOfMessages);
    type.Field("IsSaveErrors", &LogCollector::IsSaveErrors);
}

using QuorvEngine::LogMessageType;
using QuorvEngine::LogMessages;

void LogCollector::Start()
{
    // A second collector leaves before subscribing, so its OnDestroy touches neither the
    // subscription nor Instance.
    if (Instance != nullptr && Instance != this) {
        QuorvEngine::Destroy(entity());
        return;
    }
    Instance = this;
    // The root is what moves, taking the collector's whole hierarchy into the entry scene.
    QuorvEngine::Entity* root = entity()->transform()->root()->entity();
    if (QuorvEngine::Engine* engine = QuorvEngine::Engine::Current();
        engine != nullptr && root->scene() != nullptr && root->scene() != engine->entryScene())
        engine->MoveEntityToScene(root, engine->entryScene());
    LogMessages::Subscribe(this, [this](std::string_view message, std::string_view stackTrace, LogMessageType type) {
        HandleLog(message, stackTrace, type);
    });
    m_subscribed = true;
    // Both flags are set here whatever they held before, so error saving has to be switched on
    // after Start.
    IsLimitOfMessages = true;
    IsSaveErrors = false;
}

void LogCollector::OnDestroy()
{
    if (m_subscribed)
        LogMessages::Unsubscribe(this);
    m_subscribed = false;
    if (Instance == this)
        Instance = nullptr;
}

std::optional<std::string> LogCollector::Logs() const
{
    std::lock_guard<std::mutex> lock(m_logsLock);
    if (!m_hasBuffer)
        return std::nullopt;
    // Returns a copy without the trimmed front, so the caller can use it after the lock is
    // released.
    return m_buffer.substr(m_start);
}

void LogCollector::ClearCache()
{
    std::lock_guard<std::mutex> lock(m_logsLock);
    m_buffer = std::string();
    m_start = 0;
    // From here Logs gives an empty text rather than none.
    m_hasBuffer = true;
}

void LogCollector::HandleLog(std::string_view message, std::string_view stackTrace, LogMessageType type)
{
    {
        std::lock_guard<std::mutex> lock(m_logsLock);
        m_hasBuffer = true;
        m_buffer.append(LogMessages::TypeName(type)).append("\r\n");
        m_buffer.append(message).append(stackTrace).append("\r\n");
        if (IsLimitOfMessages)
            Trim();
    }
    // The lock must be released by now: Save takes the same non-recursive mutex and would
    // deadlock. The frame time is the only part of the name that varies, so saves with an equal
    // value replace one another.
    if (IsSaveErrors && (type == LogMessageType::Error || type == LogMessageType::Exception) && !m_saving)
        Save(fmt::format("Error_{}", QuorvEngine::Time::deltaTime()));
}

// The caller must hold m_logsLock. The limit counts bytes, not characters.
void LogCollector::Trim()
{
    const size_t limit = static_cast<size_t>(MaxAmountOfCharacters);
    if (m_buffer.size() - m_start <= limit)
        return;
    // With 524388 bytes held, the text now starts at byte 100, or a little later if that falls
    // inside a character.
    size_t start = m_buffer.size() - limit;
    // Never begin inside a character: step past its continuation bytes.
    while (start < m_buffer.size() && (static_cast<unsigned char>(m_buffer[start]) & 0xC0) == 0x80)
        ++start;
    m_start = start;
    // Erasing waits until the hidden front reaches the limit, when the buffer holds about 1048576
    // bytes; until then only the offset moves.
    if (m_start >= limit) {
        m_buffer.erase(0, m_start);
        m_start = 0;
    }
}

void LogCollector::Save() { Save("Log"); }

bool LogCollector::Save(std::string_view name)
{
    std::string content;
    {
        // Copying under the lock and writing after it keeps logging threads from waiting on the
        // disk.
        std::lock_guard<std::mutex> lock(m_logsLock);
        content.assign(m_buffer, m_start, std::string::npos);
    }
    // Stays set through the write, so an error logged by a failing save is collected but starts no
    // further save.
    m_saving = true;
    const bool saved = SaveToDebugFile(name, content);
    m_saving = false;
    return saved;
}

bool LogCollector::SaveToDebugFile(std::string_view fileName, std::string_view content)
{
    using QuorvEngine::FileSystem;
    const std::string root = QuorvEngine::Application::persistentDataPath();
    const std::string folder = root + "/Log/";
    // A link in the folder's place would have the log written where it points, outside the persistent
    // folder: the file layer refuses the folder or the write through it, and this names the link.
    auto linkRefused = [&root, &folder] {
        // When no link can be found any more, the message names the folder instead.
        const std::string link = FileSystem::FindLinkBelow(root, folder);
        CommonTools::Output::ErrorMsg("LogCollector.SaveToDebugFile: " + (link.empty() ? folder : link) +
                                      " is a link, not a folder; nothing is written through it");
        return false;
    };
    if (int error = 0; !FileSystem::CreateDirectory(folder, error)) {
        // ELOOP is the error that marks a refused link; other errors are reported as a plain
        // failure to create the folder.
        if (error == ELOOP)
            return linkRefused();
        CommonTools::Output::ErrorMsg("LogCollector.SaveToDebugFile: cannot create the folder " + folder);
        return false;
    }
    // Plain UTF-8, no byte-order mark; an existing file is replaced whole (a link in its place as a
    // link, never what it names).
    const std::string path = folder + std::string(fileName) + ".txt";
    if (std::string reason;
        !FileSystem::WriteAllBytesAtomic(path, std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()), reason)) {
        // The folder may have become a link after it was created, so a failed write checks again
        // before choosing its message.
        if (!FileSystem::FindLinkBelow(root, folder).empty())
            return linkRefused();
        CommonTools::Output::ErrorMsg("LogCollector.SaveToDebugFile: cannot write " + path);
        return false;
    }
    return true;
}
