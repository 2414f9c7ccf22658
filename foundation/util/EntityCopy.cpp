#include "foundation/util/EntityCopy.h"

#include "engine/core/Engine.h"

QuorvEngine::Entity* CopyEntityAtRoot(const QuorvEngine::Entity* source)
{
    QuorvEngine::Entity* copy = QuorvEngine::Instantiate(source);
    if (copy != nullptr) {
        // The engine's copy keeps the source's local values; a nested source is placed where it is seen.
        copy->transform()->SetPositionAndRotation(source->transform()->position(), source->transform()->rotation());
    }
    return copy;
}

QuorvEngine::Entity* CopyEntityUnder(const QuorvEngine::Entity* source, QuorvEngine::Transform* parent)
{
    if (parent == nullptr) {
        return CopyEntityAtRoot(source);
    }
    return QuorvEngine::Instantiate(source, parent, true);
}
