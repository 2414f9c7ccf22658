#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UIGeometry.h"

namespace QuorvEngine {

class Material;
class UIWidget;

// Groups the widgets at and below its entity (down to the next panel) and keeps what drawing them
// would take: draw calls of consecutive widgets (by depth) that share a material and texture, their
// geometry in the panel's space. Panels order against each other by depth; their alpha multiplies
// their widgets'. In its late step a panel refills only the widgets marked changed, and rewrites only
// their part of a draw call while the shape of the call stays the same.
class UIPanel : public Component
{
    QUORV_TYPE(UIPanel, Component)

public:
    // Whether the rectangle clips the widgets. Templates store the numbers.
    enum class Clipping : int32_t
    {
        None = 0,
        SoftClip = 1,
        // The rectangle is kept for dragging limits, nothing is clipped.
        ConstrainButDontClip = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(Clipping)

    struct DrawCall
    {
        Material* material = nullptr;
        Object* texture = nullptr;
        int32_t depthStart = 0;
        int32_t depthEnd = 0;
        std::vector<UIWidget*> widgets;
        std::vector<int32_t> firstVertex;  // per widget, into geometry
        UIGeometry geometry;
    };

    UIPanel();
    // A copy keeps the settings and holds no widgets until it is enabled.
    UIPanel(const UIPanel& other);
    ~UIPanel() override;

    int32_t depth() const { return m_depth; }
    void SetDepth(int32_t value) { m_depth = value; }
    float alpha() const { return m_alpha; }
    // Changing it refills every widget of the panel (their final alpha changes).
    void SetAlpha(float value);

    Clipping clipping = Clipping::None;
    // Centre x, y and size of the clipping rectangle, in the panel's space.
    Vector4 baseClipRegion{0, 0, 0, 0};
    // The rectangle from its bottom-left corner and size.
    void SetRect(float x, float y, float width, float height);
    // Without clipping every widget counts as visible; with soft clipping one that overlaps the rectangle.
    bool IsVisible(const UIWidget& widget) const;

    const std::vector<UIWidget*>& widgets() const { return m_widgets; }
    const std::vector<DrawCall>& drawCalls() const { return m_drawCalls; }
    // How many widget fills the panel ran since it was made (tests watch the refill work).
    int64_t fillCount() const { return m_fillCount; }

    void AddWidget(UIWidget* widget);
    void RemoveWidget(UIWidget* widget);
    // The order of the widgets changed (a depth); the draw calls are rebuilt in the next late step.
    void SortWidgets() { m_rebuild = true; }
    // Runs the late step's work at once: updates, refills and draw calls.
    void Refresh();
    // Refills the changed widgets of one draw call now (say, after the font texture they share was
    // rebuilt); the calls are rebuilt when one no longer fits. An index outside the calls does nothing.
    void FillDrawCall(int32_t index);

    // The nearest panel at or above the transform; with createIfMissing one is added to the top entity.
    static UIPanel* Find(Transform* transform, bool createIfMissing = true);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void RebuildDrawCalls();
    // Refills one widget when it changed and writes it into its draw call (or asks for a rebuild).
    void FillWidget(UIWidget& widget);
    // Writes one widget's geometry into its draw call in the panel's space.
    void WriteWidget(UIWidget& widget, DrawCall& call, size_t at);

    int32_t m_depth = 0;
    float m_alpha = 1.0f;
    std::vector<UIWidget*> m_widgets;
    std::vector<DrawCall> m_drawCalls;
    // Emptied calls whose buffers the next rebuild fills again.
    std::vector<DrawCall> m_spareDrawCalls;
    bool m_rebuild = true;
    int64_t m_fillCount = 0;
};

}  // namespace QuorvEngine
