#include "timeline/Color32Keys.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(Color32Keys, "DataEditor.Keyframe.Color32Keys", KeyedProperty)
{
    type.Field("r", &Color32Keys::r);
    type.Field("g", &Color32Keys::g);
    type.Field("b", &Color32Keys::b);
    type.Field("a", &Color32Keys::a);
}

}  // namespace DataEditor::Keyframe
