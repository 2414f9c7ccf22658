#pragma once

#include <array>
#include <vector>

#include "effects/FireController.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

class MovingFireLine;

// A burning photograph: as its fire value rises, its one fire line moves between authored shapes and
// its material shows the burn with the bubbling running ahead of it.
class PhotoFireController : public FireController
{
    QUORV_TYPE(PhotoFireController, FireController)

public:
    QuorvEngine::Ref<QuorvEngine::MeshRenderer> m_meshRenderer;
    std::vector<QuorvEngine::Ref<MovingFireLine>> m_moveLines;  // ascending by fire value
    float m_fireVal = 0.0f;
    float m_fireSpeed = 0.1f;
    float m_bubbleVal = 0.0f;
    float m_currentFireVal = 0.0f;
    float m_currentBubbleVal = 0.0f;
    std::array<float, 4> m_materialParams{};
    QuorvEngine::Ref<QuorvEngine::Material> m_material;

protected:
    void FirstFrameStep() override;
    void DisableStep() override;
    void FrameStep() override;

private:
    void WriteMaterial();
    void MoveFireLine();
    // The shapes can move the line: enough of them, a point for every corner, rising fire values.
    bool ShapesUsable(size_t corners);

    bool m_reportedShapes = false;
};
