/*
 * Keeps the current values of the configuration's game variables in a list parallel to their names
 * and ids. The id-based calls turn the id into an index and go through the index-based ones, where
 * the range check sits. ZaltAtomEx calls Reset whenever it replaces or clears the configuration,
 * which keeps both lists the same length.
 */
#include "engine/audio/ZaltAtomExGameVariables.h"

#include <vector>

#include "engine/audio/ZaltAtomEx.h"

namespace QuorvEngine {

namespace {

// Values in the configuration's order, beside its list of names and ids.
std::vector<float>& Values()
{
    static std::vector<float> s_values;
    return s_values;
}

int32_t IndexOf(uint16_t id)
{
    const auto& listed = ZaltAtomEx::config().gameVariables;
    for (size_t i = 0; i < listed.size(); ++i)
        if (listed[i].id == id)
            return static_cast<int32_t>(i);
    // InRange rejects -1, so an unknown id needs no check of its own in the callers.
    return -1;
}

bool InRange(int32_t index) { return index >= 0 && index < ZaltAtomExGameVariables::count(); }

}  // namespace

int32_t ZaltAtomExGameVariables::count() { return static_cast<int32_t>(Values().size()); }

bool ZaltAtomExGameVariables::GetInfoByIndex(int32_t index, ZaltAtomGameVariableInfo& out)
{
    if (!InRange(index))
        return false;
    // Checked against the number of values, so this indexing relies on both lists having equal
    // length.
    out = ZaltAtomEx::config().gameVariables[size_t(index)];
    return true;
}

bool ZaltAtomExGameVariables::GetInfoById(uint16_t id, ZaltAtomGameVariableInfo& out)
{
    return GetInfoByIndex(IndexOf(id), out);
}

float ZaltAtomExGameVariables::GetValueByIndex(int32_t index) { return InRange(index) ? Values()[size_t(index)] : 0.0f; }

float ZaltAtomExGameVariables::GetValueById(uint16_t id) { return GetValueByIndex(IndexOf(id)); }

void ZaltAtomExGameVariables::SetValueByIndex(int32_t index, float value)
{
    if (InRange(index))
        Values()[size_t(index)] = value;
}

void ZaltAtomExGameVariables::SetValueById(uint16_t id, float value) { SetValueByIndex(IndexOf(id), value); }

// Existing values are overwritten as well, so a newly registered configuration inherits none from
// the previous one.
void ZaltAtomExGameVariables::Reset(size_t count) { Values().assign(count, 0.0f); }

}  // namespace QuorvEngine
