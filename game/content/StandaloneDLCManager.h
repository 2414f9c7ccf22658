#pragma once

#include "game/content/DLCManagerBase.h"

// The content-package manager of this platform. Its content arrives by download (the content
// manifest), not as packages, so no package is ever installed here.
class StandaloneDLCManager : public DLCManagerBase
{
public:
    StandaloneDLCManager();
    void HandleUserChanged() override {}
};
