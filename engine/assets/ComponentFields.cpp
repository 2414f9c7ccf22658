#include "engine/assets/ComponentFields.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Debug.h"

namespace QuorvEngine {

void ApplyComponentFields(Component& component, simdjson::dom::element fields, Entity& root, std::string_view source)
{
    (void)root;
    simdjson::dom::object object;
    if (fields.get_object().get(object) != simdjson::SUCCESS)
    {
        Debug::LogError(std::string(source) + ": the fields of " + component.GetType().name + " must be an object");
        return;
    }
    for (auto [key, value] : object)
    {
        (void)value;
        Debug::LogError(std::string(source) + ": " + component.GetType().name + " has no settable field " + std::string(key));
    }
}

}  // namespace QuorvEngine
