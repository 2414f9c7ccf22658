#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {

class Material;

// Immediate drawing for debug lines. Nothing is drawn: each line is recorded with its ends in view
// space (the model-view matrix applied), its colour and the material whose pass was set. The record
// holds the lines of the current frame: the first line of a later frame starts it afresh, and a frame
// that draws none reads as none.
class GL
{
public:
    GL() = delete;

    static constexpr int32_t LINES = 1;

    struct Line
    {
        Vector3 start;
        Vector3 end;
        QuorvEngine::Color color;
        const Material* material = nullptr;
    };

    // Saves and restores the model-view matrix.
    static void PushMatrix();
    static void PopMatrix();
    static const Matrix4x4& modelview();
    static void SetModelview(const Matrix4x4& matrix);
    static void MultMatrix(const Matrix4x4& matrix);

    // Only line lists are kept: every two vertices between Begin(LINES) and End make a line.
    static void Begin(int32_t mode);
    static void Color(const QuorvEngine::Color& color);
    static void Vertex(const Vector3& vertex);
    static void End();

    // Set while a companion camera draws through a mirror: triangles face the other way.
    static inline bool invertCulling = false;

    // The projection as the device takes it. Headless there is no device convention to meet, so it is
    // the same matrix.
    static Matrix4x4 GetGPUProjectionMatrix(const Matrix4x4& projection, bool renderIntoTexture);

    static const std::vector<Line>& recordedLines();
    // Forgets every line and the matrix stack (tests and a new run).
    static void Reset();

private:
    friend class Material;
    static void SetMaterial(const Material* material);
};

}  // namespace QuorvEngine
