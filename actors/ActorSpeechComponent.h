#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "actors/AnimInfo.h"
#include "engine/anim/Animation.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/Ref.h"

namespace DataEditor {
class EditableDataObjectTreed;
}  // namespace DataEditor

namespace PlotloomData {

class ActorModel;
class Animation;
class VisemeSet;

// An actor's lip sync: one additive mouth animation per viseme of its model, raised each update to the
// weights the speaking sources report. The actor creates one when its model has a viseme set and hands
// it every speaking source of the update; the strongest source wins per viseme.
class ActorSpeechComponent
{
public:
    static constexpr int32_t c_visemeLayer = 62;
    static constexpr std::string_view c_mouthRootPath =
        "Joint_GRP/Bind_Joint_GRP/Bind_Root/Bind_Spine/Bind_Spine1/Bind_Spine2/Bind_Neck/Bind_Head/HeadJointFix/Mouth_Root";
    static constexpr std::string_view c_mouthRootPath2 =
        "Joint_GRP/Bind_Joint_GRP/Bind_Root/Bind_Spine/Bind_Spine1/Bind_Spine2/Bind_Neck/Bind_Head/FaceBones/Bind_Face_Root/Bind_Mouth_Root";

    // Fills the weights (one per viseme, in viseme-set order) for a time.
    using GetWeights = QuorvEngine::FunctionRef<void(float time, std::span<float> weights)>;

    ActorSpeechComponent(std::vector<std::unique_ptr<AnimInfo>>& animInfos, QuorvEngine::Entity* rig,
                         QuorvEngine::Animation* animation, ActorModel* model);

    // The model's single viseme set; none, with the error logged, for no model or another count.
    VisemeSet* GetVisemeSet();
    // The list index of the viseme's animation, registered on the viseme layer; -1 when it cannot be.
    int32_t AddClip(std::vector<std::unique_ptr<AnimInfo>>& animInfos, Animation* animation);
    void HandleDialog(std::vector<std::unique_ptr<AnimInfo>>& animInfos, float& featherSetMod, GetWeights getWeights,
                      float currentTime);
    void UpdateAnimWeightsForViseme(std::vector<std::unique_ptr<AnimInfo>>& animInfos, float& featherSetMod);
    void SetNeutralMouthEnabled(bool enabled, std::vector<std::unique_ptr<AnimInfo>>& animInfos, float neutralFullStrength);
    void UpdateOutsideEvent(std::vector<std::unique_ptr<AnimInfo>>& animInfos);

    bool valid() const { return m_valid; }
    QuorvEngine::Transform* mouthRoot() const { return m_mouthRoot.get(); }

    std::vector<float> m_weights;
    std::vector<int32_t> m_indices;
    QuorvEngine::Ref<QuorvEngine::Entity> m_quorvEntity;
    QuorvEngine::Ref<QuorvEngine::Animation> m_quorvAnimation;
    ActorModel* m_actorModel = nullptr;
    bool m_valid = true;
    int32_t m_neutralIndex = 0;
    std::vector<VisemeSet*> m_vslTempList;

private:
    QuorvEngine::Ref<QuorvEngine::Transform> m_mouthRoot;
    std::vector<DataEditor::EditableDataObjectTreed*> m_childScratch;
};

}  // namespace PlotloomData
