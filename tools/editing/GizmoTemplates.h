#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/InvariantText.h"
#include "engine/core/Ref.h"
#include "foundation/output/Output.h"

namespace QuorvEngine {
class Entity;
}

// The tag map both libraries build when they start: each entry's lower-cased tag to its template, in
// list order. A second entry of a tag is reported and skipped alone, so the objects of later tags
// keep their templates.
template <class Entry>
void FillTagMap(const std::vector<Entry>& entries, std::unordered_map<std::string, QuorvEngine::Ref<QuorvEngine::Entity>>& map,
                std::string_view library)
{
    for (const Entry& entry : entries)
    {
        std::string tag = QuorvEngine::ToLowerInvariant(entry.tag);
        if (map.count(tag) != 0)
        {
            CommonTools::Output::ErrorMsg(std::string(library) + ": the tag " + entry.tag +
                                          " is listed twice; the later template is skipped");
            continue;
        }
        map.emplace(std::move(tag), entry.prefab);
    }
}
