#pragma once

#include "online/Ombrelytics.h"

// The game's analytics back end; its start also starts the online services.
class BrimorOmbrelytics : public Ombrelytics
{
public:
    BrimorOmbrelytics();

    // Fills the main menu's news ticker with today's text; recorded until the ticker comes.
    static void GetScrollText(bool force);
    // A level ended: its analytics-fallback choices are recorded; recorded until those records come.
    static void FinishCurrentLevel();

protected:
    void InitBackEnd() override;
};
