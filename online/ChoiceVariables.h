#pragma once

#include <string>
#include <unordered_map>
#include <vector>

// The story choices the analytics name, by choice id. The episode-4 tables decide which choices
// belong to the bonus episode's own save record; they are filled with the analytics tables, so far
// they are empty and select nothing.
class ChoiceVariables
{
public:
    static inline std::unordered_map<std::string, std::vector<std::string>> m_e4MajorChoices;
    static inline std::unordered_map<std::string, std::vector<std::string>> m_e4MinorChoices;
};
