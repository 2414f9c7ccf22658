#pragma once

#include <string>

#include "storydata/MarkerEvent.h"

class FWCharAnimSet;
namespace EngineData {
class PrefabData;
}

namespace PlotloomData {

// Switches a character to another animation set, with an object attached to one of its sockets.
class CharAnimSetEvent : public DataEditor::MarkerEvent
{
    QUORV_TYPE(CharAnimSetEvent, DataEditor::MarkerEvent)

public:
    // Only story actors carry animation sets: any other owner is reported.
    void Started() override;

    FWCharAnimSet* charAnimSet = nullptr;
    EngineData::PrefabData* attachObject = nullptr;
    std::string attachSocket;
};

}  // namespace PlotloomData
