/*
 * Blends the sampled curves of weighted animation states into local positions, rotations and
 * scales. Bind gives each curve a slot, three to a binding, and records rest poses. Write then
 * works on flat arrays indexed by slot: it sorts the states by layer, adds the blended ones from
 * the top layer down, fills the weight left from the rest pose, lays additive states on top and at
 * last sets the nodes. Slots are built from indices into the binding list, so when that list
 * changes every state's slots must be made anew, which Bind does in one go.
 */
#include "engine/anim/PoseSampler.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"

namespace QuorvEngine {

namespace {

// Slots are built and taken apart with this number, so the channel values must stay within 0 to 2.
constexpr int32_t c_channels = 3;

int32_t ChannelIndex(AnimationChannel channel) { return static_cast<int32_t>(channel); }

}  // namespace

// Finds or makes the binding for the path and returns the curve's slot, or -1 when the curve is to
// be skipped. Binding 2 with channel 1 gives 2 * 3 + 1 = 7; Write gets both back as 7 / 3 and 7 %
// 3.
int32_t PoseSampler::SlotFor(Transform& root, const std::string& path, const AnimationState& state, AnimationChannel channel)
{
    size_t index = 0;
    while (index < m_bindings.size() && m_bindings[index].path != path)
        ++index;
    if (index == m_bindings.size())
    {
        Transform* node = path.empty() ? &root : root.Find(path);
        if (node == nullptr)
        {
            // No binding is kept for a missing node, so each rebind looks for it and warns again.
            Debug::LogWarning("Animation of " + root.entity()->name() + ": clip " + (state.clip() ? state.clip()->name() : std::string()) +
                              " names the node \"" + path + "\", which the rig does not have");
            return -1;
        }
        m_bindings.push_back({node, path, node->localPosition(), node->localRotation(), node->localScale()});
    }
    Transform* node = m_bindings[index].node.get();
    // The binding stays even when this state may not drive the node, as other states can share it.
    if (node == nullptr || !state.Drives(node))
        return -1;
    return static_cast<int32_t>(index) * c_channels + ChannelIndex(channel);
}

void PoseSampler::Bind(Transform& root, const States& states)
{
    // Bindings are kept once made, so a node keeps the rest pose it had before any state moved it.
    std::erase_if(m_bindings, [](const Binding& b) { return b.node.get() == nullptr; });
    // Erasing may have moved bindings to other indices, so all slots are worked out again. A
    // skipped curve still gets an entry (-1), which keeps the slots in step with the clip's
    // curves.
    for (const auto& state : states)
    {
        state->m_curveSlots.clear();
        state->m_mixingChanged = false;
        if (const AnimationClip* clip = state->clip())
            for (const AnimationClipCurve& curve : clip->curves)
                state->m_curveSlots.push_back(SlotFor(root, curve.path, *state, curve.channel));
    }
    const size_t slots = m_bindings.size() * c_channels;
    // Four floats per slot, enough for a rotation; positions and scales use the first three.
    m_values.assign(slots * 4, 0.0f);
    m_left.assign(slots, 1.0f);
    m_layerSum.assign(slots, 0.0f);
    m_touched.assign(slots, 0);
    m_order.clear();
    // Room beyond today's count: an owner that holds one state more later binds again without the heap.
    m_order.reserve(std::max<size_t>(states.size(), 16));
    m_bound = true;
}

void PoseSampler::Write(Transform& root, const States& states)
{
    bool rebind = !m_bound;
    // A new state, or a clip with another number of curves, shows up as a size mismatch. A clip
    // swapped for one with just as many curves does not, and needs Invalidate.
    for (const auto& state : states)
        rebind = rebind || state->m_mixingChanged ||
                 state->m_curveSlots.size() != (state->clip() != nullptr ? state->clip()->curves.size() : 0);
    if (rebind)
        Bind(root, states);

    // Weighted, enabled states, highest layer first (insertion sort: stable, and no allocation).
    m_order.clear();
    for (const auto& state : states)
        if (state->enabled && state->weight > 0 && state->clip() != nullptr && !state->m_waiting)
        {
            AnimationState* s = state.get();
            size_t at = m_order.size();
            m_order.push_back(s);
            // The strict comparison keeps equal layers in list order: layers 0, 2, 0, 1 come out
            // as 2, 1, 0, 0.
            while (at > 0 && m_order[at - 1]->layer < s->layer)
            {
                m_order[at] = m_order[at - 1];
                --at;
            }
            m_order[at] = s;
        }
    // Nothing drives the rig, so its nodes keep the pose they have; the rest pose is not restored.
    if (m_order.empty())
        return;

    std::fill(m_values.begin(), m_values.end(), 0.0f);
    std::fill(m_left.begin(), m_left.end(), 1.0f);
    std::fill(m_touched.begin(), m_touched.end(), 0);
    float sample[4];
    size_t begin = 0;
    while (begin < m_order.size())
    {
        size_t end = begin;
        while (end < m_order.size() && m_order[end]->layer == m_order[begin]->layer)
            ++end;
        std::fill(m_layerSum.begin(), m_layerSum.end(), 0.0f);
        // The sums must be complete before any share is taken, since each share is divided by
        // them. Additive states take no part in them.
        for (size_t i = begin; i < end; ++i)
            if (m_order[i]->blendMode == AnimationBlendMode::Blend)
                for (int32_t slot : m_order[i]->m_curveSlots)
                    if (slot >= 0)
                        m_layerSum[static_cast<size_t>(slot)] += m_order[i]->weight;
        for (size_t i = begin; i < end; ++i)
        {
            const AnimationState& s = *m_order[i];
            if (s.blendMode != AnimationBlendMode::Blend)
                continue;
            const float t = s.sampleTime();
            const std::vector<AnimationClipCurve>& curves = s.clip()->curves;
            for (size_t c = 0; c < curves.size(); ++c)
            {
                const int32_t slot = s.m_curveSlots[c];
                if (slot < 0)
                    continue;
                const size_t u = static_cast<size_t>(slot);
                // Two states of weight 1 on one slot sum to 2 and get half each of the weight
                // left. A lone state of weight 0.3 gets 0.3 of it and is not scaled up.
                const float share = s.weight / std::max(m_layerSum[u], 1.0f) * m_left[u];
                curves[c].Evaluate(t, sample);
                float* value = &m_values[u * 4];
                // Quaternions q and -q are one rotation: add each on the side of what is there.
                float sign = 1;
                if (curves[c].channel == AnimationChannel::kRotation &&
                    value[0] * sample[0] + value[1] * sample[1] + value[2] * sample[2] + value[3] * sample[3] < 0)
                    sign = -1;
                for (int32_t k = 0; k < 4; ++k)
                    value[k] += sign * share * sample[k];
                m_touched[u] = 1;
            }
        }
        // Done after the layer's last state, so that all its states share out the same remainder.
        // With 0.6 on the top layer 0.4 is left; a lower layer at 0.5 takes 0.2 of that and passes
        // 0.2 on.
        for (size_t u = 0; u < m_layerSum.size(); ++u)
            if (m_layerSum[u] > 0)
                m_left[u] -= std::min(m_layerSum[u], 1.0f) * m_left[u];
        begin = end;
    }

    // What is left goes to the rest pose.
    for (size_t u = 0; u < m_touched.size(); ++u)
    {
        // No blended state reached this slot; an additive one may still fill it below.
        if (!m_touched[u])
            continue;
        const Binding& b = m_bindings[u / c_channels];
        float* value = &m_values[u * 4];
        const float left = m_left[u];
        switch (static_cast<AnimationChannel>(u % c_channels))
        {
            case AnimationChannel::kPosition:
                value[0] += left * b.restPosition.x, value[1] += left * b.restPosition.y, value[2] += left * b.restPosition.z;
                break;
            case AnimationChannel::kScale:
                value[0] += left * b.restScale.x, value[1] += left * b.restScale.y, value[2] += left * b.restScale.z;
                break;
            case AnimationChannel::kRotation:
            {
                const Quaternion& r = b.restRotation;
                // The rest rotation is added on the side of the blended sum, for otherwise the two
                // could cancel out.
                const float sign = value[0] * r.x + value[1] * r.y + value[2] * r.z + value[3] * r.w < 0 ? -1.0f : 1.0f;
                value[0] += sign * left * r.x, value[1] += sign * left * r.y, value[2] += sign * left * r.z, value[3] += sign * left * r.w;
                break;
            }
        }
    }

    // Additive states, lowest layer first, on top of the blend (or of the rest pose).
    float first[4];
    for (size_t i = m_order.size(); i-- > 0;)
    {
        const AnimationState& s = *m_order[i];
        if (s.blendMode != AnimationBlendMode::Additive)
            continue;
        const float t = s.sampleTime();
        const std::vector<AnimationClipCurve>& curves = s.clip()->curves;
        for (size_t c = 0; c < curves.size(); ++c)
        {
            const int32_t slot = s.m_curveSlots[c];
            if (slot < 0 || curves[c].keys.empty())
                continue;
            const size_t u = static_cast<size_t>(slot);
            float* value = &m_values[u * 4];
            const Binding& b = m_bindings[u / c_channels];
            // An additive change needs a base. Without a blend below it that is the rest pose, so
            // the change does not pile up on last frame's result.
            if (!m_touched[u])
            {
                const Quaternion& r = b.restRotation;
                const Vector3 v = curves[c].channel == AnimationChannel::kScale ? b.restScale : b.restPosition;
                if (curves[c].channel == AnimationChannel::kRotation)
                    value[0] = r.x, value[1] = r.y, value[2] = r.z, value[3] = r.w;
                else
                    value[0] = v.x, value[1] = v.y, value[2] = v.z;
                m_touched[u] = 1;
            }
            curves[c].Evaluate(t, sample);
            curves[c].Evaluate(curves[c].keys.front().time, first);
            if (curves[c].channel == AnimationChannel::kRotation)
            {
                // The turn that leads from the first key's rotation to the sampled one; a clip
                // standing at its first key changes nothing.
                const Quaternion change = Quaternion::Normalize(Quaternion(sample[0], sample[1], sample[2], sample[3])) *
                                          Quaternion::Inverse(Quaternion::Normalize(Quaternion(first[0], first[1], first[2], first[3])));
                // Slerp from identity scales the change: weight 0.5 gives half the turn, and a
                // weight above 1 goes past it.
                const Quaternion applied = Quaternion::SlerpUnclamped(Quaternion::identity, change, s.weight) *
                                           Quaternion(value[0], value[1], value[2], value[3]);
                value[0] = applied.x, value[1] = applied.y, value[2] = applied.z, value[3] = applied.w;
            }
            else
                for (int32_t k = 0; k < 3; ++k)
                    value[k] += s.weight * (sample[k] - first[k]);
        }
    }

    for (size_t u = 0; u < m_touched.size(); ++u)
    {
        if (!m_touched[u])
            continue;
        // The node may have gone since the last bind; its binding is dropped at the next one.
        Transform* node = m_bindings[u / c_channels].node.get();
        if (node == nullptr)
            continue;
        const float* v = &m_values[u * 4];
        switch (static_cast<AnimationChannel>(u % c_channels))
        {
            case AnimationChannel::kPosition: node->SetLocalPosition(Vector3(v[0], v[1], v[2])); break;
            case AnimationChannel::kScale: node->SetLocalScale(Vector3(v[0], v[1], v[2])); break;
            case AnimationChannel::kRotation:
                // A weighted sum of quaternions is generally not of unit length, so it is
                // normalised here, once, after all states are in.
                node->SetLocalRotation(Quaternion::Normalize(Quaternion(v[0], v[1], v[2], v[3])));
                break;
        }
    }
}

}  // namespace QuorvEngine
