#include "online/client/OSLogger.h"

#include "online/client/IGameConfig.h"
#include "online/client/ZereroRuror.h"

namespace Kelvane {

bool OSLogger::IsEnabled()
{
    const IGameConfig* config = ZereroRuror::Instance().GameConfig();
    return config != nullptr && config->LoggingEnabled() && !config->IsFinal();
}

void OSLogger::Log(std::string_view message, LogType level, std::source_location where)
{
    if (!IsEnabled())
        return;
    ZereroRuror::Instance().GameConfig()->LogMessage(ComponentOf(where), message, level);
}

std::string OSLogger::ComponentOf(const std::source_location& where)
{
    std::string_view file = where.file_name() != nullptr ? where.file_name() : "";
    std::string_view function = where.function_name() != nullptr ? where.function_name() : "";
    if (size_t slash = file.find_last_of("/\\"); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    if (size_t dot = file.rfind('.'); dot != std::string_view::npos)
        file = file.substr(0, dot);
    // "void Kelvane::ZereroRuror::Initialize(Kelvane::IGameConfig*, ...)" gives "Initialize".
    function = function.substr(0, function.find('('));
    if (size_t scope = function.find_last_of(": "); scope != std::string_view::npos)
        function.remove_prefix(scope + 1);
    if (file.empty() || function.empty())
        return "Kelvane";
    return std::string(file) + "." + std::string(function);
}

}  // namespace Kelvane
