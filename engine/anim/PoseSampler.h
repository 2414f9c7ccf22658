#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {

class Transform;

// Writes a pose (the local transforms of a rig's nodes) from a list of states. Content is authored
// against this rule, so it is fixed:
// - Layers are taken from the highest down. Within a layer the weights of the states that drive a node's
//   channel are added up (a sum above 1 is scaled to 1); the layer takes that share of the weight still
//   left and passes the rest down to the lower layers. Weight left after the lowest layer goes to the
//   node's rest pose (its local pose when the rig was bound).
// - Additive states are applied after the blend, in layer order: each adds its change from the clip's
//   first frame, times its weight.
// - A state with mixing transforms drives only those nodes (and their subtrees, when recursive).
// - A node no enabled, weighted state drives keeps whatever local pose it has.
// - A state's time past its clip's length wraps (loop) or holds at the end (once, clamp forever).
class PoseSampler
{
public:
    using States = std::vector<std::unique_ptr<AnimationState>>;

    // Bindings are rebuilt at the next write: after states, clips or mixing transforms change.
    void Invalidate() { m_bound = false; }
    void Write(Transform& root, const States& states);

private:
    struct Binding
    {
        Ref<Transform> node;
        std::string path;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale;
    };
    void Bind(Transform& root, const States& states);
    int32_t SlotFor(Transform& root, const std::string& path, const AnimationState& state, AnimationChannel channel);

    bool m_bound = false;
    std::vector<Binding> m_bindings;
    // Per slot (binding times 3 plus channel): the blended value, the weight left, this layer's sum.
    std::vector<float> m_values;
    std::vector<float> m_left;
    std::vector<float> m_layerSum;
    std::vector<uint8_t> m_touched;
    std::vector<AnimationState*> m_order;
};

}  // namespace QuorvEngine
