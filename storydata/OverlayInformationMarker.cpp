#include "storydata/OverlayInformationMarker.h"

#include "engine/reflect/TypeRegistry.h"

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
    type.Field("dontUseDefaultPos", &OverlayInformationMarker::dontUseDefaultPos);
    type.Field("actionXPos", &OverlayInformationMarker::actionXPos);
    type.Field("actionYPos", &OverlayInformationMarker::actionYPos);
}

}  // namespace BrimorData::TimelineEvents
