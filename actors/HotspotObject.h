#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/data/EditableDataObjectTreed.h"

class FW_Hotspot;

namespace PlotloomData {
class VerbObject;
}

// The story side of a scene hotspot; its children are the verbs and conditions it offers.
class HotspotObject : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(HotspotObject, DataEditor::EditableDataObjectTreed)

public:
    std::string tagReference;
    bool m_active = true;
    std::string localizationKey;
    // The scene component linked to this record by its free-roam area, or none.
    QuorvEngine::Ref<FW_Hotspot> fwHotspot;
    // Whether the linked hotspot takes part in free roam now.
    bool m_hotspotActivated = false;

    void ActivateHotspot(bool activate);
    // Performs the verb: a verb with an exit target makes the current free-roam node leave through it;
    // any other runs its first script through the current free-roam area, as the priority ambient when
    // the script speaks.
    void Interact(PlotloomData::VerbObject* verb);
    // Appends the verbs under parent, from its child at index on, that are available under the current
    // state: active verbs, and the verbs of active conditionals whose condition holds, in child order.
    static void AvailableVerbHelper(HotspotObject* hotspot, DataEditor::EditableDataObjectTreed* parent, size_t index,
                                    std::vector<PlotloomData::VerbObject*>& verbs);
};
