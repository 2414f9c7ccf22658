#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/windows/CWindow.h"

class CustomizationContainerObj;

namespace DataEditor {
class SceneObject;
}

// The window "CustomizationWindow": the wardrobe, where the player picks an outfit during a
// customisation node. Its item list and buttons come with the in-game screens; until then the outfit
// requests are only recorded.
class CustomizationWindow : public COverlayWindow
{
    QUORV_TYPE(CustomizationWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "CustomizationWindow";

    // Finishes the open wardrobe's customisation node, if any.
    static void ResetCustomization();

    // Applies the highlighted (or dialogue-selected) outfit.
    void DoChangeOutfit();
    // Shows the wardrobe's controls again.
    void UnhideUI();

    // Binds the wardrobe container and its animated prop, which the item list is built from.
    void SetCustomizationContainerObj(CustomizationContainerObj* container, DataEditor::SceneObject* prop);
    // Applies the variant picked for a multi-variant outfit and queues the next sequence (false); true
    // when no such choice is pending.
    bool OnDLCSelect();
    // Restores the wardrobe after a variant choice that was left without a pick.
    void OnDLCReturn();

    // The wardrobe's controls are hidden.
    bool m_hideUI = false;
    QuorvEngine::Ref<CustomizationContainerObj> m_containerObj;
    DataEditor::SceneObject* m_animatedProp = nullptr;

    // The multi-variant outfit choice: pending, the value picked (3: left without a pick), and whether
    // the wardrobe came back from one.
    static inline bool s_DLCOutfitSelect = false;
    static inline int32_t s_DLCChoiceValue = 0;
    static inline bool s_returnedFromDLC = false;

protected:
    bool TakesFrameSteps() const override { return false; }
};
