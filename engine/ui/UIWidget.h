#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace QuorvEngine {

class Entity;

// Base of the UI toolkit's widgets: a tint and a drawing depth (higher draws later). Nothing is drawn;
// the widget keeps its state for the screens and their pictures.
class UIWidget : public Component
{
    QUORV_TYPE(UIWidget, Component)

public:
    Color color = Color::white;
    int32_t depth = 0;

    // Moves the depth of every widget and panel at or below root by delta, inactive ones included, so a
    // whole tree comes forward or goes back.
    static void AdjustDepth(Entity* root, int32_t delta);

protected:
    bool TakesFrameSteps() const override { return false; }
};

// A widget that shows a texture as it is, without an atlas.
class UIRawImage : public UIWidget
{
    QUORV_TYPE(UIRawImage, UIWidget)

public:
    Ref<Object> texture;
};

// Groups widgets; its depth orders whole panels against each other.
class UIPanel : public Component
{
    QUORV_TYPE(UIPanel, Component)

public:
    int32_t depth = 0;

protected:
    bool TakesFrameSteps() const override { return false; }
};

}  // namespace QuorvEngine
