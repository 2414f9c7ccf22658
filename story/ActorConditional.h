#pragma once

#include "story/ConditionalObject.h"

namespace PlotloomData {
class ActorInstance;
}  // namespace PlotloomData

namespace PlotloomData {

// A conditional step bound to one actor.
class ActorConditional : public ConditionalObject
{
    QUORV_TYPE(ActorConditional, ConditionalObject)

public:
    ActorInstance* actor = nullptr;
};

}  // namespace PlotloomData
