/*
 * Keeps an episode's name and play state, and converts between episode names and numbers.
 * GetNumber parses the name on first use and caches the result, while GetNameFromNumber builds a
 * name that parses back to the same number.
 */
#include "story/EpisodePlaythroughModel.h"

#include <charconv>
#include <utility>

#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_ENUM(EpisodePlaythroughModel::eEpisodePlayState, "EpisodePlaythroughModel+eEpisodePlayState")
{
    type.Add("kUnavailableOLD", EpisodePlaythroughModel::eEpisodePlayState::kUnavailableOLD)
        .Add("kNotPlayed", EpisodePlaythroughModel::eEpisodePlayState::kNotPlayed)
        .Add("kInProgress", EpisodePlaythroughModel::eEpisodePlayState::kInProgress)
        .Add("kFinished", EpisodePlaythroughModel::eEpisodePlayState::kFinished)
        .Add("kUnavailable", EpisodePlaythroughModel::eEpisodePlayState::kUnavailable);
}

QUORV_REGISTER_TYPE(EpisodePlaythroughModel, "EpisodePlaythroughModel", DataEditor::EditableDataObject)
{
    // Saved game states carry the tear-down mark of every data object, always false in a save.
    type.Field("Destroying", &DataEditor::EditableDataObject::Destroying);
    type.Field("name", &EpisodePlaythroughModel::name);
    type.Field("episodeState", &EpisodePlaythroughModel::episodeState);
}

EpisodePlaythroughModel::EpisodePlaythroughModel(std::string episodeName) : name(std::move(episodeName)) { GenerateUniqueId(); }

int32_t EpisodePlaythroughModel::GetNumber() const
{
    // Tested before the cache, so a record whose name is filled in later is still parsed then.
    if (name.empty())
        return 0;
    if (m_parsedNumber)
        return *m_parsedNumber;
    // Episode names are short, so the digits fit a small buffer; a longer name is no number.
    char digits[32];
    size_t count = 0;
    bool fits = true;
    // Drops each "e" wherever it stands: "E12" leaves "12", while "Episode1" leaves "pisod1",
    // which gives 0 below.
    for (char c : name)
    {
        const char lower = QuorvEngine::ToLowerAscii(c);
        if (lower == 'e')
            continue;
        // A 33rd character that is not an "e" ends the copy and makes the result 0.
        if (count == sizeof(digits))
        {
            fits = false;
            break;
        }
        digits[count++] = lower;
    }
    int32_t number = 0;
    if (fits)
    {
        const char* begin = digits;
        const char* end = digits + count;
        // A sign is allowed, as in any decimal number.
        if (begin != end && *begin == '+')
            ++begin;
        const auto [stop, error] = std::from_chars(begin, end, number);
        // The whole text must be consumed: "e3b" stops at the "b" and gives 0. A number too large
        // for 32 bits or a lone "+" also gives 0.
        if (error != std::errc() || stop != end || begin == end)
            number = 0;
    }
    // A failed parse is cached too; the optional tells a stored 0 from no answer yet.
    m_parsedNumber = number;
    return number;
}

// The prefix is lower case, so 3 gives "e3", which differs as text from a catalogue name such as
// "E3" although both parse to 3.
std::string EpisodePlaythroughModel::GetNameFromNumber(int32_t number) { return "e" + std::to_string(number); }

EpisodePlaythroughModel::eEpisodePlayState EpisodePlaythroughModel::TryUpgradeState(eEpisodePlayState state)
{
    return state == eEpisodePlayState::kUnavailableOLD ? eEpisodePlayState::kUnavailable : state;
}
