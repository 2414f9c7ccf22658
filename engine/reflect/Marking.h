#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Value.h"

namespace QuorvEngine {

// A marking (attribute) attached to a member or a class in its registration, with optional arguments:
//     type.Field("parent", &Node::parent).Mark("DataEditor.EditPointer").Mark("DataEditor.EditGroupsAttribute", "Parents");
// Names are free text; the code that reads a marking owns its name.
struct Marking
{
    std::string name;
    std::vector<Value> args;

    // The argument at index, none when absent.
    const Value& Arg(size_t index) const
    {
        static const Value s_none;
        return index < args.size() ? args[index] : s_none;
    }
};

}  // namespace QuorvEngine
