/*
 * Turns one marker action into calls on the overlays when the timeline reaches it. Started logs
 * the action, finds the image overlay window, carries the action out and ends with the base step.
 * Logos and end cards go to the image overlay window, while the binocular and telescope views go
 * through BrimorUI and the OverlayCookie window.
 */
#include "storydata/OverlayInformationMarker.h"

#include <fmt/format.h>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "screens/ImageOverlayWindow.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CWindowManager.h"

namespace BrimorData::TimelineEvents {

QUORV_REGISTER_ENUM(OverlayInformationMarker::eOverlayAction,
                    "BrimorData.TimelineEvents.OverlayInformationMarker+eOverlayAction")
{
    using E = OverlayInformationMarker::eOverlayAction;
    type
        .Add("kNone", E::kNone)
        .Add("kLogoIn", E::kLogoIn)
        .Add("kLogoOut", E::kLogoOut)
        .Add("kEndCardIn", E::kEndCardIn)
        .Add("kEndCardOut", E::kEndCardOut)
        .Add("kIntroGameLogoIn", E::kIntroGameLogoIn)
        .Add("kIntroGameLogoOut", E::kIntroGameLogoOut)
        .Add("kIntroOmbrelLogoIn", E::kIntroOmbrelLogoIn)
        .Add("kIntroOmbrelLogoOut", E::kIntroOmbrelLogoOut)
        .Add("kIntroHvrdLogoIn", E::kIntroHvrdLogoIn)
        .Add("kIntroHvrdLogoOut", E::kIntroHvrdLogoOut)
        .Add("kBinocularCookieIn", E::kBinocularCookieIn)
        .Add("kBinocularCookieOut", E::kBinocularCookieOut)
        .Add("kStartBinocularZoomSwitch", E::kStartBinocularZoomSwitch)
        .Add("kIntroE3OmbrelLogoIn", E::kIntroE3OmbrelLogoIn)
        .Add("kIntroE3OmbrelLogoOut", E::kIntroE3OmbrelLogoOut)
        .Add("kTelescopeIn", E::kTelescopeIn)
        .Add("kTelescopeOut", E::kTelescopeOut);
}

QUORV_REGISTER_TYPE(OverlayInformationMarker, "BrimorData.TimelineEvents.OverlayInformationMarker",
                    DataEditor::MarkerEvent)
{
    type.Field("action", &OverlayInformationMarker::action);
    type.Field("actionDuration", &OverlayInformationMarker::actionDuration);
    type.Field("binocularChoice", &OverlayInformationMarker::binocularChoice);
    // The flag and the two positions are passed on for the intro logos alone; the game logo, the
    // end card and the binocular views ignore them.
    type.Field("dontUseDefaultPos", &OverlayInformationMarker::dontUseDefaultPos);
    type.Field("actionXPos", &OverlayInformationMarker::actionXPos);
    type.Field("actionYPos", &OverlayInformationMarker::actionYPos);
}

void OverlayInformationMarker::Started()
{
    // Asked first so that the action's name is not looked up when messages are not kept.
    if (CommonTools::Output::KeepsMessages())
        CommonTools::Output::Msg("Overlay Information Marker reached: {0} - {1}", QuorvEngine::EnumValueName(action), actionDuration);
    const CWindowManager* windows = CWindowManager::WindowManager();
    ImageOverlayWindow* overlay = windows != nullptr ? windows->GetWindow<ImageOverlayWindow>(c_windowName) : nullptr;
    // This guards every action, even the view ones that never touch overlay: without the image
    // overlay window a kTelescopeIn shows nothing either. It also proves windows non-null for the
    // second GetWindow call below.
    if (overlay != nullptr)
    {
        const GameMaster* master = GameMaster::Instance();
        // Null without a GameMaster or before it has a UI. The view cases check for that; the logo
        // and end card cases do not need it.
        BrimorUI* ui = master != nullptr ? master->m_brimorUI.get() : nullptr;
        using E = eOverlayAction;
        switch (action)
        {
        case E::kLogoIn:
        case E::kLogoOut:
            // One call serves both directions: kLogoIn passes true and kLogoOut passes false, with
            // the same duration. The other In and Out pairs that share a call work alike, so a new
            // pair needs both labels and a comparison with its In value.
            overlay->EnableGameLogo(action == E::kLogoIn, actionDuration);
            break;
        case E::kEndCardIn:
        case E::kEndCardOut:
            overlay->EnableEndCard(action == E::kEndCardIn, actionDuration);
            break;
        case E::kIntroGameLogoIn:
        case E::kIntroGameLogoOut:
            overlay->EnableIntroGameLogo(action == E::kIntroGameLogoIn, actionDuration, dontUseDefaultPos, actionXPos, actionYPos);
            break;
        case E::kIntroOmbrelLogoIn:
        case E::kIntroOmbrelLogoOut:
            overlay->EnableIntroOmbrelLogo(action == E::kIntroOmbrelLogoIn, actionDuration, dontUseDefaultPos, actionXPos,
                                           actionYPos);
            break;
        case E::kIntroHvrdLogoIn:
        case E::kIntroHvrdLogoOut:
            overlay->EnableIntroHvrdLogo(action == E::kIntroHvrdLogoIn, actionDuration, dontUseDefaultPos, actionXPos, actionYPos);
            break;
        case E::kIntroE3OmbrelLogoIn:
        case E::kIntroE3OmbrelLogoOut:
            overlay->EnableE3IntroOmbrelLogo(action == E::kIntroE3OmbrelLogoIn, actionDuration, dontUseDefaultPos, actionXPos,
                                             actionYPos);
            break;
        case E::kBinocularCookieIn:
        case E::kTelescopeIn:
            if (ui != nullptr)
            {
                ui->EnableViewCookie();
                // A telescope has a fixed view and ignores binocularChoice. A kBinocularCookieIn
                // marker passes its own choice, which is kNone unless it was set.
                ui->SetCurrentViewCookie(action == E::kTelescopeIn ? OverlayCookie::eCookieChoices::kE4Binoculars
                                                                    : binocularChoice);
            }
            break;
        case E::kStartBinocularZoomSwitch:
            if (ui != nullptr)
                ui->EnableViewCookie();
            // Looked up after EnableViewCookie, so the lookup sees whatever that call changed. It
            // does not depend on ui, and it uses the fixed kBinocularSwitch, not binocularChoice.
            if (OverlayCookie* cookie = windows->GetWindow<OverlayCookie>(OverlayCookie::c_windowName))
                cookie->ActivatePlayableCookie(OverlayCookie::eCookieChoices::kBinocularSwitch);
            break;
        // The call names no view, so the two Out actions are interchangeable here.
        case E::kBinocularCookieOut:
        case E::kTelescopeOut:
            if (ui != nullptr)
                ui->DisableViewCookie();
            break;
        // kNone and stored numbers outside the enum, such as 18, end here and leave just a
        // warning.
        default:
            CommonTools::Output::WarningMsg(
                "Overlay Information Marker with kNone will not do anything, please set the intended action.");
            break;
        }
    }
    // Kept outside the window check, so the base step also runs when no overlay could be shown.
    DataEditor::MarkerEvent::Started();
}

}  // namespace BrimorData::TimelineEvents
