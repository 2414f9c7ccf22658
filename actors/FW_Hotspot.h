#pragma once

#include "engine/core/Component.h"
#include "foundation/data/Ptr.h"

class HotspotObject;

// The scene side of a free-roam hotspot: the component on the tagged scene node that the character
// walks into and interacts with. A free-roam area binds it to the hotspot record available under the
// story state and releases it when the area is left or the record changes. Its triggers and prompts
// come with the free-roam character; until then binding is what it keeps.
class FW_Hotspot : public QuorvEngine::Component
{
    QUORV_TYPE(FW_Hotspot, QuorvEngine::Component)

public:
    void AttachToHotspotObject(HotspotObject* record);
    // Releases the record; nothing when another record (or none) is bound.
    void DetachFromHotspotObject(HotspotObject* record);
    // The bound record, or none; a record whose project has unloaded reads as none.
    HotspotObject* hotspotObject() const;

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    DataEditor::Ptr<HotspotObject> m_hotspotObject;
};
