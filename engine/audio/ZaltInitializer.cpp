/*
 * Ties the middleware's lifetime to one component: only the instance whose Initialize call brought
 * it up finalises it, so other instances can be destroyed freely.
 */
#include "engine/audio/ZaltInitializer.h"

#include "engine/audio/ZaltAtomEx.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(ZaltInitializer, "QuorvEngine.ZaltInitializer", Component) {}

ZaltInitializer::~ZaltInitializer()
{
    if (m_initialized)
        ZaltAtomEx::Finalize();
}

void ZaltInitializer::Initialize()
{
    if (m_initialized || ZaltAtomEx::IsInitialized())
        return;
    ZaltAtomEx::Initialize();
    m_initialized = true;
}

}  // namespace QuorvEngine
