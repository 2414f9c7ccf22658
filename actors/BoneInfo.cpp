/*
 * Copies local poses between rig nodes and plain records, and mixes two poses into a third.
 * Capturing and applying a frame work by index, so the frame and the node array must keep the same
 * length and order. The blends end in BlendPose, which handles position, scale and rotation, while
 * their callers settle the bone's name and weight. That name matters because feathered blends look
 * up the weight by it.
 */
#include "actors/BoneInfo.h"

#include <algorithm>
#include <utility>

#include "actors/FeatherSet.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "foundation/output/Output.h"

using QuorvEngine::Quaternion;
using QuorvEngine::Transform;
using QuorvEngine::Vector3;

namespace PlotloomData {

namespace {

// Answers true when the value is absent, after reporting it. Callers join two checks with ||, so
// when both values are missing only the first is reported.
bool Missing(const void* value, const char* name)
{
    if (value != nullptr)
        return false;
    CommonTools::Output::ErrorMsg(std::string("BoneInfo: ") + name + " is missing");
    return true;
}

}  // namespace

BoneInfo::BoneInfo(std::string name, Vector3 position, Vector3 scale, Quaternion rotation)
    : m_name(std::move(name)), m_position(position), m_scale(scale), m_rotation(rotation)
{
}

BoneInfo::BoneInfo(Vector3 position, Vector3 scale, Quaternion rotation)
    : m_position(position), m_scale(scale), m_rotation(rotation)
{
}

// The record takes its name from the node's entity, and that is the name a FeatherSet is later
// asked about.
std::optional<BoneInfo> BoneInfo::CreateFromTransform(const Transform* node)
{
    if (Missing(node, "transform"))
        return std::nullopt;
    return BoneInfo(node->entity()->name(), node->localPosition(), node->localScale(), node->localRotation());
}

// All or nothing: one null node discards the entries made so far and gives none, so a returned
// frame has exactly one entry per node.
std::optional<BoneInfo::Frame> BoneInfo::CreateFromTransformArray(const Nodes* nodes)
{
    if (Missing(nodes, "transforms"))
        return std::nullopt;
    Frame frame;
    frame.reserve(nodes->size());
    for (const Transform* node : *nodes)
    {
        std::optional<BoneInfo> made = CreateFromTransform(node);
        if (!made)
            return std::nullopt;
        frame.push_back(std::move(*made));
    }
    return frame;
}

// The record's name is left as it was; only the pose is refreshed.
bool BoneInfo::CopyFromTransform(const Transform* node, BoneInfo* record)
{
    if (Missing(node, "transform") || Missing(record, "info"))
        return false;
    record->m_position = node->localPosition();
    record->m_rotation = node->localRotation();
    record->m_scale = node->localScale();
    return true;
}

// The lengths are compared before the loop, which makes every index valid for both arrays. A null
// node part way stops the copy with false, and entries before it keep their new pose.
bool BoneInfo::CopyFromTransformArray(const Nodes* nodes, Frame* frame)
{
    if (!MatchesNodes(frame, nodes))
        return false;
    for (size_t i = 0; i < nodes->size(); ++i)
        if (!CopyFromTransform((*nodes)[i], &(*frame)[i]))
            return false;
    return true;
}

bool BoneInfo::MatchesNodes(const Frame* frame, const Nodes* nodes)
{
    if (Missing(frame, "frame") || Missing(nodes, "transforms"))
        return false;
    if (frame->size() != nodes->size())
    {
        CommonTools::Output::ErrorMsg("BoneInfo: frame and transforms must have same length");
        return false;
    }
    return true;
}

bool BoneInfo::ApplyToTransform(const BoneInfo* record, Transform* node)
{
    if (Missing(node, "transform") || Missing(record, "info"))
        return false;
    node->SetLocalPosition(record->m_position);
    node->SetLocalScale(record->m_scale);
    node->SetLocalRotation(record->m_rotation);
    return true;
}

// As with copying, a null node stops the loop, and nodes ahead of it have already been moved.
bool BoneInfo::ApplyToTransformArray(const Frame* frame, const Nodes* nodes)
{
    if (!MatchesNodes(frame, nodes))
        return false;
    for (size_t i = 0; i < frame->size(); ++i)
        if (!ApplyToTransform(&(*frame)[i], (*nodes)[i]))
            return false;
    return true;
}

// Each field is read from both inputs before the same field of the result is written, so the
// result may be the same object as lhs or rhs. Keep that property when adding a field.
void BoneInfo::BlendPose(const BoneInfo& lhs, const BoneInfo& rhs, BoneInfo& result, float weight)
{
    constexpr float c_snap = 0.0001f;
    // Near the ends the pose is copied outright, so it matches the input exactly and needs no
    // interpolation: 0.00005 gives lhs, 0.99995 gives rhs.
    if (weight > -c_snap && weight < c_snap)
    {
        result.m_position = lhs.m_position;
        result.m_scale = lhs.m_scale;
        result.m_rotation = lhs.m_rotation;
        return;
    }
    if (weight > 1.0f - c_snap && weight < 1.0f + c_snap)
    {
        result.m_position = rhs.m_position;
        result.m_scale = rhs.m_scale;
        result.m_rotation = rhs.m_rotation;
        return;
    }
    // Weights outside the range miss both copy branches and are limited here: 1.5 interpolates
    // with t = 1, and -0.2 with t = 0.
    const float t = std::clamp(weight, 0.0f, 1.0f);
    result.m_position = Vector3::LerpUnclamped(lhs.m_position, rhs.m_position, t);
    result.m_scale = Vector3::LerpUnclamped(lhs.m_scale, rhs.m_scale, t);
    result.m_rotation = Quaternion::Lerp(lhs.m_rotation, rhs.m_rotation, t);
}

BoneInfo BoneInfo::Blend(const BoneInfo& lhs, const BoneInfo& rhs, float weight)
{
    BoneInfo result;
    if (lhs.m_name == rhs.m_name)
        result.m_name = lhs.m_name;
    BlendPose(lhs, rhs, result, weight);
    return result;
}

// The name is settled before the pose, and the pose is written whether or not the names agree.
void BoneInfo::BlendInPlace(const BoneInfo& lhs, const BoneInfo& rhs, BoneInfo& result, float weight)
{
    if (lhs.m_name == rhs.m_name)
        result.m_name = lhs.m_name;
    BlendPose(lhs, rhs, result, weight);
}

bool BoneInfo::SameLength(const Frame* lhs, const Frame* rhs)
{
    if (Missing(lhs, "lhs") || Missing(rhs, "rhs"))
        return false;
    if (lhs->size() != rhs->size())
    {
        CommonTools::Output::ErrorMsg("BoneInfo: lhs and rhs must have same length");
        return false;
    }
    return true;
}

std::optional<BoneInfo::Frame> BoneInfo::BlendArray(const Frame* lhs, const Frame* rhs, float weight)
{
    if (!SameLength(lhs, rhs))
        return std::nullopt;
    Frame result;
    result.reserve(lhs->size());
    for (size_t i = 0; i < lhs->size(); ++i)
        result.push_back(Blend((*lhs)[i], (*rhs)[i], weight));
    return result;
}

std::optional<BoneInfo::Frame> BoneInfo::BlendArray(const Frame* lhs, const Frame* rhs, const FeatherSet& featherSet)
{
    return BlendArray(lhs, rhs, featherSet, 1.0f);
}

// The weight is looked up per bone from the lhs name and scaled by the master weight: a bone
// weight of 0.5 under a master of 0.5 blends at 0.25. The product is not limited here; BlendPose
// does that.
std::optional<BoneInfo::Frame> BoneInfo::BlendArray(const Frame* lhs, const Frame* rhs, const FeatherSet& featherSet,
                                                    float masterWeight)
{
    if (!SameLength(lhs, rhs))
        return std::nullopt;
    Frame result;
    result.reserve(lhs->size());
    for (size_t i = 0; i < lhs->size(); ++i)
        result.push_back(Blend((*lhs)[i], (*rhs)[i], featherSet.GetBoneWeight((*lhs)[i].m_name) * masterWeight));
    return result;
}

// The caller sizes result beforehand, as this never grows it. The feathered BlendArray builds a
// new frame instead and reports bad input.
bool BoneInfo::BlendTo(const Frame* lhs, const Frame* rhs, Frame& result, const FeatherSet& featherSet, float masterWeight)
{
    // Runs every frame a dialogue pose is laid over the body: mismatches write nothing, quietly.
    if (lhs == nullptr || rhs == nullptr || lhs->size() != rhs->size() || result.size() != lhs->size())
        return false;
    for (size_t i = 0; i < result.size(); ++i)
        BlendInPlace((*lhs)[i], (*rhs)[i], result[i], featherSet.GetBoneWeight((*lhs)[i].m_name) * masterWeight);
    return true;
}

// Whole records are copied, names included. Destination entries past the end of a shorter source
// are left untouched.
void BoneInfo::CopyTo(const Frame& source, Frame& destination)
{
    const size_t count = std::min(source.size(), destination.size());
    for (size_t i = 0; i < count; ++i)
        destination[i].CopyFrom(source[i]);
}

}  // namespace PlotloomData
