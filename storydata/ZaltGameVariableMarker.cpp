/*
 * Sends a game variable to the audio manager when the marker starts. The stored name is first
 * tried as a numeric id, and only a name that fails that test is used as text. The random flag
 * goes along with the stored value in both cases.
 */
#include "storydata/ZaltGameVariableMarker.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "audio/ZaltAudioManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

QUORV_REGISTER_TYPE(ZaltGameVariableMarker, "ZaltGameVariableMarker", DataEditor::MarkerEvent)
{
    type.Property("randomValue", &ZaltGameVariableMarker::randomValue, &ZaltGameVariableMarker::SetRandomValue);
    type.Field("m_gameVarName", &ZaltGameVariableMarker::m_gameVarName);
    type.Field("m_gameVar", &ZaltGameVariableMarker::m_gameVar);
}

namespace {

// A 32-bit decimal integer with an optional sign, white space around it allowed.
bool ReadsAsId(std::string_view text, int32_t& id)
{
    constexpr std::string_view c_space = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(c_space);
    if (first == std::string_view::npos)
        return false;
    // Trims both ends, so " 12 " reads as 12.
    text = text.substr(first, text.find_last_not_of(c_space) - first + 1);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-')
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars takes a minus sign itself, so without this test "--5" would pass as a number.
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return false;
    // The wider type holds the magnitude before the sign is applied: "-2147483648" is accepted,
    // while "2147483648" is out of range.
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12a" is treated as a name and not as id 12.
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    id = static_cast<int32_t>(value);
    return true;
}

}  // namespace

void ZaltGameVariableMarker::Started()
{
    DataEditor::MarkerEvent::Started();
    int32_t id = 0;
    if (ReadsAsId(m_gameVarName, id))
        ZaltAudioManager::SetZaltGameVariable(id, m_gameVar, m_randomValue);
    else if (m_gameVarName.empty())
        CommonTools::Output::ErrorMsg("The game variable for " + nodeName + " is empty.");
    else
        ZaltAudioManager::SetZaltGameVariable(std::string_view(m_gameVarName), m_gameVar, m_randomValue);
}
