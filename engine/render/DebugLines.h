#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {

// Debug lines and rays in world space. Headless nothing is drawn: each line is kept with its colour
// until its time is over, so tools and tests read what would show. A duration is in game time; 0 keeps
// the line for the frame it was drawn in only.
class DebugLines
{
public:
    DebugLines() = delete;

    struct Line
    {
        Vector3 start;
        Vector3 end;
        Color color;
        float duration = 0.0f;
        float drawnAt = 0.0f;
        int32_t frame = 0;
    };

    static void DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration = 0.0f);
    // From start to start + dir.
    static void DrawRay(const Vector3& start, const Vector3& dir, const Color& color, float duration = 0.0f);

    // The lines still alive now, in the order they were drawn.
    static const std::vector<Line>& Lines();
    static void Reset();

private:
    static void DropExpired();
    static inline std::vector<Line> s_lines;
};

}  // namespace QuorvEngine
