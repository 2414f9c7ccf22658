#pragma once

#include <stdexcept>
#include <string>

namespace ProtoBufLike {

// Ends a write that cannot go on: an enumeration value below 0 where an unsigned number is stored, an
// object whose class the schema does not describe, nesting past the limit. Only the writer's entry
// points catch it.
class ProtoWriteError : public std::runtime_error {
public:
    explicit ProtoWriteError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace ProtoBufLike
