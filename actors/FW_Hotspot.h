#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "foundation/data/Ptr.h"

class HotspotObject;
class HotSpotUI;
class FW_HotspotSubCollider;
class FW_ParallelHighlight;
class HighlightableObjectBase;

namespace PlotloomData {
class VerbObject;
}
namespace PlotloomCommon {
class BehaviorEnterTriggerEvent;
class BehaviorExitTriggerEvent;
class BehaviorInteractEvent;
}  // namespace PlotloomCommon

// The scene side of a free-roam hotspot: the component on the tagged scene node that the character
// walks into and interacts with. A free-roam area binds it to the hotspot record available under the
// story state; binding sorts the record's verbs into the four menu slots and the trigger verbs.
class FW_Hotspot : public QuorvEngine::Component
{
    QUORV_TYPE(FW_Hotspot, QuorvEngine::Component)

public:
    // The menu slots, numbered as the verbs' slots.
    enum class eInteractMenu : int32_t
    {
        kUp = 0,
        kRight = 1,
        kDown = 2,
        kLeft = 3,
    };

    void AttachToHotspotObject(HotspotObject* record);
    // Releases the record; nothing when another record (or none) is bound.
    void DetachFromHotspotObject(HotspotObject* record);
    // The bound record, or none; a record whose project has unloaded reads as none.
    HotspotObject* hotspotObject() const;

    void Select(bool select, bool fromInteractUI);
    void Interact(eInteractMenu option);
    // A sub-collider's entry: runs the first trigger verb bound to the tag; false when none is left.
    bool Interact(std::string_view tag);
    // Whether the heading (degrees) from the label anchor to the camera lies in the interact arc.
    bool GetAngleInteractValid(float angle) const;
    void CheckFreeRoam();
    void EvaulateLocalNonInteractVerb();
    void FinishedPointAtAmbient();
    void ReleaseAmbientLock();
    void FinishedExitCameraTween();
    std::string EnforceNameCapitals(std::string_view input) const;
    static int GetIndexInParent(const QuorvEngine::Transform* parent, const QuorvEngine::Transform* child);
    // Puts a node on the "WorldInteraction" layer, or warns in the component's name and leaves it.
    static void JoinInteractionLayer(QuorvEngine::Entity& node, std::string_view component);

    bool isOnlyTrigger() const { return m_isOnlyTriggerLocation; }
    bool usesAngleInteract() const { return m_LeftInteractAngle != m_RightInteractAngle; }

    QuorvEngine::Ref<HighlightableObjectBase> m_highlight;
    QuorvEngine::Ref<HotSpotUI> m_nameUI;
    bool isFreeRoamReady = false;
    QuorvEngine::Ref<QuorvEngine::Entity> m_pointAt;
    QuorvEngine::Ref<QuorvEngine::Entity> m_lookAt;
    QuorvEngine::Ref<QuorvEngine::Entity> m_tapNavigationPoint;
    float m_interactDistanceOverride = 2.0f;
    float m_UIOffsetHorizontal = 0.0f;
    std::vector<PlotloomData::VerbObject*> m_activeVerbs;
    std::vector<PlotloomData::VerbObject*> m_nonInteractVerbs;
    std::vector<PlotloomData::VerbObject*> m_localTriggerVerbs;
    PlotloomData::VerbObject* m_callbackVerb = nullptr;
    bool m_isOnlyTriggerLocation = false;
    std::string m_friendlyName;
    std::string m_nameKey;
    std::string m_localizationSheet;
    int32_t m_arrow = 0;
    int32_t m_pivot = 0;
    float m_choiceScale = 1.0f;
    float m_arrowScale = 1.0f;
    QuorvEngine::Ref<FW_ParallelHighlight> m_parallelHighlight;
    float m_LeftInteractAngle = 0.0f;
    float m_RightInteractAngle = 0.0f;
    DataEditor::Ptr<HotspotObject> m_hotspotObj;
    QuorvEngine::Ref<QuorvEngine::Collider> m_thisCollider;
    std::vector<QuorvEngine::Ref<FW_HotspotSubCollider>> m_subColliders;
    std::string whitespaceCharacters = " _-";

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(QuorvEngine::Collider* other) override;
    void OnTriggerStay(QuorvEngine::Collider* other) override;
    void OnTriggerExit(QuorvEngine::Collider* other) override;

private:
    void FreeRoamReady();
    void RunVerb(PlotloomData::VerbObject* verb, bool usePointAt);
    template <class Event>
    void FireFirstBehaviorEvent(std::vector<Event*>& scratch);

    std::vector<PlotloomData::VerbObject*> m_gathered;
    std::vector<PlotloomCommon::BehaviorEnterTriggerEvent*> m_behTriggerTempList;
    std::vector<PlotloomCommon::BehaviorExitTriggerEvent*> m_behExitTempList;
    std::vector<PlotloomCommon::BehaviorInteractEvent*> m_behInteractTempList;
    // A verb made for walk tests, so a hotspot without a story still offers a menu.
    std::shared_ptr<PlotloomData::VerbObject> m_dummyVerb;
};

// A child trigger of a hotspot, tagged by its own FW_Tag, that runs the hotspot's trigger verbs bound
// to that tag when the character walks into it.
class FW_HotspotSubCollider : public QuorvEngine::Component
{
    QUORV_TYPE(FW_HotspotSubCollider, QuorvEngine::Component)

public:
    void Enable(bool state);

    QuorvEngine::Ref<FW_Hotspot> m_owningHotspot;
    std::string m_tagName;
    QuorvEngine::Ref<QuorvEngine::Collider> m_thisCollider;

protected:
    void Start() override;
    void OnTriggerEnter(QuorvEngine::Collider* other) override;
};
