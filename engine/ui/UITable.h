#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// Lays the direct children of its entity out in sibling order, top down, one under another, each from
// the bounds of the widgets below it with padding on every side (left edges at the padding). It lays
// out when it starts and, while enabled, in the update after repositionNow is set; a table switched off
// lays out only when Reposition is called.
class UITable : public Component
{
    QUORV_TYPE(UITable, Component)

public:
    Vector2 padding;
    bool hideInactive = true;
    // Lay out in the next update.
    bool repositionNow = false;

    void Reposition();
    // The children laid out, in order (inactive ones left out when hideInactive).
    std::vector<Transform*> GetChildList() const;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace QuorvEngine
