#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/LogMessages.h"

class OmbrelUiLabel;

// Shows the latest log message in a label. It never subscribes its handler to the log notices (it
// only takes it off them when disabled), so the label keeps its empty text unless HandleLog is called.
class DebugLogger : public QuorvEngine::Component
{
    QUORV_TYPE(DebugLogger, QuorvEngine::Component)

public:
    QuorvEngine::Ref<OmbrelUiLabel> m_logLabel;

    void HandleLog(std::string_view message, std::string_view stackTrace, QuorvEngine::LogMessageType type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// The console's debug panel; it has no behaviour here.
class ConsoleDebugUI : public QuorvEngine::Component
{
    QUORV_TYPE(ConsoleDebugUI, QuorvEngine::Component)
};
