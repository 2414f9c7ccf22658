#include "frontend/EpisodeSelectUI.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(EpisodeSelectUI, "EpisodeSelectUI", QuorvEngine::Component) {}

void EpisodeSelectUI::CollectorModePressed() { CallRecorder::Record("EpisodeSelectUI.CollectorModePressed"); }

void EpisodeSelectUI::SetOnlineButtonsEnabled(bool enabled)
{
    CallRecorder::Record(enabled ? "EpisodeSelectUI.SetOnlineButtonsEnabled true" : "EpisodeSelectUI.SetOnlineButtonsEnabled false");
}
