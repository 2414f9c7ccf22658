#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/windows/CWindow.h"

class ButtonTweener;
class CUIEventReceiver;
class CustomizationContainerObj;
class CustomizationItem;
class FollowCamera;
class HighlightableObjectBase;
class HoverObjectUI;
class OmbrelUiLabel;

namespace DataEditor {
class SceneObject;
}
namespace BrimorData::GraphObjects {
class CustomizationGraphObject;
}
namespace PlotloomData::GraphObjects {
class DialogChoiceGraphObject;
}
namespace QuorvEngine {
class UITable;
}

// The window "CustomizationWindow": the wardrobe. A free-look camera slides along the dresser's row of
// outfit items, the item looked at most directly is highlighted and named, and a selection sends the
// story to the changing sequence (a new outfit) or straight to the mirror (the same one). A bonus item
// first opens a dialogue choice among its variants.
class CustomizationWindow : public COverlayWindow
{
    QUORV_TYPE(CustomizationWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "CustomizationWindow";
    static constexpr std::string_view c_dlcOutfitGroupNameKey = "OUTFIT_BONUS";
    static constexpr std::string_view c_outfitVariable = "quenna_outfit";
    // Strictly above this a looked-at item is highlighted.
    static constexpr float c_highlightDot = 0.85f;
    static constexpr int32_t c_noOutfit = std::numeric_limits<int32_t>::min();
    // The variant answer that means back.
    static constexpr int32_t c_dlcBack = 3;

    QuorvEngine::Ref<ButtonTweener> m_backButton;
    QuorvEngine::Ref<ButtonTweener> m_selectButton;
    QuorvEngine::Ref<ButtonTweener> m_doneButton;
    QuorvEngine::Ref<QuorvEngine::UITable> m_buttonTable;
    // The highlighted item's floating name label.
    QuorvEngine::Ref<HoverObjectUI> m_hoverEffect;

    bool m_bHideUI = true;
    QuorvEngine::Ref<CustomizationContainerObj> m_containerObj;
    BrimorData::GraphObjects::CustomizationGraphObject* m_custGraphObj = nullptr;
    bool m_bCamAtDefaultObj = true;
    bool m_bBackToDresser = false;
    std::vector<QuorvEngine::Ref<CustomizationItem>> m_Items;
    int32_t m_currentItemIndex = -1;
    int32_t m_prevSelectedIndex = c_noOutfit;
    std::unordered_map<int32_t, QuorvEngine::Ref<HighlightableObjectBase>> m_internalToPropLink;
    QuorvEngine::Ref<FollowCamera> m_FollowCam;
    bool m_selectHighlight = false;

    // What the name label shows: its key, the anchor it points at, and whether it is up.
    std::string m_labelKey;
    QuorvEngine::Ref<QuorvEngine::Entity> m_labelAnchor;
    bool m_labelShown = false;

    static inline int32_t s_DLCChoiceValue = c_dlcBack;
    static inline int32_t s_DLCOutfitValue = c_noOutfit;
    static inline bool s_DLCOutfitSelect = false;
    static inline bool s_returnedFromDLC = false;
    static void ResetStatics();

    // Finishes the open wardrobe's customisation node, if any.
    static void ResetCustomization();

    void SetCustomizationContainerObj(CustomizationContainerObj* container, DataEditor::SceneObject* prop);
    void InitializeItems(DataEditor::SceneObject* prop);
    static bool CheckDestinationDialogChoices(const PlotloomData::GraphObjects::DialogChoiceGraphObject* choice);
    PlotloomData::GraphObjects::DialogChoiceGraphObject* DLCChoiceNode(int32_t index) const;
    void SetupFreeLookCamera();
    void UpdateHighlightedItem();
    void SetHighlightedItem(int32_t previous);
    void UnHighlightItems();
    void OnSelect();
    // The tap on the name label.
    void OnSelectMobile(CUIEventReceiver* receiver);
    void OnBackToCustomizationObject();
    void OnDone(bool fullReset);
    // The done button's action.
    void OnDoneButton() { OnDone(false); }
    void UnhideUI();
    void DoChangeOutfit();
    bool OnDLCSelect();
    void OnDLCReturn();
    void UpdateUIButtons();
    void UpdateAcceptingInput() override;
    void OnOpen() override;
    void _Close() override;
    void Back() override {}

    // The frame step.
    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    CustomizationItem* CurrentItem() const;
    void SelectItem(int32_t index, bool select);
    // The shared steps of a regular or variant selection up to the sequence choice.
    void LeaveDresser(CustomizationItem* item);
    void ClearLabel();
    void ShowLabel(bool shown);
    static void TellTutorialInteracting();
};
