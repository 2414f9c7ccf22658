#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/physics/PointerEvents.h"

class Path3DGizmo;

// On each sphere of a path gizmo: which point it stands for, its colours and scale. A press on it
// keeps the camera navigation from taking the pointer and picks the point for editing.
class PathPointData : public QuorvEngine::Component, public QuorvEngine::PointerReceiver
{
    QUORV_TYPE(PathPointData, QuorvEngine::Component)

public:
    static constexpr float c_knotPointScale = 0.5f;
    static constexpr float c_tangentPointScale = 0.25f;
    static inline const QuorvEngine::Color c_firstPointColor = QuorvEngine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    static inline const QuorvEngine::Color c_pointColor = QuorvEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    static inline const QuorvEngine::Color c_selectedColor = QuorvEngine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f);

    void Scale(float scale);
    void Select(bool selected);
    void UpdateUnselectedColor();
    void SetParentObjectDirectlySelected(bool selected);
    // The sphere's colour now (white without a renderer).
    QuorvEngine::Color color() const;

    void MouseDown() override;

    Path3DGizmo* m_pathGizmo = nullptr;
    int32_t m_pointIndex = 0;
    bool m_firstPoint = false;

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    void SetColor(const QuorvEngine::Color& color);
};
