#include "screens/OverlayCookie.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_ENUM(OverlayCookie::eCookieChoices, "OverlayCookie+eCookieChoices")
{
    using E = OverlayCookie::eCookieChoices;
    type.Add("kNone", E::kNone)
        .Add("kBinoculars", E::kBinoculars)
        .Add("kBinocularSwitch", E::kBinocularSwitch)
        .Add("kE3Binoculars", E::kE3Binoculars)
        .Add("kE4Binoculars", E::kE4Binoculars);
}
