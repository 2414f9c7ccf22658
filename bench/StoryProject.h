/*
 * Builds a story project of predictable shape and size in memory and turns it into PBL bytes.
 * MakeStoryProject works from the inside out: a scene object is filled and moved into its group,
 * and the group, once its curve is attached, is moved into the project, which ends up owning the
 * whole tree. The caller's running count supplies the ids along the way, and StoryProjectPbl
 * serializes the finished tree.
 */
#pragma once

// The story project the reader and writer benchmarks share: 100 groups of 150 scene objects, each with a
// keyable property and two event tracks, and a float curve per group; about 60,000 objects. The writer's
// tests write a small one of the same shape.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/KeyablePropertyValue.h"
#include "foundation/data/ObjectGroup.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/pbl/PBLGameSchema.h"
#include "foundation/pbl/ProtoWriter.h"
#include "storydata/SceneObject.h"
#include "storydata/SceneObjectEventTrack.h"
#include "timeline/AnimCurveData.h"
#include "timeline/FloatKeys.h"

namespace BrimorBench {

inline std::string StoryId(int64_t n)
{
    // The large base keeps the last part at twelve digits, so ids have one length: 7 gives a tail
    // of 100000000007.
    return "5e1c0b7a-2d44-4f3e-8b9c-" + std::to_string(100000000000 + n);
}

// objects counts what was made.
inline std::unique_ptr<DataEditor::ProjectObject> MakeStoryProject(int64_t& objects, int groups = 100, int scenesPerGroup = 150)
{
    auto project = std::make_unique<DataEditor::ProjectObject>();
    // The count doubles as the id source and is not reset here. Starting from 0, the project takes
    // 0, the first group 1 and its first scene 2.
    project->uniqueId = StoryId(objects++);
    project->nodeName = "Episode";
    for (int g = 0; g < groups; ++g) {
        auto group = std::make_unique<EngineData::ObjectGroup>();
        group->uniqueId = StoryId(objects++);
        group->nodeName = "Group " + std::to_string(g);
        for (int s = 0; s < scenesPerGroup; ++s) {
            auto scene = std::make_unique<DataEditor::SceneObject>();
            scene->uniqueId = StoryId(objects++);
            scene->nodeName = "Prop " + std::to_string(g) + "." + std::to_string(s);
            scene->SetLocalPosition(QuorvEngine::Vector3(static_cast<float>(s), 0.5f, static_cast<float>(g)));
            scene->SetLocalRotation(QuorvEngine::Quaternion(0.0f, 0.7071f, 0.0f, 0.7071f));
            // Scenes 0, 3, 6 and so on are inactive, 50 of the default 150, so both states occur
            // in the data.
            scene->SetActive(s % 3 != 0);
            auto value = std::make_unique<DataEditor::KeyablePropertyValue>();
            value->SetClassName("LightComponent");
            value->SetPropertyName("intensity");
            value->propertyValue = QuorvEngine::Value(static_cast<float>(s) * 0.1f);
            scene->keyablePropertiesValues["intensity"] = std::move(value);
            // The value has no id but is still counted, so the numbering skips one: after scene 2
            // the tracks get 4 and 5.
            ++objects;
            for (int t = 0; t < 2; ++t) {
                auto track = std::make_unique<DataEditor::SceneObjectEventTrack>();
                track->uniqueId = StoryId(objects++);
                track->index = t;
                scene->eventTracks.push_back(std::move(track));
            }
            group->m_children.push_back(std::move(scene));
        }
        auto keys = std::make_unique<DataEditor::Keyframe::FloatKeys>();
        keys->uniqueId = StoryId(objects++);
        keys->SetProperty("intensity");
        keys->fVal = std::make_unique<DataEditor::AnimCurveData>();
        keys->fVal->xScale = 10.0f;
        for (int k = 0; k < 32; ++k) {
            // One coefficient set is paired with one fx1 entry, so both lists end at 32, with fx1
            // running from 0 to 31/32.
            keys->fVal->fCoeff.emplace_back(0.0f, 0.1f * static_cast<float>(k), 1.0f, 2.0f);
            keys->fVal->fx1.push_back(static_cast<float>(k) / 32.0f);
        }
        // Counts the AnimCurveData. With it a default group comes to 1 + 150 * 4 + 3 = 604
        // objects, and the project to 60,401.
        ++objects;
        auto holder = std::make_unique<DataEditor::KeyablePropertyValue>();
        holder->propertyValue = QuorvEngine::Value::FromOwned(std::move(keys));
        // Needs scenesPerGroup to be at least 1, as the curve goes to the group's first scene,
        // beside its "intensity" entry. The reference cast throws std::bad_cast if that child is
        // not a SceneObject.
        dynamic_cast<DataEditor::SceneObject&>(*group->m_children[0]).keyablePropertiesValues["curve"] = std::move(holder);
        ++objects;
        project->m_children.push_back(std::move(group));
    }
    return project;
}

// The project's PBL bytes, written with the game's schema.
inline std::vector<uint8_t> StoryProjectPbl(const DataEditor::ProjectObject& project)
{
    // Built anew on every call, so timing this function includes building the schema.
    const std::unique_ptr<ProtoBufLike::PBLSchema> schema = ProtoBufLike::PBLGameSchema::Build();
    return ProtoBufLike::ProtoWriter::SerializeToBytes(*schema, project, project.GetType()).value();
}

}  // namespace BrimorBench
