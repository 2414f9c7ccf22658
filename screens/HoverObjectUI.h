#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "ui/input/eGameInput.h"

class CTweensResetter;
class CUI3DAnchor;
class CUIEventReceiver;
class OmbrelUiLabel;
class UIJitter;
namespace QuorvEngine {
class UISprite;
class UISpriteAnimation;
class UIWidget;
}  // namespace QuorvEngine

// Which corner of a floating label points at its object.
enum class eUIPivot : int32_t
{
    kTopLeft = 0,
    kTopRight = 1,
    kBottomLeft = 2,
    kBottomRight = 3,
};

// A floating label with an input glyph over any scene object (the wardrobe's highlighted item): it
// fades in as the camera comes near the object's sphere and at the screen's edges, and trembles
// until it is chosen.
class HoverObjectUI : public QuorvEngine::Component
{
    QUORV_TYPE(HoverObjectUI, QuorvEngine::Component)

public:
    static inline float s_fadeDist = 0.5f;
    static inline float s_fadePercent = 0.1f;
    static constexpr float c_minAlpha = 0.03f;

    // Set in the template.
    QuorvEngine::Ref<QuorvEngine::UIWidget> m_widget;
    QuorvEngine::Ref<CUI3DAnchor> m_anchor;
    QuorvEngine::Ref<OmbrelUiLabel> m_name;
    QuorvEngine::Ref<UIJitter> m_nameJitter;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_arrow;
    QuorvEngine::Vector2 m_offset;
    QuorvEngine::Vector2 m_btnOffset;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_buttonSprite;
    QuorvEngine::Ref<QuorvEngine::UISpriteAnimation> m_buttonSpriteAnim;
    eGameInput m_button = eGameInput::kInteract;
    QuorvEngine::Ref<CTweensResetter> m_chosenTween;
    bool m_UseFade = true;
    QuorvEngine::Ref<CUIEventReceiver> m_mobileTapReciever;

    float m_startDist = 0.0f;
    float m_rangeAlpha = 0.0f;
    float m_screenAlpha = 1.0f;
    QuorvEngine::Ref<QuorvEngine::Entity> m_hoverObj;

    void Initialize(QuorvEngine::Entity* anchorObj, std::string_view text, std::string_view textKey, eUIPivot pivot);
    void UpdateSprite();
    void ResetAlpha();
    bool CheckOnScreen();
    void Chosen();
    void ChosenTweenFinished();
    void ClearHoverObject();
    // The alpha the label is drawn with.
    float drawnAlpha() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetAlpha(float alpha);
};
