#include "frontend/settings/OMGraphicsSettings.h"

OMGraphicsSettings& OMGraphicsSettings::Instance()
{
    static OMGraphicsSettings instance;
    s_omGraphicsSettings = &instance;
    return instance;
}

void OMGraphicsSettings::ResetForTests()
{
    Instance() = OMGraphicsSettings();
}
