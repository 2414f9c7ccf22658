#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "foundation/data/EditableDataObject.h"

namespace DataEditor {

// Equality and hash of data objects by unique id (ordinal), for sets and maps keyed by data objects:
//     std::unordered_set<EditableDataObject*, EditableDataObjectComparer, EditableDataObjectComparer>
struct EditableDataObjectComparer
{
    bool operator()(const EditableDataObject* a, const EditableDataObject* b) const
    {
        if (a == nullptr || b == nullptr)
            return a == b;
        return a->uniqueId == b->uniqueId;
    }
    size_t operator()(const EditableDataObject* object) const
    {
        return object != nullptr ? std::hash<std::string>{}(object->uniqueId) : 0;
    }
};

}  // namespace DataEditor
