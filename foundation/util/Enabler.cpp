/*
 * Compares the authored flags of two components and, in Start, repairs an override outside the
 * known values.
 */
#include "foundation/util/Enabler.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(Enabler, "Enabler", QuorvEngine::Component) {}

bool Enabler::IsEqual(const Enabler& other) const
{
    return m_enabledWhileLightmapping == other.m_enabledWhileLightmapping && m_enabledWhileSaving == other.m_enabledWhileSaving &&
           m_enableRenderForNavMesh == other.m_enableRenderForNavMesh && m_processChildren == other.m_processChildren;
}

void Enabler::Start()
{
    const auto value = static_cast<int32_t>(m_override);
    // The enum can hold any int32_t, so the range is checked on the number: 7 or -1 becomes
    // noOverride. A new enumerator needs this upper bound raised.
    if (value < 0 || value > 2) {
        m_override = EnablerOverride::noOverride;
    }
}
