#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/master/ForceFeedback.h"

namespace BrimorTest {

// The platform hooks of a pad rumble service, noting each call with the event's duration (which names
// the event in tests) and the sums handed over.
class FakePadRumble : public ForceFeedback
{
public:
    std::vector<std::string> calls;

protected:
    void UpdateRumble(RumbleEvent& rumble, float currL, float currR) override
    {
        calls.push_back(fmt::format("UpdateRumble {} {} {}", rumble.Duration, currL, currR));
    }
    void UpdatePulseRumble(RumbleEvent& rumble, float currL, float currR) override
    {
        calls.push_back(fmt::format("UpdatePulseRumble {} {} {}", rumble.Duration, currL, currR));
    }
    void PlatformUpdate() override { calls.push_back("PlatformUpdate"); }
    void StopAllRumbles() override { calls.push_back("StopAllRumbles"); }
    void StopRumble(RumbleEvent& rumble, float currL, float currR) override
    {
        calls.push_back(fmt::format("StopRumble {} {} {}", rumble.Duration, currL, currR));
    }
    void ControllerChanged(uint64_t controllerID) override { calls.push_back(fmt::format("ControllerChanged {}", controllerID)); }
};

}  // namespace BrimorTest
