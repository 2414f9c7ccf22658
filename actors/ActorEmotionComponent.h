#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "actors/AnimInfo.h"
#include "engine/anim/Animation.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace PlotloomData {

class ActorModel;
class EmotionEvent;
class EmotionSet;

// An actor's face: the emotion poses of its model, played additively on the face bones and weighed by
// the emotion events of the frame. The actor creates one when its model has an emotion set, calls it
// once per event and once per update; the strongest poses are kept within the weighted-animation limit.
class ActorEmotionComponent
{
public:
    static constexpr int32_t c_emotionLayer = 61;
    static constexpr std::string_view c_faceRootPath =
        "Joint_GRP/Bind_Joint_GRP/Bind_Root/Bind_Spine/Bind_Spine1/Bind_Spine2/Bind_Neck/Bind_Head/HeadJointFix/Face_Root";
    static constexpr int32_t c_neutralFaceLayer = 1;
    static constexpr std::string_view c_neutralFacePoseName = "E_Face_Neutral";
    static constexpr int32_t MAX_NUM_ANIMS_ALLOWED = 32;

    struct SWeightObject
    {
        int32_t m_animIndex = -1;
        float m_weight = 0.0f;
        void SetValues(int32_t animIdx, float newWeight)
        {
            m_animIndex = animIdx;
            m_weight = newWeight;
        }
    };

    ActorEmotionComponent(std::vector<std::unique_ptr<AnimInfo>>& animInfos, QuorvEngine::Entity* rig,
                          QuorvEngine::Animation* animation, ActorModel* model);

    // The model's single emotion set; none, with the error logged, for no model or another count.
    EmotionSet* GetEmotionSet();
    // The event takes crossfade x blend x the allowance it is given; the rest is returned.
    float HandleEmotionEvent(std::vector<std::unique_ptr<AnimInfo>>& animInfos, EmotionEvent* emotionEvent, float currentTime,
                             float allowedWeight);
    void ProcessWeights(std::vector<std::unique_ptr<AnimInfo>>& animInfos, int32_t numImportantAnims);
    void SetNeutralAnimationEnabled(std::vector<std::unique_ptr<AnimInfo>>& animInfos);
    void ResetSortedWeightObjects();

    bool valid() const { return m_valid; }
    int32_t neutralFaceIndex() const { return m_neutralFaceIndex; }
    const std::vector<int32_t>& indices() const { return m_indices; }

    std::vector<float> m_weights;
    std::vector<SWeightObject> m_sortedWeightObjects;
    std::vector<int32_t> m_indices;
    int32_t m_numClipsAdded = 0;
    int32_t m_neutralFaceIndex = -1;
    QuorvEngine::Ref<QuorvEngine::Entity> m_quorvEntity;
    QuorvEngine::Ref<QuorvEngine::Animation> m_quorvAnimation;
    ActorModel* m_actorModel = nullptr;
    bool m_valid = true;
    std::vector<EmotionSet*> m_setListTemp;
    bool m_neutralFaceErrorLogged = false;
};

}  // namespace PlotloomData
