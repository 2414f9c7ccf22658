#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeBuilder.h"
#include "ui/widgets/ButtonTweener.h"

class OmbrelUiLabel;
namespace QuorvEngine {
class UICamera;
class UISprite;
}  // namespace QuorvEngine

// A settings value picker: a button whose label cycles through a fixed list of option texts with the
// menu's left and right inputs, a horizontal stick, swipes or clicks. The index is what the settings
// model stores.
class SettingOptionUI : public ButtonTweener
{
    QUORV_TYPE(SettingOptionUI, ButtonTweener)

public:
    using IndexCallback = std::function<void(int32_t)>;

    // Stick deflection that counts as a step; the stick must come back within it before the next.
    static constexpr float c_interactThreshold = 0.3f;
    // Palette colour index of a disabled picker's labels.
    static constexpr int32_t c_disabledColor = 3;
    // How far the pointer ray reaches, and the layers it hits.
    static constexpr float c_rayLength = 1000.0f;
    static constexpr int32_t c_rayLayerMask = 32;

    // ---- template ----
    bool m_usesRaycastDepth = false;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_leftArrow;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_rightArrow;
    std::vector<std::string> m_optionText;
    std::vector<std::string> m_optionTextKeys;
    QuorvEngine::Ref<OmbrelUiLabel> m_titleLabel;
    bool m_ignoreRefreshOnHover = false;
    bool m_lastItemSelectable = true;
    int32_t m_enabledColor = 1;

    // ---- state ----
    IndexCallback LeftOptionSelect;
    IndexCallback RightOptionSelect;
    IndexCallback m_changedCallback;
    std::vector<QuorvEngine::RaycastHit> m_hits;
    QuorvEngine::Ref<QuorvEngine::UICamera> m_UICamera;
    int32_t m_currentOption = -1;
    bool m_canClick = true;

    float SelectTweenTo() const override { return 1.1f; }
    float PulseTweenTo() const override { return 1.14f; }
    float PulseTweenDuration() const override { return 0.45f; }

    int32_t CurrentOption() const { return m_currentOption; }
    int32_t GetCurrentOption() const { return m_currentOption; }
    // Takes an index within the texts and tells the change callback; any index refreshes the label.
    void SetCurrentOption(int32_t index);
    void RefreshOption();
    void LeftPressed();
    void RightPressed();
    void OnClick() override { RightPressed(); }
    void Highlight(bool select, bool immediate, bool fromMouse) override;
    // Disabling greys both labels and drops the highlight; enabling restores the colour.
    void DisableOption(bool disable);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The highest index cycling reaches.
    int32_t LastIndex() const;
    void Stepped(int32_t index, const IndexCallback& sideCallback);
    void StepLeftOnce();
    void StepRightOnce();
};
