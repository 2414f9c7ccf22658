/*
 * Blanks the log label when the component awakes and replaces its text with the message whenever
 * HandleLog is called; the stack trace and the message type are dropped. With no label assigned,
 * both steps do nothing.
 */
#include "tools/DebugLogger.h"

#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "ui/text/OmbrelUiLabel.h"

QUORV_REGISTER_TYPE(DebugLogger, "DebugLogger", QuorvEngine::Component)
{
    type.Field("m_logLabel", &DebugLogger::m_logLabel);
}
QUORV_REGISTER_TYPE(ConsoleDebugUI, "ConsoleDebugUI", QuorvEngine::Component) {}

void DebugLogger::Awake()
{
    if (OmbrelUiLabel* label = m_logLabel.get())
        label->SetText(std::string());
}

void DebugLogger::OnEnable()
{
    // Whether debug options are allowed is asked and left unused: the logger stays unsubscribed.
    if (GameMaster* master = GameMaster::Instance())
        (void)master->IsAllowDebugOptions();
}

void DebugLogger::OnDisable() { QuorvEngine::LogMessages::Unsubscribe(this); }

void DebugLogger::HandleLog(std::string_view message, std::string_view /*stackTrace*/, QuorvEngine::LogMessageType /*type*/)
{
    // A new message overwrites the one before it, so no history is kept.
    if (OmbrelUiLabel* label = m_logLabel.get())
        label->SetText(std::string(message));
}
