/*
 * The constructor builds one model, one spoken line and two targets, which the actors added later
 * share by pointer. AddActor gives each actor four events of its own and files them in the mode's
 * map under the actor's address; the destructor takes them out again, so the mode must outlive the
 * scene. Frame() moves a looping clock and takes the actors through the update phases together.
 */
#pragma once

// Talking faces for the face-frame checks: actors whose rig has a face root, a mouth root and a look-at
// solver, whose model carries a five-pose emotion set and a four-viseme set, each with an emotion
// event, a spoken line and two look-at events active on the current mode for a long time. Frame()
// runs one main-timeline frame of every actor: the tick (emotion and speech), the post-update step
// (weights into clip states, sampling) and the late pass (look-at).
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorInstance.h"
#include "actors/ActorLookatEvent.h"
#include "actors/ActorModel.h"
#include "actors/Animation.h"
#include "actors/AnimationWeightPointer.h"
#include "actors/EmotionEvent.h"
#include "actors/EmotionSet.h"
#include "actors/OMSkeleton.h"
#include "actors/VisemeElement.h"
#include "actors/VisemeSet.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/LookAtSolver.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "storydata/DialogClip.h"
#include "storydata/DialogEvent.h"
#include "storydata/LocatorInstance.h"
#include "storydata/ModeObject.h"
#include "timeline/DialogAnimationFrame.h"
#include "timeline/DialogAnimationFrameElement.h"
#include "timeline/DialogAnimationTrack.h"

namespace BrimorTest {

class FaceFrameScene
{
public:
    static constexpr float c_frame = 1.0f / 30.0f;
    // Spells out the bone chain that RigTemplate builds, without the root FaceRig. The clip curves
    // carry this path, so a bone renamed there must be renamed here too.
    static constexpr const char* c_facePath = "Reference/Hips/Spine/Neck/Head/Face_Root";

    // The shared model, its clips and the two look-at targets; actors join with AddActor.
    explicit FaceFrameScene(DataEditor::ModeObject& mode) : m_mode(mode)
    {
        m_rig = RigTemplate();
        m_model.nodeName = "FaceModel";
        m_model.m_prefabAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
        m_model.m_prefabAsset->m_asset = m_rig;
        auto emotions = std::make_unique<PlotloomData::EmotionSet>();
        for (const char* pose : {"E_Happy", "E_Sad", "E_Angry", "E_Fear", "E_Face_Neutral"})
        {
            auto pointer = std::make_unique<PlotloomData::AnimationWeightPointer>();
            // Record keeps ownership of what it returns; the pose, like the visemes below, only
            // borrows the pointer.
            pointer->poseAnim = Record(pose, std::string(c_facePath) + "/Brow");
            pointer->nodeName = pose;
            emotions->poseAnimations.push_back(std::move(pointer));
        }
        m_model.AddChild(std::move(emotions));
        auto visemes = std::make_unique<PlotloomData::VisemeSet>();
        for (const char* viseme : {"V_AA", "V_EE", "V_OO", "V_MM"})
        {
            auto element = std::make_unique<PlotloomData::VisemeElement>();
            element->Animation = Record(viseme, std::string(c_facePath) + "/Mouth_Root/Jaw");
            element->m_featherSetModifier = 1.0f;
            visemes->Visemes.push_back(std::move(element));
        }
        m_model.AddChild(std::move(visemes));

        // A line that opens and closes the mouth ten times a second.
        m_line.AnimationTrack = std::make_unique<EngineData::DialogAnimationTrack>();
        for (int32_t f = 0; f < 20; ++f)
        {
            auto frame = std::make_unique<EngineData::DialogAnimationFrame>();
            // Twenty frames fall at 0, 0.1 and so on up to 1.9 seconds, which is also where
            // Frame() wraps its clock.
            frame->Time = 0.1f * static_cast<float>(f);
            for (int32_t v = 0; v < 4; ++v)
            {
                auto element = std::make_unique<EngineData::DialogAnimationFrameElement>();
                element->VisemeIndex = v;
                // Neighbours alternate in both directions: frame 0 gives visemes 0 and 2 a weight
                // of 0.8 and visemes 1 and 3 a weight of 0.1, and frame 1 swaps them. Every viseme
                // weight thus changes at each frame.
                element->Weight = (f + v) % 2 == 0 ? 0.8f : 0.1f;
                frame->Elements.push_back(std::move(element));
            }
            m_line.AnimationTrack->AddFrame(std::move(frame));
        }
        m_left.SetLocalPosition(QuorvEngine::Vector3(-2.0f, 1.5f, 3.0f));
        m_right.SetLocalPosition(QuorvEngine::Vector3(2.0f, 1.5f, 3.0f));
    }

    ~FaceFrameScene()
    {
        for (auto& actor : m_actors)
        {
            // The events point to the actor as their owner and the map is keyed by its address, so
            // the entry goes while the actor is still alive. Left in place, it would dangle in a
            // mode that lives on.
            m_mode.timelineEventsPerSceneObject.erase(actor.get());
            actor->UnloadEarly();
        }
    }

    // The returned reference stays valid when more actors join, because the vector holds pointers
    // and growing it does not move the actors themselves.
    PlotloomData::ActorInstance& AddActor(const std::string& name)
    {
        auto actor = std::make_unique<PlotloomData::ActorInstance>();
        actor->nodeName = name;
        actor->actor = &m_model;
        actor->PostLoadLate();
        actor->SetEnabled(true);
        // Taken before the move below, which leaves the local pointer null.
        PlotloomData::ActorInstance* owner = actor.get();
        m_actors.push_back(std::move(actor));

        auto emotion = std::make_unique<PlotloomData::EmotionEvent>();
        // Four weights for a set of five poses; they add up to 1.2, not 1.
        emotion->m_weights = {0.6f, 0.3f, 0.2f, 0.1f};
        emotion->strength = 1.0f;
        Place(*emotion, *owner);
        auto line = std::make_unique<PlotloomData::DialogEvent>();
        line->strength = 1.0f;
        line->SetWav(&m_line);
        Place(*line, *owner);
        auto first = LookAt(m_left);
        auto second = LookAt(m_right);
        Place(*first, *owner);
        Place(*second, *owner);
        // The moves below empty the local pointers, so each event has to be set up and placed
        // before this point.
        auto& events = m_mode.timelineEventsPerSceneObject[owner];
        events.push_back(std::move(emotion));
        events.push_back(std::move(line));
        events.push_back(std::move(first));
        events.push_back(std::move(second));
        return *owner;
    }

    // One main-timeline frame of every actor, at a time within the line's two seconds.
    void Frame()
    {
        // The clock runs from 1.883 to 1.917 and then back to 0.05, so it stays below the line's
        // two seconds. The second time in info is always one step behind, about 0.017 after a
        // wrap, so the jump back does not show there and the value never turns negative.
        m_time = m_time >= 1.9f ? 0.05f : m_time + c_frame;
        const Timeline::TimelineInfo info{m_time, m_time - c_frame, TimelineGamePlayState::Play, nullptr};
        for (auto& actor : m_actors)
        {
            actor->TimeChanged(info);
            actor->PostTimeChange(info);
        }
        // Each phase finishes for all actors before the next begins, so no actor reaches this step
        // while another still has its tick to run.
        for (auto& actor : m_actors)
            actor->PostTimelineUpdates(m_time);
        for (auto& actor : m_actors)
        {
            actor->LateTimeChanged(info);
            actor->PostLateTimelineUpdates(m_time);
        }
    }

    const std::vector<std::unique_ptr<PlotloomData::ActorInstance>>& actors() const { return m_actors; }

private:
    static QuorvEngine::Entity* Child(const std::string& name, QuorvEngine::Entity* parent)
    {
        QuorvEngine::Entity* node = QuorvEngine::Entity::CreateTemplate(name);
        node->transform()->SetParent(parent->transform(), false);
        return node;
    }

    static QuorvEngine::Entity* RigTemplate()
    {
        QuorvEngine::Entity* rig = QuorvEngine::Entity::CreateTemplate("FaceRig");
        auto* skeleton = rig->AddComponent<OMSkeleton>();
        rig->AddComponent<QuorvEngine::LookAtSolver>();
        // Moves down one bone per pass, making each the parent of the next; after the loop it is
        // Head, under which the face hangs.
        QuorvEngine::Entity* below = rig;
        for (const char* bone : {"Reference", "Hips", "Spine", "Neck", "Head"})
            below = Child(bone, below);
        QuorvEngine::Entity* face = Child("Face_Root", below);
        for (const char* bone : {"Brow", "Cheek", "Lid_L", "Lid_R"})
            Child(bone, face);
        QuorvEngine::Entity* mouth = Child("Mouth_Root", face);
        for (const char* bone : {"Jaw", "Lip_U", "Lip_D"})
            Child(bone, mouth);
        // These must point into the same tree as the skeleton, which is why they are set once the
        // bones exist.
        skeleton->m_faceRoot = face->transform();
        skeleton->m_mouthRoot = mouth->transform();
        return rig;
    }

    // A one-second clip that raises the bone at path a little.
    PlotloomData::Animation* Record(const std::string& name, const std::string& path)
    {
        auto clip = std::make_unique<QuorvEngine::AnimationClip>();
        clip->SetName(name);
        clip->length = 1.0f;
        QuorvEngine::AnimationClipCurve curve;
        curve.path = path;
        curve.channel = QuorvEngine::AnimationChannel::kPosition;
        QuorvEngine::AnimationKey a, b;
        // Only the second key is changed: 0.02 on the y axis at one second, the clip's full
        // length. The first keeps its defaults.
        b.time = 1.0f;
        b.value[1] = 0.02f;
        curve.keys = {a, b};
        clip->curves.push_back(curve);
        auto record = std::make_unique<PlotloomData::Animation>();
        record->clipName = name;
        record->nodeName = name;
        // The raw pointer is read before the clip moves into m_clips. It stays good as that vector
        // grows, since only the owning pointers are relocated.
        record->m_clip = clip.get();
        m_clips.push_back(std::move(clip));
        m_records.push_back(std::move(record));
        return m_records.back().get();
    }

    // The event keeps the target's address, so the target must outlive it; both callers pass
    // members of the scene.
    static std::unique_ptr<PlotloomData::ActorLookatEvent> LookAt(PlotloomData::LocatorInstance& target)
    {
        auto event = std::make_unique<PlotloomData::ActorLookatEvent>();
        event->target = &target;
        event->m_crossFade = 0.5f;
        event->overallWeight = event->bodyWeight = event->headWeight = event->eyesWeight = 1.0f;
        event->clampWeightEyes = 0.5f;
        return event;
    }

    // Gives an event its time span, mode and owner but does not file it in the mode's map;
    // AddActor does that. The span of a million seconds from zero covers every time Frame() can
    // reach.
    void Place(DataEditor::TimelineDurationEvent& event, PlotloomData::ActorInstance& owner)
    {
        event.startTime = 0.0f;
        event.duration = 1e6f;
        event.mode = &m_mode;
        event.SetOwner(&owner);
    }

    DataEditor::ModeObject& m_mode;
    QuorvEngine::Entity* m_rig = nullptr;
    PlotloomData::ActorModel m_model;
    std::vector<std::unique_ptr<QuorvEngine::AnimationClip>> m_clips;
    std::vector<std::unique_ptr<PlotloomData::Animation>> m_records;
    PlotloomData::DialogClip m_line;
    PlotloomData::LocatorInstance m_left;
    PlotloomData::LocatorInstance m_right;
    // Declared after the model, clips, line and targets and so destroyed before them, since actors
    // and events refer to these by plain pointer.
    std::vector<std::unique_ptr<PlotloomData::ActorInstance>> m_actors;
    // Frame() steps before it uses the time, so the first frame runs at about 0.083.
    float m_time = 0.05f;
};

}  // namespace BrimorTest
