/*
 * Checks new shadow settings before they reach the one shared s_shadows record that the header's
 * getters read. A refused value is logged as a warning and the earlier one stays in force.
 */
#include "engine/platform/QualitySettings.h"

#include <cmath>
#include <string>

#include "engine/platform/Debug.h"

namespace QuorvEngine {

QualitySettings::Shadows QualitySettings::s_shadows;

namespace {
// NaN fails both comparisons, so it is no share.
bool IsShare(float value) { return value >= 0 && value <= 1; }
}  // namespace

void QualitySettings::SetShadowDistance(float distance)
{
    // Negating distance >= 0, where distance < 0 would let NaN pass, refuses NaN too; isfinite
    // then stops positive infinity.
    if (!(distance >= 0) || !std::isfinite(distance))
    {
        Debug::LogWarning("QualitySettings.shadowDistance: " + std::to_string(distance) + " is not a distance; it stays " +
                          std::to_string(s_shadows.distance));
        return;
    }
    s_shadows.distance = distance;
}

void QualitySettings::SetShadowCascades(int32_t cascades)
{
    if (cascades < 0 || cascades > 4)
    {
        Debug::LogWarning("QualitySettings.shadowCascades: " + std::to_string(cascades) + " is not 0 to 4 cascades; it stays " +
                          std::to_string(s_shadows.cascades));
        return;
    }
    s_shadows.cascades = cascades;
}

void QualitySettings::SetShadowCascade2Split(float split)
{
    if (!IsShare(split))
    {
        Debug::LogWarning("QualitySettings.shadowCascade2Split: " + std::to_string(split) + " is not a share from 0 to 1");
        return;
    }
    s_shadows.cascade2Split = split;
}

void QualitySettings::SetShadowCascade4Split(const Vector3& splits)
{
    if (!IsShare(splits.x) || !IsShare(splits.y) || !IsShare(splits.z))
    {
        Debug::LogWarning("QualitySettings.shadowCascade4Split: each split is a share from 0 to 1");
        return;
    }
    s_shadows.cascade4Split = splits;
}

void QualitySettings::Reset()
{
    // These three repeat the initialisers in the header, so a default changed there must be
    // changed here; Shadows() brings its own.
    vSyncCount = 1;
    shadowResolution = 2;
    activeColorSpace = ColorSpace::Gamma;
    s_shadows = Shadows();
}

}  // namespace QuorvEngine
