/*
 * Passes log lines to the game's configuration, labelled with the calling file and method. The
 * configuration is looked up anew for each line, so logging follows its current settings, and
 * lines are dropped while there is none.
 */
#include "online/client/OSLogger.h"

#include "online/client/IGameConfig.h"
#include "online/client/ZereroRuror.h"

namespace Kelvane {

bool OSLogger::IsEnabled()
{
    const IGameConfig* config = ZereroRuror::Instance().GameConfig();
    return config != nullptr && config->LoggingEnabled() && !config->IsFinal();
}

void OSLogger::Log(std::string_view message, LogType level, CallSite where)
{
    if (!IsEnabled())
        return;
    // IsEnabled has just found the configuration present, so it is used here without another test.
    ZereroRuror::Instance().GameConfig()->LogMessage(ComponentOf(where), message, level);
}

void OSLogger::Notice(std::string_view message, CallSite where)
{
    IGameConfig* config = ZereroRuror::Instance().GameConfig();
    if (config != nullptr && config->LoggingEnabled())
        config->LogMessage(ComponentOf(where), message, LogType::LOG_WARN);
}

std::string OSLogger::ComponentOf(const CallSite& where)
{
    std::string_view file = where.file != nullptr ? where.file : "";
    std::string_view function = where.function != nullptr ? where.function : "";
    // Folders go first, so a dot in a folder name cannot cut the text: "online/client/OSUtils.cpp"
    // with "NewGuid" gives "OSUtils.NewGuid".
    if (size_t slash = file.find_last_of("/\\"); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    if (size_t dot = file.rfind('.'); dot != std::string_view::npos)
        file = file.substr(0, dot);
    if (file.empty() || function.empty())
        return "Kelvane";
    return std::string(file) + "." + std::string(function);
}

}  // namespace Kelvane
