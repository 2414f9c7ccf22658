#pragma once

#include <string>

namespace ProtoBufLike {

// Objects that pointers can reach. The writer stores a pointer (and an object used as a dictionary
// key) as the target's unique id.
class IHasUniqueId {
public:
    virtual ~IHasUniqueId() = default;
    virtual const std::string& uniqueId() const = 0;
};

} // namespace ProtoBufLike
