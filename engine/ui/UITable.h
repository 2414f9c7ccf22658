#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// Lays the direct children of its entity out top down, one under another, each from the bounds of the
// widgets below it with padding on every side (left edges at the padding): in sibling order, or by
// their names when sorting says so (lists whose rows are pooled copies order them by naming them).
// It lays out when it starts and, while enabled, in the update after repositionNow is set; a table
// switched off lays out only when Reposition is called.
class UITable : public Component
{
    QUORV_TYPE(UITable, Component)

public:
    enum class Sorting : int32_t
    {
        None = 0,
        // By name, byte by byte ("Row10" before "Row9"); equal names keep their sibling order.
        Alphabetic = 1,
    };

    Vector2 padding;
    Sorting sorting = Sorting::None;
    bool hideInactive = true;
    // Lay out in the next update.
    bool repositionNow = false;

    void Reposition();
    // The children laid out, in order (inactive ones left out when hideInactive).
    std::vector<Transform*> GetChildList() const;

protected:
    void Start() override;
    void Update() override;

private:
    void CollectChildren(std::vector<Transform*>& out) const;
};

}  // namespace QuorvEngine
