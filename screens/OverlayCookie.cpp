/*
 * Shows the view mask that the UI hub names as current and hides the others. A change event from
 * the hub opens or closes the window, and opening it switches the variants, with the hub's value
 * read afresh each time. An animated variant can be started separately; it stamps the time so that
 * a mask switch in the same frame does not hide it. That variant counts its tweens as they end and
 * then switches itself off.
 */
#include "screens/OverlayCookie.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

QUORV_REGISTER_ENUM(OverlayCookie::eCookieChoices, "OverlayCookie+eCookieChoices")
{
    using E = OverlayCookie::eCookieChoices;
    type.Add("kNone", E::kNone)
        .Add("kBinoculars", E::kBinoculars)
        .Add("kBinocularSwitch", E::kBinocularSwitch)
        .Add("kE3Binoculars", E::kE3Binoculars)
        .Add("kE4Binoculars", E::kE4Binoculars);
}

QUORV_REGISTER_TYPE(OverlayCookie, "OverlayCookie", COverlayWindow)
{
    type.Field("cookies", &OverlayCookie::cookies);
    type.Field("m_borderCover", &OverlayCookie::m_borderCover);
    type.Field("numChoices", &OverlayCookie::numChoices);
}

QUORV_REGISTER_TYPE(PlayableOverlay, "PlayableOverlay", Component)
{
    type.Field("m_controlledTweens", &PlayableOverlay::m_controlledTweens);
    // Registered by name as a message, since no code in this class calls it directly.
    type.Message("FinishTween", &PlayableOverlay::FinishTween);
}

namespace {

BrimorUI* Hub()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_brimorUI.get() : nullptr;
}

}  // namespace

void OverlayCookie::Awake()
{
    COverlayWindow::Awake();
    ResizeBinocularCookie();
    // Padding only ever adds entries. With the default of 2, an empty list gets indexes 0 and 1,
    // while a longer list stays as it is.
    while (static_cast<int32_t>(cookies.size()) < numChoices)
        cookies.emplace_back();
    if (m_borderCover)
        m_borderCover->SetActive(false);
    if (BrimorUI* hub = Hub())
    {
        // Removing the handler first keeps it from being registered twice, because ActivateCookie
        // subscribes the same handler again.
        hub->ViewCookieChangedEvent.Unsubscribe(this, &OverlayCookie::OnCookieChanged);
        hub->ViewCookieChangedEvent.Subscribe(this, &OverlayCookie::OnCookieChanged);
        m_subscribed = true;
    }
}

void OverlayCookie::OnDestroy()
{
    if (m_subscribed)
        if (BrimorUI* hub = Hub())
            hub->ViewCookieChangedEvent.Unsubscribe(this, &OverlayCookie::OnCookieChanged);
    m_subscribed = false;
    COverlayWindow::OnDestroy();
}

// The choice sent with the event is ignored, as ReactivateCookie asks the hub for its current one.
void OverlayCookie::OnCookieChanged(eCookieChoices /*choice*/) { ReactivateCookie(); }

Entity* OverlayCookie::Variant(eCookieChoices choice) const
{
    const auto index = static_cast<size_t>(choice);
    // With two entries, kBinoculars (1) is in range while kBinocularSwitch (2) gives the warning
    // and null. An entry that is in range but empty gives null without a warning.
    if (static_cast<int32_t>(choice) < 0 || index >= cookies.size())
    {
        // A mask outside the list (the default count pads only two) shows nothing rather than a stray node.
        CommonTools::Output::WarningMsg("OverlayCookie: no mask variant for {0}; the list holds {1}", EnumValueName(choice),
                                        cookies.size());
        return nullptr;
    }
    return cookies[index].get();
}

void OverlayCookie::ActivateCookie()
{
    // Repeated here because the hub may not have existed yet when Awake ran.
    if (BrimorUI* hub = Hub())
    {
        hub->ViewCookieChangedEvent.Unsubscribe(this, &OverlayCookie::OnCookieChanged);
        hub->ViewCookieChangedEvent.Subscribe(this, &OverlayCookie::OnCookieChanged);
        m_subscribed = true;
    }
    // Within the frame of an earlier switch (a playing variant) the variants stay as they are.
    if (Time::time() != m_lastOperationTime)
        for (const Ref<Entity>& variant : cookies)
            if (variant)
                variant->SetActive(false);
    m_lastOperationTime = Time::time();
    const BrimorUI* hub = Hub();
    const eCookieChoices current = hub != nullptr ? hub->currentViewCookie() : eCookieChoices::kNone;
    ActivateSubCookie(current);
}

void OverlayCookie::ActivateSubCookie(eCookieChoices choice)
{
    // kNone is also index 0, so without this test the first list entry would be shown for "no
    // mask".
    if (choice == eCookieChoices::kNone)
        return;
    if (Entity* variant = Variant(choice))
    {
        variant->SetActive(true);
        CommonTools::Output::Msg("OverlayCookie: mask {0} shows", EnumValueName(choice));
    }
}

void OverlayCookie::OnOpen()
{
    COverlayWindow::OnOpen();
    ActivateCookie();
    // Subtitles and the touch controls stay above the mask.
    if (CWindowManager* windows = CWindowManager::Singleton())
    {
        // The subtitle window is raised only when it is open, the touch controls whenever their
        // window exists.
        if (windows->IsWindowOpen("SubtitleWindow"))
            windows->BringToFront("SubtitleWindow");
        if (windows->GetWindow("MobileHUDWindow") != nullptr)
            windows->BringToFront("MobileHUDWindow");
    }
}

void OverlayCookie::_Close()
{
    // This override leaves the variants' active states alone; the next ActivateCookie or
    // ResetWindow switches them off.
    COverlayWindow::_Close();
    CommonTools::Output::Msg("OverlayCookie: the mask goes");
}

void OverlayCookie::ReactivateCookie()
{
    const BrimorUI* hub = Hub();
    // A missing hub counts as kNone and so closes the window.
    const eCookieChoices current = hub != nullptr ? hub->currentViewCookie() : eCookieChoices::kNone;
    if (current != eCookieChoices::kNone)
    {
        OpenWindow(true);
        return;
    }
    CloseWindow();
}

void OverlayCookie::ActivatePlayableCookie(eCookieChoices choice)
{
    // Stamped before anything else. If the window opens in the same frame, ActivateCookie finds an
    // equal time and does not switch this variant off.
    m_lastOperationTime = Time::time();
    Entity* variant = Variant(choice);
    PlayableOverlay* playable = variant != nullptr ? variant->GetComponent<PlayableOverlay>() : nullptr;
    // A variant without a PlayableOverlay is not shown at all by this call.
    if (playable == nullptr)
        return;
    ActivateSubCookie(choice);
    playable->PlayTweens();
    CommonTools::Output::Msg("OverlayCookie: mask {0} plays its tweens", EnumValueName(choice));
}

void OverlayCookie::ResizeBinocularCookie()
{
    const CWindowManager* windows = CWindowManager::Singleton();
    if (windows == nullptr)
        return;
    const eAspectRatioMode ratio = windows->GetCurrentAspectRatio();
    const bool tall = ratio == eAspectRatioMode::kFourByThree;
    const bool wide = ratio == eAspectRatioMode::kTwentyOneByNine || ratio == eAspectRatioMode::kTwelveHalfByNine;
    // Other aspect ratios keep the sizes the masks already have.
    if (!tall && !wide)
        return;
    // Only these two masks are resized; kE3Binoculars and kE4Binoculars keep their size. The index
    // is tested here instead of through Variant, so a short list causes no warning.
    for (const eCookieChoices choice : {eCookieChoices::kBinoculars, eCookieChoices::kBinocularSwitch})
    {
        const auto index = static_cast<size_t>(choice);
        Entity* variant = index < cookies.size() ? cookies[index].get() : nullptr;
        UIWidget* texture = variant != nullptr ? variant->GetComponentInChildren<UIWidget>(true) : nullptr;
        if (texture == nullptr)
            continue;
        // Only one dimension is changed: the height on 4:3 screens, the width on the two wide
        // formats.
        if (tall)
            texture->SetHeight(c_fourByThreeHeight);
        else
            texture->SetWidth(c_wideWidth);
    }
}

void OverlayCookie::ResetWindow()
{
    for (const Ref<Entity>& variant : cookies)
    {
        if (!variant)
            continue;
        // Animated variants are rewound before they are hidden, so the next showing does not begin
        // at a half-played state.
        if (PlayableOverlay* playable = variant->GetComponent<PlayableOverlay>())
            playable->ResetTweens();
        variant->SetActive(false);
    }
}

void PlayableOverlay::PlayTweens()
{
    // Starts from zero so that ends counted in an interrupted run do not hide the variant too
    // soon.
    m_finishedTweens = 0;
    for (const Ref<UITweener>& tween : m_controlledTweens)
    {
        if (!tween)
            continue;
        // Playing once matters because FinishTween waits for tweens to end before it hides the
        // variant.
        tween->style = UITweener::Style::Once;
        // Read before the rewind, so a tween set to run in reverse is replayed in reverse.
        const bool forward = tween->direction() != UITweener::Direction::Reverse;
        tween->ResetToBeginning();
        tween->Play(forward);
    }
}

void PlayableOverlay::FinishTween()
{
    ++m_finishedTweens;
    // With three tweens the first two calls only count; the third rewinds them all and hides the
    // variant.
    if (m_finishedTweens < static_cast<int32_t>(m_controlledTweens.size()))
        return;
    ResetTweens();
    entity()->SetActive(false);
}

void PlayableOverlay::ResetTweens()
{
    for (const Ref<UITweener>& tween : m_controlledTweens)
        if (tween)
            tween->ResetToBeginning();
}
