#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UIGeometry.h"

namespace QuorvEngine {

class Entity;
class Material;
class UIPanel;

// Base of the UI toolkit's widgets: a rectangle of integer width and height placed on its entity by a
// pivot, with a depth (higher draws later), a tint, a draw region, four anchors and the geometry it
// fills for its panel. Nothing is drawn: the panel keeps the filled lists for inspection.
//
// A widget belongs to the nearest panel at or above its entity; one is made on the top entity when
// there is none. The panel refills a widget's geometry in its late step only after MarkAsChanged, so a
// frame in which no widget changed costs no filling; moving a widget's entity is noticed when the
// widget is marked changed (anchors and tweens do that).
class UIWidget : public Component
{
    QUORV_TYPE(UIWidget, Component)

public:
    // Where the entity's position sits in the rectangle. The numbers are stored in templates.
    enum class Pivot : int32_t
    {
        TopLeft = 0,
        Top = 1,
        TopRight = 2,
        Left = 3,
        Center = 4,
        Right = 5,
        BottomLeft = 6,
        Bottom = 7,
        BottomRight = 8,
    };
    QUORV_DECLARE_NESTED_TYPE(Pivot)

    // Which side of the size follows the other.
    enum class AspectRatioSource : int32_t
    {
        Free = 0,
        BasedOnWidth = 1,
        BasedOnHeight = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(AspectRatioSource)

    // When anchors are applied: once when the widget is enabled, or in every late step of its panel.
    enum class AnchorUpdate : int32_t
    {
        OnEnable = 0,
        OnUpdate = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(AnchorUpdate)

    // One side's anchor: the side sits at relative (0 = the target's left or bottom, 1 its right or
    // top) of the target's extent, plus absolute units. A target that is a widget lends its rectangle;
    // any other entity a point at its position.
    struct AnchorPoint
    {
        Ref<Transform> target;
        float relative = 0.0f;
        int32_t absolute = 0;
    };

    UIWidget() = default;
    // A copy keeps the settings; it belongs to no panel until it is enabled.
    UIWidget(const UIWidget& other);
    ~UIWidget() override;

    // Size, never below the minimum. Keeping the aspect ratio, setting one side sets the other.
    virtual int32_t width() const { return m_width; }
    virtual int32_t height() const { return m_height; }
    void SetWidth(int32_t value);
    void SetHeight(int32_t value);
    void SetDimensions(int32_t w, int32_t h);
    virtual int32_t minWidth() const { return 2; }
    virtual int32_t minHeight() const { return 2; }

    Pivot pivot() const { return m_pivot; }
    // Keeps the rectangle where it is on screen, moving the entity to the new pivot point.
    void SetPivot(Pivot value);
    // The pivot's place in the rectangle, 0..1 each way: (0, 1) top-left, (0.5, 0.5) centre.
    Vector2 pivotOffset() const { return PivotOffset(m_pivot); }
    static Vector2 PivotOffset(Pivot pivot);

    int32_t depth() const { return m_depth; }
    void SetDepth(int32_t value);
    // The order among all widgets: panel depth × 1000 + widget depth.
    int32_t raycastDepth() const;

    const Color& color() const { return m_color; }
    void SetColor(const Color& value);
    float alpha() const { return m_color.a; }
    void SetAlpha(float value);
    // The widget's alpha times its panel's.
    float finalAlpha() const;

    // Fractions (x, y, z, w) of the rectangle drawn: left, bottom, right, top.
    const Vector4& drawRegion() const { return m_drawRegion; }
    void SetDrawRegion(const Vector4& value);

    AnchorPoint leftAnchor;
    AnchorPoint rightAnchor;
    AnchorPoint bottomAnchor;
    AnchorPoint topAnchor;
    AnchorUpdate updateAnchors = AnchorUpdate::OnUpdate;
    virtual bool isAnchoredHorizontally() const { return leftAnchor.target || rightAnchor.target; }
    virtual bool isAnchoredVertically() const { return bottomAnchor.target || topAnchor.target; }
    // Applies the anchors now (OnAnchor); the panel calls it each late step for OnUpdate widgets.
    void UpdateAnchors();

    AspectRatioSource keepAspectRatio() const { return m_keepAspectRatio; }
    // Starting to keep the ratio takes it from the current size.
    void SetKeepAspectRatio(AspectRatioSource value);
    float aspectRatio = 1.0f;

    // Corners bottom-left, top-left, top-right, bottom-right: in the entity's space, in world space.
    virtual std::array<Vector3, 4> localCorners() const;
    virtual std::array<Vector3, 4> worldCorners() const;
    // Middles of the sides left, top, right, bottom, in relativeTo's space (world space for none).
    virtual std::array<Vector3, 4> GetSides(const Transform* relativeTo) const;
    // The drawn rectangle (left, bottom, right, top) in the entity's space, the draw region applied.
    virtual Vector4 drawingDimensions() const;
    virtual Vector2 localSize() const;

    // The material and texture the widget draws with; widgets of one material and texture next to each
    // other in depth share a draw call.
    virtual Material* material() const { return nullptr; }
    virtual Object* mainTexture() const;

    bool isChanged() const { return m_changed; }
    // Asks the panel to refill this widget's geometry in its next late step.
    virtual void MarkAsChanged();
    // Recomputes what is derived from the panel (final alpha) and refills; children are not touched,
    // and a label keeps its laid-out text (only MarkAsChanged lays it out again).
    void Invalidate();
    // Integer position and an even-up size; sprites and labels take their natural size.
    virtual void MakePixelPerfect();

    // Raised after the widget filled its geometry (widget, first vertex in the draw call, the lists).
    Event<UIWidget*, int32_t, UIGeometry&> onPostFill;
    // Raised when width or height changed.
    Event<> onDimensionsChanged;
    // The box collider on the entity follows the rectangle when this is set.
    bool autoResizeBoxCollider = false;
    void ResizeCollider();

    const UIGeometry& geometry() const { return m_geometry; }
    UIPanel* panel() const { return m_panel; }
    // The index of the panel's draw call holding this widget; -1 before the panel built its calls.
    int32_t drawCallIndex() const { return m_drawCall; }
    // Finds (or makes) the panel and joins it; the widget's panel afterwards.
    UIPanel* CreatePanel();
    void RemoveFromPanel();
    // The entity moved under another parent: the panel is looked for again.
    void ParentHasChanged();

    // Refills the geometry when changed; true when it did. Called by the panel.
    bool UpdateGeometry();
    // The per-update hook the panel runs for every widget before filling (labels refresh here).
    virtual void OnUpdate() {}

    // Node-wide operations, inactive entities included: shift the depths at or below root by delta (a
    // root with a panel of its own moves its panels only, its widgets keep their order inside them;
    // otherwise every widget and panel moves; a depth at either end of the range, kept for what is always
    // drawn first or last, stays there, and a shift stops at the ends); tell every widget there that its
    // parent changed; put every widget there in panel.
    static void AdjustDepth(Entity* root, int32_t delta);
    static void MarkParentAsChanged(Entity* root);
    static void SetPanelOfTree(Entity* root, UIPanel* panel);
    // The box around the corners of every active widget at or below content, in relativeTo's space;
    // an empty box at the origin when there is no widget.
    static Bounds CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool TakesFrameSteps() const override { return false; }

    // Fills the lists in the widget's own space; the base fills nothing.
    virtual void OnFill(UIGeometry& geometry);
    // The first vertex the post-fill notice hands on; 0 before each fill, set by fills that draw
    // copies (effects) ahead of what listeners should work on.
    int32_t m_postFillFirst = 0;
    // Applies the anchors; overriders run the base to keep the toolkit's behaviour.
    virtual void OnAnchor();

    int32_t m_width = 100;
    int32_t m_height = 100;

private:
    friend class UIPanel;
    // Between this widget's own OnEnable and OnDisable: only then does a panel take it in, since only
    // then does its OnDisable take it out again.
    bool m_enableNoticed = false;
    void JoinPanel(UIPanel* panel);
    void SetSize(int32_t w, int32_t h);
    // An anchor target's sides (left, bottom, right, top) in the space of this widget's parent.
    Vector4 TargetSides(const AnchorPoint& anchor) const;

    Pivot m_pivot = Pivot::Center;
    int32_t m_depth = 0;
    Color m_color = Color::white;
    Vector4 m_drawRegion{0, 0, 1, 1};
    AspectRatioSource m_keepAspectRatio = AspectRatioSource::Free;
    bool m_changed = true;
    UIPanel* m_panel = nullptr;
    UIGeometry m_geometry;
    // Where the panel put the geometry: the draw call, the place in it, the vertices written.
    int32_t m_drawCall = -1;
    size_t m_drawSlot = 0;
    size_t m_drawnVertices = 0;
    // The widget-to-panel placement its vertices were written with: a widget moved since (its own
    // transform or a parent's, as a label pinned over a world object is) is written again.
    Matrix4x4 m_writtenToPanel;
};

}  // namespace QuorvEngine
