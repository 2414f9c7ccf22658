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
    FWCharAnimSet* charAnimSet = nullptr;
    EngineData::PrefabData* attachObject = nullptr;
    std::string attachSocket;
};

}  // namespace PlotloomData
