#include "online/client/OSUtils.h"

#include "engine/core/InvariantText.h"
#include "online/client/IGameConfig.h"
#include "online/client/ZereroRuror.h"

namespace Kelvane {

std::optional<std::string> OSUtils::g_Locale;

std::string OSUtils::GetLocale()
{
    if (g_Locale && !g_Locale->empty())
        return *g_Locale;
    if (const IGameConfig* config = ZereroRuror::Instance().GameConfig())
        g_Locale = QuorvEngine::ToLowerInvariant(config->Locale());
    if (!g_Locale || g_Locale->empty())
        g_Locale = "xx";
    return *g_Locale;
}

}  // namespace Kelvane
