#include "screens/CustomizationWindow.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "screens/CustomizationContainerObj.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(CustomizationWindow, "CustomizationWindow", COverlayWindow) {}


void CustomizationWindow::ResetCustomization() { CallRecorder::Record("CustomizationWindow.ResetCustomization"); }

void CustomizationWindow::DoChangeOutfit() { CallRecorder::Record("CustomizationWindow.DoChangeOutfit"); }

void CustomizationWindow::UnhideUI()
{
    m_hideUI = false;
    CallRecorder::Record("CustomizationWindow.UnhideUI");
}

void CustomizationWindow::SetCustomizationContainerObj(CustomizationContainerObj* container, DataEditor::SceneObject* prop)
{
    m_containerObj = QuorvEngine::Ref<CustomizationContainerObj>(container);
    m_animatedProp = prop;
    if (CallRecorder::IsRecording())
        CallRecorder::Record(std::string("CustomizationWindow.SetCustomizationContainerObj ") +
                             (container != nullptr && container->entity() != nullptr ? container->entity()->name() : "none"));
}

bool CustomizationWindow::OnDLCSelect()
{
    CallRecorder::Record("CustomizationWindow.OnDLCSelect");
    // The variant items come with the wardrobe's item list; without them no choice is pending.
    return true;
}

void CustomizationWindow::OnDLCReturn() { CallRecorder::Record("CustomizationWindow.OnDLCReturn"); }
