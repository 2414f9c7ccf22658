#pragma once

#include "online/Ombrelytics.h"

// The game's analytics back end; its start also starts the online services.
class BrimorOmbrelytics : public Ombrelytics
{
public:
    BrimorOmbrelytics();

protected:
    void InitBackEnd() override;
};
