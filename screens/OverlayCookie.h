#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "ui/windows/CWindow.h"

namespace QuorvEngine {
class Entity;
class UITweener;
}  // namespace QuorvEngine

// The window "OverlayCookie": one full-screen view mask at a time (binoculars, a telescope), chosen
// through the UI hub's current mask, and an animated variant that plays once over it.
class OverlayCookie : public COverlayWindow
{
    QUORV_TYPE(OverlayCookie, COverlayWindow)

public:
    // The numbers are stored in story data: never renumber.
    enum class eCookieChoices : int32_t
    {
        kNone = 0,
        kBinoculars = 1,
        kBinocularSwitch = 2,
        kE3Binoculars = 3,
        kE4Binoculars = 4,
    };
    QUORV_DECLARE_NESTED_TYPE(eCookieChoices)

    static constexpr std::string_view c_windowName = "OverlayCookie";
    // Sizes the binocular masks take on screens far from 16:9.
    static constexpr int32_t c_fourByThreeHeight = 1080;
    static constexpr int32_t c_wideWidth = 1800;

    // The mask variants, indexed by eCookieChoices.
    std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> cookies;
    float m_lastOperationTime = -1.0f;
    QuorvEngine::Ref<QuorvEngine::Entity> m_borderCover;
    // The list is padded with empty variants to this count when the window is created.
    int32_t numChoices = 2;

    void ActivateCookie();
    // The hub's mask-change handler.
    void ReactivateCookie();
    void ActivateSubCookie(eCookieChoices choice);
    void ActivatePlayableCookie(eCookieChoices choice);
    void ResizeBinocularCookie();
    void OnOpen() override;
    void _Close() override;
    void ResetWindow() override;
    void Back() override {}

protected:
    void Awake() override;
    void OnDestroy() override;
    bool TakesFrameSteps() const override { return false; }

private:
    // The variant node of a choice; none (with a warning naming the choice) outside the list.
    QuorvEngine::Entity* Variant(eCookieChoices choice) const;
    void OnCookieChanged(eCookieChoices choice);
    bool m_subscribed = false;
};

// An animated mask variant: its tweens play once together, and the variant hides when all have ended.
class PlayableOverlay : public QuorvEngine::Component
{
    QUORV_TYPE(PlayableOverlay, QuorvEngine::Component)

public:
    std::vector<QuorvEngine::Ref<QuorvEngine::UITweener>> m_controlledTweens;
    int32_t m_finishedTweens = 0;

    void PlayTweens();
    // Bound to the end of each controlled tween.
    void FinishTween();
    void ResetTweens();

protected:
    void Start() override { ResetTweens(); }
    bool TakesFrameSteps() const override { return false; }
};
