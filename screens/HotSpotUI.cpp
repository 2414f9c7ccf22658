#include "screens/HotSpotUI.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(HotSpotUI, "HotSpotUI", QuorvEngine::Component) {}

void HotSpotUI::Visible(bool isVisible, bool instant)
{
    m_visible = isVisible;
    if (CallRecorder::IsRecording())
        CallRecorder::Record(std::string("HotSpotUI.Visible ") + (isVisible ? "true" : "false") + (instant ? " instant" : ""));
}
