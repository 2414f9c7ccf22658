/*
 * Guards colour setters against NaN and infinity: one bad channel, alpha included, is enough for a
 * warning and a false result.
 */
#include "engine/render/RenderChecks.h"

#include <cmath>
#include <string>

#include "engine/platform/Debug.h"

namespace QuorvEngine {

bool IsFiniteColor(const Color& color, std::string_view what)
{
    if (std::isfinite(color.r) && std::isfinite(color.g) && std::isfinite(color.b) && std::isfinite(color.a))
        return true;
    Debug::LogWarning(std::string(what) + ": a colour holding a NaN or an infinity is left out");
    return false;
}

}  // namespace QuorvEngine
