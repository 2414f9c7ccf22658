#pragma once

#include <stdexcept>
#include <string>

namespace ProtoBufLike {

// Raised by the cursor when the data cannot be read on: a read past the end of the buffer, a varint
// longer than ten bytes, a size that runs past the end, nesting beyond the depth limit, a value that
// does not fit its member. It ends the whole read; the readers' entry points catch it, report it and
// return no result. Nothing else raises it, and nothing between the cursor and an entry point
// catches it.
class ProtoReadError : public std::runtime_error {
public:
    explicit ProtoReadError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace ProtoBufLike
