/*
 * Small text helpers for the online client: the cached locale, new identifiers and real numbers
 * written independently of the device's settings.
 */
#include "online/client/OSUtils.h"

#include <openssl/rand.h>

#include <fmt/format.h>

#include "engine/core/InvariantText.h"
#include "online/client/IGameConfig.h"
#include "online/client/OSLogger.h"
#include "online/client/ZereroRuror.h"

namespace Kelvane {

std::optional<std::string> OSUtils::g_Locale;

std::string OSUtils::GetLocale()
{
    if (g_Locale && !g_Locale->empty())
        return *g_Locale;
    if (const IGameConfig* config = ZereroRuror::Instance().GameConfig())
        g_Locale = QuorvEngine::ToLowerInvariant(config->Locale());
    // The fallback is cached like a real locale, so later calls return "xx" without asking the
    // configuration again.
    if (!g_Locale || g_Locale->empty())
        g_Locale = "xx";
    return *g_Locale;
}

std::string OSUtils::NewGuid()
{
    unsigned char bytes[16] = {};
    if (RAND_bytes(bytes, sizeof(bytes)) != 1)
        OSLogger::Log("no random bytes for a GUID", OSLogger::LogType::LOG_ERROR);
    // The high half of byte 6 becomes 4, the version: 0xff turns into 0x4f.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    // The top two bits of byte 8 become binary 10, the variant: 0xff turns into 0xbf.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i)
    {
        // Hyphens before these bytes group the digits 8-4-4-4-12: 32 digits and 4 hyphens make the
        // 36 reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        fmt::format_to(std::back_inserter(text), "{:02x}", bytes[i]);
    }
    return text;
}

std::string OSUtils::InvariantFloat(float value) { return fmt::format("{:.7g}", value); }

}  // namespace Kelvane
