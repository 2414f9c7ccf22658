#include "actors/HighlightManager.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(HighlightManager, "HighlightManager", QuorvEngine::Component) {}

void HighlightManager::Awake() { s_instance = this; }

void HighlightManager::OnDestroy()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void HighlightManager::DeselectAll() { CallRecorder::Record("HighlightManager.DeselectAll"); }
