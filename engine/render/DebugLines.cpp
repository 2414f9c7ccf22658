/*
 * Keeps debug lines in one shared list that cleans itself up lazily: there is no step per frame,
 * so both drawing a line and reading the list first drop what has expired.
 */
#include "engine/render/DebugLines.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace QuorvEngine {

void DebugLines::DropExpired()
{
    const int32_t frame = Time::frameCount();
    const float now = Time::time();
    // A line of duration 2 drawn at time 10 is kept at 11.9 and gone at 12. One of duration 0
    // drawn in frame 7 is gone in frame 8, however little time has passed.
    std::erase_if(s_lines, [frame, now](const Line& line) {
        if (line.duration <= 0.0f)
            return line.frame != frame;
        return now >= line.drawnAt + line.duration;
    });
}

void DebugLines::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration)
{
    DropExpired();
    // Room is kept between frames, so a steady stream of lines allocates nothing.
    s_lines.push_back(Line{start, end, color, duration, Time::time(), Time::frameCount()});
}

void DebugLines::DrawRay(const Vector3& start, const Vector3& dir, const Color& color, float duration)
{
    DrawLine(start, start + dir, color, duration);
}

const std::vector<DebugLines::Line>& DebugLines::Lines()
{
    // Callers get the live list by reference, so a later draw, read or reset changes what they
    // hold.
    DropExpired();
    return s_lines;
}

void DebugLines::Reset() { s_lines.clear(); }

}  // namespace QuorvEngine
