#pragma once

#include "actors/CharController.h"
#include "engine/core/Ref.h"
#include "storydata/IAnimationTarget.h"
#include "storydata/SceneObject.h"

#include <string>
#include <vector>

namespace PlotloomCommon {
class FWActorBehaviorComponent;
}

namespace PlotloomData {

class ActorLookatEvent;
class ActorModel;
class Animation;
class DialogEvent;
class DialogObject;

// A character placed in a scene: which actor it is, its neutral pose, eye behaviour and the behaviours it
// idles and talks with.
class ActorInstance : public DataEditor::SceneObject, public DataEditor::IAnimationTarget
{
    QUORV_TYPE(ActorInstance, DataEditor::SceneObject)

public:
    // Raised by the timelines for a frame in which every actor is posed exactly (samples its animation
    // fully); cleared at the end of the late timeline pass.
    static inline bool s_ForceSampleThisFrame = false;

    ActorModel* actor = nullptr;
    Animation* neutralAnimation = nullptr;
    float m_speechNeutralPoseStrength = 1.0f;
    bool m_isMainCharacter = false;
    PlotloomCommon::FWActorBehaviorComponent* idleBehaviorComponent = nullptr;
    bool idleUpdateOnStartOverride = false;
    PlotloomCommon::FWActorBehaviorComponent* defaultDialogBehaviorComponent = nullptr;
    ActorLookatEvent* m_currentLookAtEvent = nullptr;
    // The actor's character controller, or none.
    QuorvEngine::Ref<CharController> m_controller;
    // The root displacement the timeline's motion stage last put on the local pose (the position as an
    // offset in the parent's space, the rotation as a turn after the base rotation), so that the next
    // tick replaces it rather than adding to it.
    QuorvEngine::Vector3 m_rootMotionPosition;
    QuorvEngine::Quaternion m_rootMotionRotation = QuorvEngine::Quaternion(0.0f, 0.0f, 0.0f, 1.0f);

    float blinkMinTime() const { return m_blinkMinTime; }
    void SetBlinkMinTime(float value) { m_blinkMinTime = value; }
    float blinkMaxTime() const { return m_blinkMaxTime; }
    void SetBlinkMaxTime(float value) { m_blinkMaxTime = value; }
    float eyeNervousness() const { return m_eyeNervousness; }
    void SetEyeNervousness(float value) { m_eyeNervousness = value; }
    bool enableDart() const { return m_enableDart; }
    void SetEnableDart(bool value) { m_enableDart = value; }
    bool enableBlink() const { return m_enableBlink; }
    void SetEnableBlink(bool value) { m_enableBlink = value; }
    ActorLookatEvent* currentLookAtEvent() const { return m_currentLookAtEvent; }
    void SetCurrentLookAtEvent(ActorLookatEvent* value) { m_currentLookAtEvent = value; }

    // One animation layer of this tick, as the frame updater hands it over.
    struct AnimationLayer
    {
        std::string name;
        float relativeTime = 0.0f;
        float weight = 0.0f;
        int32_t track = 0;
        bool isLibrary = false;
    };

    // "lookAt" and "emotionWeight" belong to the actor's own components: they pass unweighted and
    // leave the key-weight books alone.
    void GetValueFromAvailableBlend(float blend, DataEditor::Keyframe::KeyedProperty* kp,
                                    DataEditor::Keyframe::KPValue& value) override;

    // Records the layer of the track (a later call for the same track replaces it).
    void SetAnimationInfo(const std::string& name, float relativeTime, float weight, int32_t track,
                          bool isLibrary) override;
    // The clip states join with the actors' animation; for now the time is kept.
    void UpdateActiveAnimations(float time) override { m_activeAnimationTime = time; }
    std::string GetUniqueID() const override { return uniqueId; }
    // A script's dialogue line at that time drives the actor's lip sync. The speech component comes
    // with the actors; until then the call is only recorded.
    void HandleDialogObject(DialogObject* dialogObject, float time);
    // The layers set so far, one per track, in the order the tracks were first set.
    const std::vector<AnimationLayer>& animationLayers() const { return m_animationLayers; }

    // Resets the actor's animations and puts every transform below its instance back where it started.
    // The rig and its recorded start pose come with the actors.
    void ResetAnimTransform();

    // Told by a dialogue line that has just ended: the actor remembers the latest-ending line already
    // behind its mode's clock, whose feathering it blends out after the line's end.
    void AddNonActiveDialogEvent(DialogEvent* dialogEvent);
    // The line remembered, or none; a line that unloads forgets itself here.
    DialogEvent* m_nonActiveDialogEvent = nullptr;

private:
    float m_blinkMinTime = 3.0f;
    float m_blinkMaxTime = 15.0f;
    float m_eyeNervousness = 0.0f;
    bool m_enableDart = true;
    bool m_enableBlink = true;
    std::vector<AnimationLayer> m_animationLayers;
    float m_activeAnimationTime = 0.0f;
};

}  // namespace PlotloomData
