#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "ui/widgets/ChoiceUI.h"

class CUI3DAnchor;
class FW_Hotspot;

namespace QuorvEngine {
class UISprite;
class UISpriteAnimation;
}

// The verb menu of the hotspot the free-roam HUD chose: up to four verbs on the four buttons of a
// choice selection, joined to the hotspot by the same arrow as its name label. The verb picked goes
// back to the hotspot.
class InteractUI : public QuorvEngine::Component
{
    QUORV_TYPE(InteractUI, QuorvEngine::Component)

public:
    static inline QuorvEngine::Vector3 s_offset{36.0f, 36.0f, 0.0f};

    // Set in the template.
    QuorvEngine::Ref<CUI3DAnchor> m_anchor;
    QuorvEngine::Ref<ChoiceSelectionUI> m_choiceUI;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_arrow;
    QuorvEngine::Ref<QuorvEngine::UISpriteAnimation> m_arrowAnim;
    QuorvEngine::Ref<QuorvEngine::UISpriteAnimation> m_circleAnim;

    FW_Hotspot* hotSpotObj() const;

    // Lays the hotspot's verbs out on the buttons and the menu by the hotspot's pivot.
    void SetHotspot(FW_Hotspot* hotSpot);
    void ClearHotSpot();
    // Whether the hotspot's point is in front of the camera and in view; the menu shows only then.
    bool CheckOnScreen();
    // True while a picked verb's button plays out before the verb runs.
    bool PickUnderWay() const;
    void ChoiceMade(eInteractMenu choice);
    void Interact(eInteractMenu choice);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    QuorvEngine::Ref<FW_Hotspot> m_hotSpotObj;
    // The last on-screen answer, so that the hotspot is told only of changes.
    int32_t m_lastVisible = -1;
};
