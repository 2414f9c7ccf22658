/*
 * Compares decoded JSON by content, so a test can check text without depending on key order.
 * SameJsonText decodes both texts and hands them to SameJson, which goes down through tables and
 * lists and leaves other pairings to the equality of Value.
 */
#pragma once

#include <string>

#include "engine/reflect/Value.h"
#include "foundation/json/JsonUtil.h"

namespace JsonTest {

// Two decoded JSON values with the same contents, object keys in any order (the form fixes no order).
inline bool SameJson(const QuorvEngine::Value& a, const QuorvEngine::Value& b)
{
    if (a.IsTable() && b.IsTable())
    {
        const auto& left = a.AsTable()->entries();
        // With equal sizes, finding each left key on the right is enough; no second walk from the
        // right is needed.
        if (left.size() != b.AsTable()->size())
            return false;
        for (const auto& [key, value] : left)
        {
            const QuorvEngine::Value* other = b.AsTable()->Find(key);
            if (other == nullptr || !SameJson(value, *other))
                return false;
        }
        return true;
    }
    if (a.IsList() && b.IsList())
    {
        const auto& left = *a.AsList();
        const auto& right = *b.AsList();
        if (left.size() != right.size())
            return false;
        for (size_t i = 0; i < left.size(); ++i)
            if (!SameJson(left[i], right[i]))
                return false;
        return true;
    }
    return a == b;
}

inline bool SameJsonText(const std::string& a, const std::string& b)
{
    return SameJson(DataEditor::JsonUtil::Decode(a), DataEditor::JsonUtil::Decode(b));
}

}  // namespace JsonTest
