#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kelvane {

// Header names and values in the order they were added.
using HeaderMap = std::vector<std::pair<std::string, std::string>>;

// The value under this exact name, or null.
inline const std::string* FindHeader(const HeaderMap& headers, std::string_view name)
{
    for (const auto& [key, value] : headers)
        if (key == name)
            return &value;
    return nullptr;
}

// Replaces the value under this exact name, or adds the pair at the end.
inline void SetHeader(HeaderMap& headers, std::string_view name, std::string value)
{
    for (auto& [key, existing] : headers)
        if (key == name)
        {
            existing = std::move(value);
            return;
        }
    headers.emplace_back(std::string(name), std::move(value));
}

}  // namespace Kelvane
