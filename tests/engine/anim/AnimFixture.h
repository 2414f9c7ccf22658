/*
 * Supplies animation tests with a small node tree and clips whose values can be worked out by
 * hand. Line() makes a clip for a path below the rig's root, Rig() builds the nodes such paths
 * name, and X() reads back where a node ended up.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFixture.h"

// Rigs built in code and clips made from straight lines, for the animation tests.
class AnimFixture : public RenderFixture
{
protected:
    // A clip moving one node's local position from one point to another over the length.
    QuorvEngine::AnimationClip* Line(const std::string& name, const std::string& path, QuorvEngine::Vector3 from,
                                     QuorvEngine::Vector3 to, float length = 1.0f)
    {
        auto clip = std::make_unique<QuorvEngine::AnimationClip>();
        clip->SetName(name);
        clip->length = length;
        QuorvEngine::AnimationClipCurve curve;
        curve.path = path;
        curve.channel = QuorvEngine::AnimationChannel::kPosition;
        QuorvEngine::AnimationKey a, b;
        b.time = length;
        const float f[3] = {from.x, from.y, from.z};
        const float t[3] = {to.x, to.y, to.z};
        for (int i = 0; i < 3; ++i)
        {
            a.value[i] = f[i];
            b.value[i] = t[i];
            // Both tangents equal the slope, which keeps the curve straight between the keys: 0 to
            // 10 over 1 s has slope 10 and gives 2.5 at 0.25 s. A clip of no length gets 0 instead
            // of a division by zero.
            a.inTangent[i] = a.outTangent[i] = b.inTangent[i] = b.outTangent[i] = length > 0 ? (t[i] - f[i]) / length : 0.0f;
        }
        curve.keys = {a, b};
        clip->curves.push_back(curve);
        m_clips.push_back(std::move(clip));
        return m_clips.back().get();
    }

    // Rig/B, Rig/C and Rig/Reference/Hips/{Spine/Chest, Leg}.
    QuorvEngine::Entity* Rig(const std::string& name = "Rig")
    {
        using QuorvEngine::Entity;
        Entity* rig = Entity::Create(name);
        for (const char* child : {"B", "C", "Reference"})
            Entity::Create(child)->transform()->SetParent(rig->transform(), false);
        Entity* hips = Entity::Create("Hips");
        // Find needs "Reference" to be parented already, which the loop above has done.
        hips->transform()->SetParent(rig->transform()->Find("Reference"), false);
        Entity* spine = Entity::Create("Spine");
        spine->transform()->SetParent(hips->transform(), false);
        Entity::Create("Chest")->transform()->SetParent(spine->transform(), false);
        Entity::Create("Leg")->transform()->SetParent(hips->transform(), false);
        return rig;
    }

    // The path must exist in the rig, as the found node is used unchecked.
    static float X(QuorvEngine::Entity* rig, const char* path) { return rig->transform()->Find(path)->localPosition().x; }

    // Owns the clips; the pointers Line() returns stay valid as the vector grows, because only the
    // unique_ptrs move.
    std::vector<std::unique_ptr<QuorvEngine::AnimationClip>> m_clips;
};
