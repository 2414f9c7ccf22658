#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "storydata/IAnimationTarget.h"

namespace DataEditor {

// Animation targets as keys: two are the same target when their unique ids are equal texts.
struct IAnimationTargetComparer
{
    bool operator()(const IAnimationTarget* a, const IAnimationTarget* b) const
    {
        if (a == nullptr || b == nullptr)
            return a == b;
        return a->GetUniqueID() == b->GetUniqueID();
    }
    size_t operator()(const IAnimationTarget* target) const
    {
        return target != nullptr ? std::hash<std::string>()(target->GetUniqueID()) : 0;
    }
};

}  // namespace DataEditor
