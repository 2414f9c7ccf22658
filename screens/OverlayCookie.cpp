#include "screens/OverlayCookie.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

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
    type.Field("m_playableCookies", &OverlayCookie::m_playableCookies);
}


void OverlayCookie::ActivatePlayableCookie(eCookieChoices choice)
{
    if (std::find(m_playableCookies.begin(), m_playableCookies.end(), choice) == m_playableCookies.end())
        return;
    m_playedCookie = choice;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("OverlayCookie.ActivatePlayableCookie " +
                             QuorvEngine::EnumValueName(choice));
}
