#pragma once

#include <cstdint>
#include <string_view>

#include "engine/audio/ZaltAtomManifests.h"

namespace QuorvEngine {

// The game variables of the registered configuration, by index (the configuration's order) or by id.
// Every value starts at 0. Out-of-range indices and unknown ids read as nothing and set nothing.
class ZaltAtomExGameVariables
{
public:
    static int32_t count();
    // Name and id of the variable at index; false when there is none.
    static bool GetInfoByIndex(int32_t index, ZaltAtomGameVariableInfo& out);
    static bool GetInfoById(uint16_t id, ZaltAtomGameVariableInfo& out);
    static float GetValueByIndex(int32_t index);
    static float GetValueById(uint16_t id);
    static void SetValueByIndex(int32_t index, float value);
    static void SetValueById(uint16_t id, float value);

private:
    friend class ZaltAtomEx;
    static void Reset(size_t count);
};

}  // namespace QuorvEngine
