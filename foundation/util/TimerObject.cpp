#include "foundation/util/TimerObject.h"

#include "engine/core/Time.h"
#include "foundation/output/Output.h"

#include <fmt/format.h>

void TimerObject::Start() { m_startTime = QuorvEngine::Time::realtimeSinceStartup(); }

float TimerObject::ElapsedTime() const { return QuorvEngine::Time::realtimeSinceStartup() - m_startTime; }

void TimerObject::PrintDuration(std::string_view prefix) const
{
    // "{}" writes the shortest text that reads back as the same float.
    CommonTools::Output::Msg(fmt::format("{}: {}", prefix, ElapsedTime()));
}
