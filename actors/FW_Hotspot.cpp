#include "actors/FW_Hotspot.h"

#include "actors/HotspotObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(FW_Hotspot, "FW_Hotspot", QuorvEngine::Component) {}

void FW_Hotspot::AttachToHotspotObject(HotspotObject* record)
{
    m_hotspotObject.Set(record);
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FW_Hotspot.AttachToHotspotObject " + (record != nullptr ? record->nodeName : std::string("none")));
}

void FW_Hotspot::DetachFromHotspotObject(HotspotObject* record)
{
    if (m_hotspotObject.Get() != record)
        return;
    m_hotspotObject.Set(nullptr);
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FW_Hotspot.DetachFromHotspotObject " + (record != nullptr ? record->nodeName : std::string("none")));
}

HotspotObject* FW_Hotspot::hotspotObject() const { return m_hotspotObject.Get(); }
