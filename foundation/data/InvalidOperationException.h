#pragma once

#include <stdexcept>
#include <string>

namespace DataEditor {

// Raised by the name-based setters of data objects when a value cannot be set; the text names the
// object, the member and the reason. Callers that set members from outside data (the authoring
// viewer, keyed-property evaluation) catch it.
class InvalidOperationException : public std::runtime_error
{
public:
    explicit InvalidOperationException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace DataEditor
