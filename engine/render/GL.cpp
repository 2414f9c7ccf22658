/*
 * Records immediate-mode lines in one shared state instead of drawing them. Begin opens a line
 * list, Vertex transforms each point and pairs it with the one before, and End closes the list.
 * Matrix, colour and material stay set from one list to the next until they are changed or Reset
 * runs.
 */
#include "engine/render/GL.h"

#include "engine/core/Time.h"
#include "engine/platform/Debug.h"

namespace QuorvEngine {

namespace {

struct Immediate
{
    Matrix4x4 modelview = Matrix4x4::identity;
    std::vector<Matrix4x4> stack;
    std::vector<GL::Line> lines;
    // Frame the recorded lines belong to; it starts at -1, before any line has been recorded.
    int32_t linesFrame = -1;
    // Held without ownership, and copied as a bare pointer into each recorded line.
    const Material* material = nullptr;
    QuorvEngine::Color color = Color::white;
    bool inLines = false;
    bool haveStart = false;
    Vector3 start;
};

Immediate& State()
{
    static Immediate s_state;
    return s_state;
}

}  // namespace

void GL::PushMatrix() { State().stack.push_back(State().modelview); }

void GL::PopMatrix()
{
    Immediate& state = State();
    // A pop without a push is logged and leaves the current matrix as it was.
    if (state.stack.empty())
    {
        Debug::LogError("GL.PopMatrix: the matrix stack is empty");
        return;
    }
    state.modelview = state.stack.back();
    state.stack.pop_back();
}

const Matrix4x4& GL::modelview() { return State().modelview; }
void GL::SetModelview(const Matrix4x4& matrix) { State().modelview = matrix; }
// The new matrix goes on the right, so it acts on a vertex before the transforms already set.
void GL::MultMatrix(const Matrix4x4& matrix) { State().modelview = State().modelview * matrix; }

void GL::Begin(int32_t mode)
{
    Immediate& state = State();
    state.inLines = mode == LINES;
    state.haveStart = false;
    if (!state.inLines)
        Debug::LogWarning("GL.Begin: only line lists are recorded");
}

void GL::Color(const QuorvEngine::Color& color) { State().color = color; }

void GL::Vertex(const Vector3& vertex)
{
    Immediate& state = State();
    if (!state.inLines)
        return;
    // The matrix is applied as each vertex arrives, so changing it between the two ends affects
    // only the second.
    const Vector3 viewed = state.modelview.MultiplyPoint3x4(vertex);
    if (!state.haveStart)
    {
        state.start = viewed;
        state.haveStart = true;
        return;
    }
    // The old record is cleared only when a line is completed in a new frame, which is why reading
    // must compare the frame as well.
    if (state.linesFrame != Time::frameCount())
    {
        state.lines.clear();
        state.linesFrame = Time::frameCount();
    }
    // Colour and material are those set at the second vertex. Clearing the start makes pairs
    // separate: vertices a, b, c, d give a-b and c-d, not b-c.
    state.lines.push_back({state.start, viewed, state.color, state.material});
    state.haveStart = false;
}

void GL::End()
{
    // A vertex still waiting for its partner is dropped, so three vertices leave one line.
    State().inLines = false;
    State().haveStart = false;
}

const std::vector<GL::Line>& GL::recordedLines()
{
    // A frame that draws no lines leaves none: the record of an earlier frame is not this frame's.
    static const std::vector<Line> s_none;
    const Immediate& state = State();
    return state.linesFrame == Time::frameCount() ? state.lines : s_none;
}

void GL::Reset()
{
    State() = Immediate();
    // This flag lives outside the shared state, so it needs its own reset.
    invertCulling = false;
}

Matrix4x4 GL::GetGPUProjectionMatrix(const Matrix4x4& projection, bool /*renderIntoTexture*/) { return projection; }

void GL::SetMaterial(const Material* material) { State().material = material; }

}  // namespace QuorvEngine
