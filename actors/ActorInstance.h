#pragma once

#include "actors/AnimInfo.h"
#include "actors/AnimationPositionDriver.h"
#include "actors/BoneInfo.h"
#include "actors/FeatherSetManager.h"
#include "actors/OMSkeleton.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/EyeMovementController.h"
#include "engine/anim/LookAtSolver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "storydata/IAnimationTarget.h"
#include "storydata/SceneObject.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CharController;

class GameStateObjectModel;
namespace PlotloomCommon {
class FWActorBehaviorComponent;
}

namespace PlotloomData {

class ActorEmotionComponent;
class ActorLookAtComponent;
class ActorLookatEvent;
class ActorModel;
class ActorSpeechComponent;
class Animation;
class AnimationEvent;
class DialogEvent;
class DialogObject;
class EmotionEvent;
class EmotionSet;
class SceneProject;
class VisemeSet;

// A character placed in a scene. It builds the character's rig from its actor model (or the variation a
// story condition picks, or the outfit the player wears), owns the face, speech and look-at helpers,
// binds the rig's free-roam controller and idle behaviours, follows the game modes, and turns the
// timelines' animation requests into weighted clip states on the rig every frame.
class ActorInstance : public DataEditor::SceneObject, public DataEditor::IAnimationTarget
{
    QUORV_TYPE(ActorInstance, DataEditor::SceneObject)

public:
    static constexpr const char* c_lookAtGONameExtra = "_LookAtGO";
    // The event-bus key of character swaps.
    static constexpr const char* c_SwapActor = "Actor";
    static constexpr int32_t c_bodyAnimationMaxLayer = 30;
    static constexpr int32_t c_masterBodyAnimationMaxLayer = 60;

    // Raised by the timelines for a frame in which every actor is posed exactly (samples its animation
    // fully); cleared at the end of the late timeline pass.
    static inline bool s_ForceSampleThisFrame = false;
    // The bones whose pose a behaviour blends in from.
    static inline const std::vector<std::string> m_bonesToFind{"hips"};
    // A shared scratch list of transforms.
    static inline std::vector<QuorvEngine::Transform*> m_childTransforms;

    // A bone's local pose as first seen.
    struct TransformInfo
    {
        QuorvEngine::Vector3 position;
        QuorvEngine::Quaternion rotation = QuorvEngine::Quaternion::identity;
    };

    ActorInstance();
    ~ActorInstance() override;

    // ---- stored properties ----
    ActorModel* actor = nullptr;
    Animation* neutralAnimation = nullptr;
    float m_speechNeutralPoseStrength = 1.0f;
    bool m_isMainCharacter = false;
    PlotloomCommon::FWActorBehaviorComponent* idleBehaviorComponent = nullptr;
    bool idleUpdateOnStartOverride = false;
    PlotloomCommon::FWActorBehaviorComponent* defaultDialogBehaviorComponent = nullptr;
    ActorLookatEvent* m_currentLookAtEvent = nullptr;

    // Eye settings: stored, and handed to the rig's eye controller when there is one.
    float blinkMinTime() const { return m_blinkMinTime; }
    void SetBlinkMinTime(float value);
    float blinkMaxTime() const { return m_blinkMaxTime; }
    void SetBlinkMaxTime(float value);
    float eyeNervousness() const { return m_eyeNervousness; }
    void SetEyeNervousness(float value);
    float pupilDialation() const { return m_pupilDialation; }
    void SetPupilDialation(float value);
    // Reads the flag, or whether the free-roam controller is enabled.
    bool enableDart() const;
    void SetEnableDart(bool value);
    bool enableBlink() const { return m_enableBlink; }
    void SetEnableBlink(bool value);
    bool isMainCharacter() const { return m_isMainCharacter; }
    float SpeechNeutralPoseStrength() const { return m_speechNeutralPoseStrength; }
    ActorLookatEvent* currentLookAtEvent() const { return m_currentLookAtEvent; }
    void SetCurrentLookAtEvent(ActorLookatEvent* value) { m_currentLookAtEvent = value; }

    // ---- accessors ----
    QuorvEngine::LookAtSolver* LookAtIK() const { return m_lookatIk.get(); }
    ActorLookAtComponent* LookAtComponent() const { return m_lookAtComponent.get(); }
    ActorEmotionComponent* EmotionComponent() const { return m_emotionComponent.get(); }
    ActorSpeechComponent* SpeechComponent() const { return m_speechComponent.get(); }
    bool IsWithinLookAtEvent() const { return m_withinLookAtEvent; }
    ActorModel* EvaluatedActor() const { return m_EvaluatedActor != nullptr ? m_EvaluatedActor : actor; }
    QuorvEngine::Transform* GetAnimRootTransform() const { return m_animRootBone.get(); }
    QuorvEngine::Animation* animationComponent() const { return m_animation.get(); }
    const std::vector<std::unique_ptr<AnimInfo>>& anims() const { return m_anims; }
    int32_t currentAnimLayer() const { return m_currentAnimLayer; }

    // ---- lifecycle ----
    void PostLoadLate() override;
    void PostCreate() override;
    void UnloadEarly() override;
    void Unload() override;
    void PropertyChanged(const std::string& propertyName) override;
    bool NeedsPostTimeAlert() const override { return true; }
    bool NeedsLateTimeChangedAlert() const override { return true; }

    // Builds or rebuilds the rig from the evaluated model.
    void CreateInstantiated();

    // ---- modes ----
    void ModeChanged(eGameMode newMode, eGameMode prevMode) override;
    void ModeReenter(eGameMode mode) override;
    void SetInstanceActive(bool act) override;
    void setMainListener();
    // Hands the look-at component's values to the rig's solver and eye controller.
    void SetLookAtEnabled(bool enabled);

    // ---- behaviours ----
    bool AttemptChangeToBehavior(PlotloomCommon::FWActorBehaviorComponent* behavior, float blendOutTime,
                                 bool noBlendPlayNow) override;
    void FinishChangeToBehavior(ActorBehaviorComponent* component, float blendOutTime, bool noBlendPlayNow) override;

    // ---- variations and outfits ----
    // The model of the first variation whose condition holds, or none.
    ActorModel* GetCurrentActorModel();
    void Swap();
    // The "Actor" event-bus callback: swaps when the first word names this actor.
    void SwapCharacter(const std::string& text);
    void OnVariableChange(GameStateObjectModel* objectModel);
    QuorvEngine::Routine CharacterSwapWaiter();

    // ---- queries ----
    QuorvEngine::Vector3 GetTransformPositionAtTime(float time, const std::string& name, bool savePrevBoneTransforms);
    template <class T>
    std::vector<T*> GetActiveEventsOfType(float time) const;
    ActorLookatEvent* GetLookAtEventAtTime(float time) const;
    QuorvEngine::Vector3 GetLookAtTargetPositionAtTime(float time, bool& targetSet, bool includeOffset) const;
    std::vector<QuorvEngine::Vector3> GetEyePositions(float time) const;
    static QuorvEngine::Transform* FindDeepChild(QuorvEngine::Transform* root, const std::string& name);

    // Resets the actor's animations and puts every transform of its rig back where it started.
    void ResetAnimTransform();

    // ---- animation mixing ----
    int32_t AddClip(Animation* animation, int32_t layer, AnimationType animType, bool library);
    int32_t AddClip(AnimationEvent* animationEvent);
    int32_t RefreshClipState(int32_t index);
    int32_t ChangeLibraryStatus(int32_t index, bool library);

    void SetAnimationInfo(const std::string& name, float relativeTime, float weight, int32_t track,
                          bool isLibrary) override;
    void UpdateActiveAnimations(float time) override;
    std::string GetUniqueID() const override { return uniqueId; }

    void ResetAllAnimations();
    void ResetAnimationsByType(AnimationType type);
    void InitializeNeutralAnimation();

    void TimeChanged(Timeline::TimelineInfo info) override;
    void PostTimeChange(Timeline::TimelineInfo info) override;
    void LateTimeChanged(Timeline::TimelineInfo info) override;
    // "lookAt" and "emotionWeight" belong to the actor's own budgets: they pass unweighted and leave the
    // key-weight books alone.
    void GetValueFromAvailableBlend(float blend, DataEditor::Keyframe::KeyedProperty* kp,
                                    DataEditor::Keyframe::KPValue& value) override;
    void PostTimelineUpdates(float time);
    void PostLateTimelineUpdates(float time);

    void HandleEmotionEvent(DataEditor::TimelineDurationEvent& event, const Timeline::TimelineInfo& info);
    void HandleDialogEvent(DataEditor::TimelineDurationEvent& event, const Timeline::TimelineInfo& info);
    void HandleActorLookAtEvent(ActorLookatEvent* lookAtEvent, float time);
    void HandleBehaviorActorLookAt(ActorLookatEvent* lookAtEvent);
    void HandleBehaviorEmotion(EmotionEvent* emotionEvent);
    // A script's dialogue line at that time drives the actor's lip sync.
    void HandleDialogObject(DialogObject* dialogObject, float time);
    // Told by a dialogue line that has just ended: the actor remembers the latest-ending line already
    // behind its clock, whose feathering it blends out after the line's end.
    void AddNonActiveDialogEvent(DialogEvent* dialogEvent);

    // Starts a behaviour's blend-in over timeline animation on that state; none ends it.
    void SetBlendOut(QuorvEngine::AnimationState* state);
    void ApplyOverriddenLibraryPosition();
    void ApplyOverrideRootTransform(const QuorvEngine::Vector3& position, const QuorvEngine::Quaternion& rotation);
    void UpdateFeatherSet(float time);

    // ---- run-time state ----
    QuorvEngine::Ref<QuorvEngine::Animation> m_animation;
    QuorvEngine::Ref<QuorvEngine::LookAtSolver> m_lookatIk;
    QuorvEngine::Ref<QuorvEngine::EyeMovementController> m_eyeLookatController;
    QuorvEngine::Ref<QuorvEngine::Entity> m_lookAtGO;
    bool m_lookatIniting = false;
    QuorvEngine::Ref<AnimationPositionDriver> animationPositionDriver;
    bool m_hasLibraryAnimsThisFrame = false;
    QuorvEngine::Vector3 m_nonLibraryPosition;
    QuorvEngine::Vector3 m_libraryAdditivePosition;
    QuorvEngine::Quaternion m_nonLibraryRotation = QuorvEngine::Quaternion::identity;
    QuorvEngine::Quaternion m_libraryAdditiveRotation = QuorvEngine::Quaternion::identity;
    // The actor rig's skeleton description, or none; set when the rig is set up.
    QuorvEngine::Ref<OMSkeleton> Skeleton;
    BoneInfo::Frame m_currentFrame;
    BoneInfo::Frame m_baseFrame;
    QuorvEngine::Ref<QuorvEngine::BoxCollider> m_boxCollider;
    std::vector<std::unique_ptr<AnimInfo>> m_anims;
    int32_t m_currentAnimLayer = c_bodyAnimationMaxLayer;
    std::unordered_map<std::string, int32_t> m_animNameIndexes;
    int32_t m_neutralAnimIndex = -1;
    std::unique_ptr<ActorEmotionComponent> m_emotionComponent;
    std::unique_ptr<ActorSpeechComponent> m_speechComponent;
    std::unique_ptr<ActorLookAtComponent> m_lookAtComponent;
    QuorvEngine::Ref<FeatherSetManager> m_featherSetManager;
    // The line remembered, or none; a line that unloads forgets itself here.
    DialogEvent* m_previousNonActiveDialogEvent = nullptr;
    BoneInfo::Nodes m_transformList;
    std::unordered_map<std::string, QuorvEngine::Transform*> m_transformsByName;
    bool m_transformsBuilt = false;
    bool m_withinLookAtEvent = false;
    bool m_withinEmotionEvent = false;
    ActorModel* m_EvaluatedActor = nullptr;
    bool m_updateLookAtFromBehavior = false;
    bool m_updateEmotionFromBehavior = false;
    EmotionEvent* m_behaviorEmotion = nullptr;
    // The rig's free-roam controller, or none.
    QuorvEngine::Ref<CharController> m_controller;
    QuorvEngine::Ref<QuorvEngine::Transform> m_animRootBone;
    SceneProject* m_owningSceneProject = nullptr;
    int32_t m_numActiveBodyAnims = 0;
    int32_t m_animationsPreAdd = 0;
    int32_t m_animationsLibraryStartIndex = 0;
    float m_timeChangedThisFrame = -0.01f;
    QuorvEngine::Ref<QuorvEngine::AnimationState> m_BehaviorBlendInState;
    bool m_stopBlendOutNextFrame = false;
    std::unordered_map<std::string, float> m_unifiedWeights;
    float m_currentBlendValue = 0.0f;
    float m_featherSetMod = 1.0f;
    float m_remainingEmotionWeight = 1.0f;
    float m_remainingEmotionTimelineWeight = 1.0f;
    float m_remainingLookAtWeight = 1.0f;
    float m_remainingLookAtTimelineWeight = 1.0f;
    std::vector<VisemeSet*> m_visemeTempList;
    std::vector<EmotionSet*> m_emotionTempList;
    int32_t m_lastCharacterOutfitValue = 0;

    // The root displacement the timeline's motion stage last put on the local pose (the position as an
    // offset in the parent's space, the rotation as a turn after the base rotation), so that the next
    // tick replaces it rather than adding to it.
    QuorvEngine::Vector3 m_rootMotionPosition;
    QuorvEngine::Quaternion m_rootMotionRotation = QuorvEngine::Quaternion(0.0f, 0.0f, 0.0f, 1.0f);

private:
    // Each node's local pose when first seen, by node; only the current rig's nodes are kept, so a
    // replaced rig's entries never outlive it.
    struct StartingTransform
    {
        QuorvEngine::Ref<QuorvEngine::Transform> node;
        TransformInfo info;
    };
    void RecordStartingTransforms();
    void BuildTransformList();
    void SetupRig(QuorvEngine::Entity* rig);
    QuorvEngine::Entity* GetGameObjToInstantiate();
    void OutfitSwap();
    // The level-operation log's restore callback: a checkpoint reload re-evaluates the variations.
    void RestoreSwap(int32_t value);
    void RegisterTimelineFunctions();
    void UnregisterTimelineFunctions();
    // One entry applied to its state (the library pass).
    void UpdateActiveAnimation(AnimInfo* info);
    // Enables the entry's state at the entry's time and the larger of the two weights; the weight given.
    float PlayEntry(AnimInfo& info);
    void RemapFrom(int32_t index);
    void SampleAnimation();
    eGameMode CurrentGameMode() const;
    // The actor's events in the story graph's current mode, or none.
    EventList* AllTimelineEvents() const;

    float m_blinkMinTime = 3.0f;
    float m_blinkMaxTime = 15.0f;
    float m_eyeNervousness = 0.0f;
    float m_pupilDialation = 0.0f;
    bool m_enableDart = true;
    bool m_enableBlink = true;
    std::unordered_map<const QuorvEngine::Transform*, StartingTransform> m_startingTransforms;
    // Scratch lists, reused.
    std::vector<float> m_visemeWeights;
    bool m_swapWaiting = false;
};

template <class T>
std::vector<T*> ActorInstance::GetActiveEventsOfType(float time) const
{
    std::vector<T*> found;
    EventList* events = AllTimelineEvents();
    if (events == nullptr)
        return found;
    for (const auto& event : *events)
        if (auto* typed = QuorvEngine::AsRegistered<T>(event.get()); typed != nullptr && typed->Active(time))
            found.push_back(typed);
    return found;
}

}  // namespace PlotloomData
