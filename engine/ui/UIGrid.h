#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// Lays the direct children of its entity out in sibling order on fixed cells: cellWidth apart along a
// line, cellHeight between lines, maxPerLine cells a line (0 = one line). Unlike a table, a child's
// own size never moves the next one, so a list's scroll range follows from the count alone. It lays
// out when it starts and, while enabled, in the update after repositionNow is set.
class UIGrid : public Component
{
    QUORV_TYPE(UIGrid, Component)

public:
    enum class Arrangement : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(Arrangement)

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    int32_t maxPerLine = 0;
    bool hideInactive = true;
    bool repositionNow = false;

    // Places the children; allocates nothing.
    void Reposition();
    // The children placed by the last layout rule (active ones only when hideInactive).
    int32_t PlacedCount() const;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace QuorvEngine
