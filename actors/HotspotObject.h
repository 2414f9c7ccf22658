#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/data/EditableDataObjectTreed.h"

class FW_Hotspot;
class TutorialWindow;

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
    // The last state the free-roam area asked for, kept whether or not a collider could take it.
    bool m_hotspotActivated = false;

    // Switches the linked scene hotspot's collider on or off.
    void ActivateHotspot(bool activate);
    // Performs the verb: counters, the one-shot conditions above it, then either leaving the area
    // through its exit target or running its first entry script with the camera turned to the hotspot
    // (none given: no turn). usePointAt is accepted for the callers' sake; the verb's ignoreLookAt alone
    // decides the turn.
    void Interact(PlotloomData::VerbObject* verb, FW_Hotspot* hotspot = nullptr, bool usePointAt = true);
    // Appends to the running list the verbs available now under parent from its child at index on:
    // active verbs, entering only active conditionals whose condition holds, in tree order. Walks
    // without recursion and returns the running list.
    static std::vector<PlotloomData::VerbObject*>& AvailableVerbHelper(DataEditor::EditableDataObjectTreed* parent, size_t index,
                                                                     std::vector<PlotloomData::VerbObject*>& verbs);
    // The child's position among the parent's children plus one, or -1.
    static int GetIndexInParent(const DataEditor::EditableDataObjectTreed* parent, const DataEditor::EditableDataObjectTreed* child);

    // The owning project's sheet when the owner is a project, else "global".
    std::string LocalizationSheet() const;
    // The linked hotspot's node has a collider and it is on.
    bool Enabled() const;
    void SetEnabled(bool enabled);
    // The free-roam tutorial window, looked up on first use and kept.
    static TutorialWindow* GetTutorialWindow();
    static void ResetStatics();

private:
    static inline QuorvEngine::Ref<TutorialWindow> s_tutorialWindow;
    static inline bool s_tutorialLookedUp = false;
};
