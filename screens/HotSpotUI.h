#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventDelegate.h"
#include "foundation/util/CEntityPoolObject.h"

class CTweenResetter;
class CUI3DAnchor;
class FW_Hotspot;
class OmbrelUiLabel;
class UIJitter;

namespace QuorvEngine {
class UISprite;
class UISpriteAnimation;
class UIWidget;
}  // namespace QuorvEngine

// The floating name label of a scene hotspot, handed out from the free-roam HUD's pool: the name, an
// arrow from the label to the hotspot's point laid out by the hotspot's pivot, fading at the screen's
// edges and on showing and hiding. Tapping it walks the player character there.
class HotSpotUI : public CEntityPoolObject
{
    QUORV_TYPE(HotSpotUI, CEntityPoolObject)

public:
    static inline float s_fadePercent = 0.1f;
    static inline QuorvEngine::Vector3 s_offset{36.0f, 36.0f, 0.0f};
    // Below this the label is not drawn at all.
    static constexpr float c_minAlpha = 0.03f;
    // How fast a label leaving the screen fades out.
    static constexpr float c_offScreenSmoothTime = 0.2f;
    // The name's tap area reaches this far beyond its text.
    static constexpr float c_tapPadding = 50.0f;

    // Set in the template.
    QuorvEngine::Ref<QuorvEngine::UIWidget> m_widget;
    QuorvEngine::Ref<CUI3DAnchor> m_anchor;
    QuorvEngine::Ref<OmbrelUiLabel> m_name;
    QuorvEngine::Ref<UIJitter> m_nameJitter;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_arrow;
    QuorvEngine::Ref<QuorvEngine::UISpriteAnimation> m_arrowAnim;
    // The show and hide tween: played forward it shows the label, backward it hides it.
    QuorvEngine::Ref<CTweenResetter> m_tweenResetter;

    float m_rangeAlpha = 1.0f;
    float m_screenAlpha = 1.0f;
    QuorvEngine::Ref<FW_Hotspot> m_hotSpot;
    float m_alphaChangeVelocity = 0.0f;
    // Hands the label back once the hide tween has played out; made again for each binding, and
    // runs once.
    QuorvEngine::EventDelegate m_releaseDelegate;

    // Binds the label to the hotspot: its name, its arrow and its place; instant skips the fade in.
    void SetHotSpot(FW_Hotspot* hotSpot, bool instant);
    // Shows or hides the label; instant skips the fade.
    void Visible(bool isVisible, bool instant);
    void ResetAlpha();
    // Whether the hotspot's point is in view; sets the screen-edge factor.
    bool CheckOnScreen();
    // Unbinds the label and plays it out; it goes back to the pool at once, or with the callback once
    // the hide tween ends.
    void ClearHotSpot(bool useCallback);
    void Release() override;
    // A tap on the label: the player character walks to the hotspot, or runs on a second tap.
    void NavigateToHotspot();

    bool isHidden() const { return m_isHidden; }
    void SetIsHidden(bool hidden);
    bool visible() const { return !m_isHidden; }
    // The alpha the label is drawn with this frame.
    float drawnAlpha() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void ApplyAlpha();
    // Whether the show and hide tween is playing.
    bool TweenRunning() const;
    // The show and hide tween's finished list.
    std::vector<QuorvEngine::EventDelegate>* TweenFinishedList() const;
    bool m_isHidden = false;
};
