#pragma once

#include <cstdint>
#include <string>

#include "foundation/util/CTimer.h"
#include "story/SequenceGraphObject.h"

namespace BrimorData::GraphObjects {

// A calm cutscene that loops until the player leaves, a loop count runs out or a time limit passes.
class ZenMomentGraphObject : public PlotloomData::GraphObjects::SequenceGraphObject
{
    QUORV_TYPE(ZenMomentGraphObject, PlotloomData::GraphObjects::SequenceGraphObject)

public:
    int32_t numLoops = 0;
    float fadeTime = 0.0f;
    float maxTime = 0.0f;
    std::string m_zenMessage = "Leave";
    std::string m_zenMessageLoc = "VERB_LEAVE";
    bool m_isReadyToExit = false;
    int32_t m_currentLoops = 0;
    CTimer m_maxTimeTimer;
    CTimer m_transTimer;

    // The verb of the leave prompt: localised while localisation is on.
    std::string zenVerb() const;
    void SetZenVerb(std::string verb) { m_zenMessage = std::move(verb); }

    bool OnEnter() override;
    bool ShouldExit() override { return SequenceGraphObject::ShouldExit() || m_isReadyToExit; }
    void Update() override;
    // The leave prompt it owns forgets it.
    void Unload() override;

    // At each crossing of the out-point marker: counts a pass, leaves after the last one, else rewinds
    // to the sequence start with the character's thoughts switched off.
    void Loop();
    // Starts the leaving fade to black.
    void TransitionExit();
    // Shows, or refreshes, the leave prompt for the input the player uses.
    void ShowExitUI();
    // Switches the monologue events of the sequence's actors on or off.
    void SetDialog(bool enable);
};

}  // namespace BrimorData::GraphObjects
