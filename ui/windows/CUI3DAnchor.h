#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {
class UICamera;
class UIWidget;
}  // namespace QuorvEngine

// Pins a UI element over a world object, as the world camera sees it, plus a local offset. With
// m_keepOnScreen the element is then moved by the least it takes to keep what it draws inside the
// screen and clear of every widget marked to be kept clear (UIKeepClear), m_screenMargin pixels from both.
class CUI3DAnchor : public QuorvEngine::Component
{
    QUORV_TYPE(CUI3DAnchor, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Entity> m_anchorObj;
    QuorvEngine::Vector3 m_offset;
    bool m_keepOnScreen = false;
    float m_screenMargin = 8.0f;

    virtual void UpdatePosition();

    // The world-space box of the drawn widgets under `root` (active, enabled, visible); false when none.
    static bool DrawnBounds(const QuorvEngine::Entity& root, std::vector<QuorvEngine::UIWidget*>& scratch, QuorvEngine::Rect& bounds);

protected:
    void OnEnable() override { UpdatePosition(); }
    void LateUpdate() override { UpdatePosition(); }

private:
    void KeepOnScreen(const QuorvEngine::UICamera& ui);
    // Kept lists, so a frame's fit allocates nothing once they have room.
    std::vector<QuorvEngine::UIWidget*> m_widgets;
    std::vector<QuorvEngine::Rect> m_keepClearBoxes;
};

// Marks a widget the floating labels and menus must stay clear of (a HUD control), while it is shown.
class UIKeepClear : public QuorvEngine::Component
{
    QUORV_TYPE(UIKeepClear, QuorvEngine::Component)

public:
    // The marked widgets now shown, in no particular order.
    static const std::vector<UIKeepClear*>& marked() { return s_marked; }
    // The world-space box of the marked widget(s) on this entity and under it; false when nothing is shown.
    bool Box(std::vector<QuorvEngine::UIWidget*>& scratch, QuorvEngine::Rect& box) const;

protected:
    bool TakesFrameSteps() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline std::vector<UIKeepClear*> s_marked;
};

// Turns a 3D UI element to face the 3D UI camera each frame, while that camera exists.
class CUICameraRelative : public QuorvEngine::Component
{
    QUORV_TYPE(CUICameraRelative, QuorvEngine::Component)

protected:
    void Update() override;
};
