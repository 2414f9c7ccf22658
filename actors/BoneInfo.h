#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {
class Transform;
}

namespace PlotloomData {

class FeatherSet;

// One bone's local pose. An array of them, a frame, is index-parallel to an array of rig nodes: entry i
// describes node i. The empty constructor makes a buffer of zeros (rotation included) that is written
// before it is read.
class BoneInfo
{
public:
    using Frame = std::vector<BoneInfo>;
    using Nodes = std::vector<QuorvEngine::Transform*>;

    BoneInfo() = default;
    BoneInfo(std::string name, QuorvEngine::Vector3 position, QuorvEngine::Vector3 scale, QuorvEngine::Quaternion rotation);
    BoneInfo(QuorvEngine::Vector3 position, QuorvEngine::Vector3 scale, QuorvEngine::Quaternion rotation);

    // Node operations report a missing node, record or array and do nothing (none for the makers).
    static std::optional<BoneInfo> CreateFromTransform(const QuorvEngine::Transform* node);
    static std::optional<Frame> CreateFromTransformArray(const Nodes* nodes);
    static bool CopyFromTransform(const QuorvEngine::Transform* node, BoneInfo* record);
    static bool CopyFromTransformArray(const Nodes* nodes, Frame* frame);
    static bool ApplyToTransform(const BoneInfo* record, QuorvEngine::Transform* node);
    static bool ApplyToTransformArray(const Frame* frame, const Nodes* nodes);

    // Between two bones: lhs's pose for a weight within 0.0001 of 0, rhs's within 0.0001 of 1, else
    // position and scale interpolated and the rotation normalised-lerped, the weight clamped to 0..1.
    // The name is lhs's when both names agree; otherwise Blend leaves it unset and BlendInPlace keeps
    // the result's own.
    static BoneInfo Blend(const BoneInfo& lhs, const BoneInfo& rhs, float weight);
    static void BlendInPlace(const BoneInfo& lhs, const BoneInfo& rhs, BoneInfo& result, float weight);
    static std::optional<Frame> BlendArray(const Frame* lhs, const Frame* rhs, float weight);
    static std::optional<Frame> BlendArray(const Frame* lhs, const Frame* rhs, const FeatherSet& featherSet);
    static std::optional<Frame> BlendArray(const Frame* lhs, const Frame* rhs, const FeatherSet& featherSet,
                                           float masterWeight);
    // The feathered blend, bone i weighted by the feather set's weight for lhs[i]'s name times the
    // master weight, written into result. Missing or mismatched frames write nothing (and answer false).
    static bool BlendTo(const Frame* lhs, const Frame* rhs, Frame& result, const FeatherSet& featherSet, float masterWeight);

    static BoneInfo Clone(const BoneInfo& record) { return record; }
    static Frame CloneArray(const Frame& frame) { return frame; }
    // CopyFrom for every index below the shorter length.
    static void CopyTo(const Frame& source, Frame& destination);

    void CopyFrom(const BoneInfo& record) { *this = record; }

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    QuorvEngine::Vector3 GetPosition() const { return m_position; }
    void SetPosition(QuorvEngine::Vector3 position) { m_position = position; }
    QuorvEngine::Vector3 GetScale() const { return m_scale; }
    void SetScale(QuorvEngine::Vector3 scale) { m_scale = scale; }
    QuorvEngine::Quaternion GetRotation() const { return m_rotation; }
    void SetRotation(QuorvEngine::Quaternion rotation) { m_rotation = rotation; }

    void AddPosition(QuorvEngine::Vector3 delta) { m_position = m_position + delta; }
    // The stored rotation stays on the left: r becomes r * q.
    void AddRotation(QuorvEngine::Quaternion q) { m_rotation = m_rotation * q; }

    std::string m_name;
    QuorvEngine::Vector3 m_position{0.0f, 0.0f, 0.0f};
    QuorvEngine::Vector3 m_scale{0.0f, 0.0f, 0.0f};
    QuorvEngine::Quaternion m_rotation{0.0f, 0.0f, 0.0f, 0.0f};

private:
    static bool SameLength(const Frame* lhs, const Frame* rhs);
    static bool MatchesNodes(const Frame* frame, const Nodes* nodes);
    static void BlendPose(const BoneInfo& lhs, const BoneInfo& rhs, BoneInfo& result, float weight);
};

}  // namespace PlotloomData
