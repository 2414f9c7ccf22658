#pragma once

namespace DataEditor {

// A story object placed in a scene. The frame step reads and writes the two full-evaluation flags
// around the timeline pass; the object's data side (its tree, keyed properties and instance) joins
// this class with the data-object base.
class SceneObject
{
public:
    // The current timeline tick evaluates every keyed property, not only the changed ones.
    static inline bool s_forceFullEvaluate = false;
    // A request, raised during a frame, that the next frame's tick be a full evaluation.
    static inline bool s_forceFullEvaluateNext = false;
};

}  // namespace DataEditor
