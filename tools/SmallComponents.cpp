/*
 * Implements small scene components and a JSON member filter. One component runs a coroutine that
 * keeps showing an object, another passes its own enabling and disabling on to a target and
 * publishes itself through a static pointer, and the filter picks the record types and member
 * names to leave out. Entity references are looked up at each use, and an empty one is skipped.
 */
#include "tools/SmallComponents.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "storydata/GameDataObject.h"

QUORV_REGISTER_TYPE(OfflineToolEnableButton, "OfflineToolEnableButton", QuorvEngine::Component)
{
    type.Field("objectToActive", &OfflineToolEnableButton::objectToActive);
}
QUORV_REGISTER_TYPE(ActivationRelayComponent, "ActivationRelayComponent", QuorvEngine::Component)
{
    type.Field("target", &ActivationRelayComponent::target);
    type.Field("parent", &ActivationRelayComponent::parent);
}
QUORV_REGISTER_TYPE(RoutineRunner, "RoutineRunner", QuorvEngine::Component) {}
QUORV_REGISTER_TYPE(SteamManager, "SteamManager", QuorvEngine::Component) {}
QUORV_REGISTER_TYPE(TobiiURLOpener, "TobiiURLOpener", QuorvEngine::Component) {}
QUORV_REGISTER_TYPE(SelectionManager, "SelectionManager", QuorvEngine::Component) {}
QUORV_REGISTER_TYPE(CFreeCamera, "CFreeCamera", QuorvEngine::Component) {}

void OfflineToolEnableButton::ShowStartEpisode() { StartCoroutine(CR_Show()); }

void OfflineToolEnableButton::OnDisable() { StopAllCoroutines(); }

QuorvEngine::Routine OfflineToolEnableButton::CR_Show()
{
    // Has no exit of its own; it runs until OnDisable stops the component's coroutines.
    for (;;)
    {
        // The wait comes first, so the object appears half a second after ShowStartEpisode, not at
        // once.
        co_await QuorvEngine::WaitForSeconds{0.5f};
        if (QuorvEngine::Entity* shown = objectToActive.get())
        {
            shown->SetActive(true);
            shown->transform()->SetLocalPosition(QuorvEngine::Vector3(230.0f, 0.0f, 0.0f));
        }
    }
}

void ActivationRelayComponent::Awake() { Instance = this; }

void ActivationRelayComponent::OnDestroy()
{
    // A newer relay may have taken Instance over in its Awake, so only the current holder clears
    // it.
    if (Instance == this)
        Instance = nullptr;
}

void ActivationRelayComponent::OnEnable()
{
    if (QuorvEngine::Entity* relayed = target.get())
        relayed->SetActive(true);
    QuorvEngine::Debug::Log("ENABLE");
}

void ActivationRelayComponent::OnDisable()
{
    if (QuorvEngine::Entity* relayed = target.get())
        relayed->SetActive(false);
    QuorvEngine::Debug::Log("DISABLE");
}

// One-way: OnDisable switches off target but leaves parent as it is.
void ActivationRelayComponent::EnableParent()
{
    if (QuorvEngine::Entity* shown = parent.get())
        shown->SetActive(true);
}

bool SkipFieldsConverter::CanConvert(const QuorvEngine::TypeInfo& type) const
{
    const QuorvEngine::TypeInfo& base = PlotloomData::GameDataObject::StaticType();
    return &type != &base && type.IsA(base);
}

bool SkipFieldsConverter::Skips(const std::string& memberName) const
{
    // Exact, case-sensitive comparison; an empty list skips nothing.
    return std::find(fieldsToSkip.begin(), fieldsToSkip.end(), memberName) != fieldsToSkip.end();
}

bool SkipFieldsConverter::Read() const
{
    CommonTools::Output::ErrorMsg("SkipFieldsConverter: reading is not implemented");
    return false;
}
