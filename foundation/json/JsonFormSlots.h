#pragma once

#include "engine/reflect/TypeRef.h"

namespace DataEditor::JsonForm {

// Whether a slot of this declared type holds a data object that lives elsewhere, and so travels as its
// unique id. A plain pointer (T*) never owns what it points at, so it is always one; a member declared as
// any object is one when the member carries EditPointer. An owning member (std::unique_ptr) always holds
// its object in full.
inline bool IsPointerSlot(const QuorvEngine::TypeRef& type, bool pointerMarked)
{
    if (type.code == QuorvEngine::TypeCode::kClass)
        return type.holding == QuorvEngine::Holding::kReference;
    return type.code == QuorvEngine::TypeCode::kObject && pointerMarked;
}

}  // namespace DataEditor::JsonForm
