/*
 * Runs an actor in a scene: it builds the actor's rig from a model, binds animation, look-at,
 * eyes, speech, emotion and feathers to it, and follows game modes, behaviours and outfit changes.
 * Loading and creation go through CreateInstantiated, which gets the template, makes the rig and
 * has SetupRig wire it. A variation or outfit change runs the same path again, so pointers into
 * the old rig are replaced there. UnloadEarly takes back the callbacks that PostLoadLate or
 * PostCreate registered. Look-at calls and mode changes share the solver, the eye controller and
 * the free-roam controller.
 */
#include "actors/ActorInstance.h"

#include "actors/ActorBehaviorAnimEntry.h"
#include "actors/ActorBehaviorComponent.h"
#include "actors/ActorEmotionComponent.h"
#include "actors/ActorLookAtComponent.h"
#include "actors/ActorLookatEvent.h"
#include "actors/ActorModel.h"
#include "actors/ActorSpeechComponent.h"
#include "actors/Animation.h"
#include "actors/CharController.h"
#include "actors/EmotionEvent.h"
#include "actors/EmotionSet.h"
#include "actors/FWCharAnimSet.h"
#include "actors/VisemeSet.h"
#include "audio/ZaltAudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "foundation/util/UtilFunctions.h"
#include "game/assets/SimpleBundleObject.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/ForceFeedback.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "story/ActorConditional.h"
#include "story/BrimorRuntimeLevelBasedOperationsManager.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GameStateVariableModel.h"
#include "story/OmbrelEventManager.h"
#include "storydata/DialogEvent.h"
#include "storydata/SceneProject.h"
#include "timeline/FWActorBehaviorComponent.h"
#include "timeline/TimelineManager.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include <fmt/format.h>

using QuorvEngine::Entity;
using QuorvEngine::Quaternion;
using QuorvEngine::Transform;
using QuorvEngine::Vector3;

using Output = CommonTools::Output;

namespace PlotloomData {

QUORV_REGISTER_TYPE(ActorInstance, "PlotloomData.ActorInstance", DataEditor::SceneObject)
{
    type.Field("actor", &ActorInstance::actor).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("neutralAnimation", &ActorInstance::neutralAnimation)
        .Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("m_speechNeutralPoseStrength", &ActorInstance::m_speechNeutralPoseStrength);
    // The eye settings are registered as properties, so a value written through the registry also
    // passes the setter and reaches a live eye controller.
    type.Property("blinkMinTime", &ActorInstance::blinkMinTime, &ActorInstance::SetBlinkMinTime);
    type.Property("blinkMaxTime", &ActorInstance::blinkMaxTime, &ActorInstance::SetBlinkMaxTime);
    type.Property("eyeNervousness", &ActorInstance::eyeNervousness, &ActorInstance::SetEyeNervousness);
    type.Property("enableDart", &ActorInstance::enableDart, &ActorInstance::SetEnableDart);
    type.Property("enableBlink", &ActorInstance::enableBlink, &ActorInstance::SetEnableBlink);
    type.Field("m_isMainCharacter", &ActorInstance::m_isMainCharacter);
    type.Field("idleBehaviorComponent", &ActorInstance::idleBehaviorComponent)
        .Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("idleUpdateOnStartOverride", &ActorInstance::idleUpdateOnStartOverride);
    type.Field("defaultDialogBehaviorComponent", &ActorInstance::defaultDialogBehaviorComponent)
        .Mark(std::string(DataEditor::EditPointer::c_name));
    // The stored field, for the readers; the data formats go through the property.
    type.Field("m_currentLookAtEvent", &ActorInstance::m_currentLookAtEvent).NonPublicSetter();
    type.Property("currentLookAtEvent", &ActorInstance::currentLookAtEvent, &ActorInstance::SetCurrentLookAtEvent)
        .Mark(std::string(DataEditor::EditPointer::c_name));
}

namespace {

GameMaster* Master() { return GameMaster::Instance(); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // std::tolower is undefined for negative values, which a plain char can hold, hence the casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsSteeringMode(eGameMode mode)
{
    return mode == eGameMode::kCustomization || mode == eGameMode::kFreeRoam || mode == eGameMode::kPosterView;
}

// Every transform at and below the node, parent before children; inactive ones only when asked.
void CollectTransforms(Transform* node, bool includeInactive, std::vector<Transform*>& out)
{
    // Unless inactive nodes are asked for, one of them ends the walk for the whole branch below
    // it.
    if (node == nullptr || (!includeInactive && !node->entity()->activeInHierarchy()))
        return;
    out.push_back(node);
    for (int32_t i = 0; i < node->childCount(); ++i)
        CollectTransforms(node->GetChild(i), includeInactive, out);
}

}  // namespace

ActorInstance::ActorInstance() = default;

ActorInstance::~ActorInstance()
{
    // A record destroyed without its unload steps must leave no callback behind.
    UnregisterTimelineFunctions();
}

// ---- eye settings ----

void ActorInstance::SetBlinkMinTime(float value)
{
    // The value is stored even without an eye controller; SetupRig passes it on when a rig with
    // one is built. The other eye setters store first for the same reason.
    m_blinkMinTime = value;
    if (auto* eyes = m_eyeLookatController.get())
        eyes->blinkMin = value;
}

void ActorInstance::SetBlinkMaxTime(float value)
{
    m_blinkMaxTime = value;
    if (auto* eyes = m_eyeLookatController.get())
        eyes->blinkMax = value;
}

void ActorInstance::SetEyeNervousness(float value)
{
    m_eyeNervousness = value;
    if (auto* eyes = m_eyeLookatController.get())
        eyes->nervousness = value;
}

void ActorInstance::SetPupilDialation(float value)
{
    m_pupilDialation = value;
    if (auto* eyes = m_eyeLookatController.get())
        eyes->pupilSize = value;
}

bool ActorInstance::enableDart() const
{
    const CharController* controller = m_controller.get();
    // An enabled free-roam controller forces darting on, so this can return true after
    // SetEnableDart(false).
    return m_enableDart || (controller != nullptr && controller->enabled());
}

void ActorInstance::SetEnableDart(bool value)
{
    m_enableDart = value;
    // Reads the getter rather than the argument, so that switching darting off does not stop it
    // while the controller is enabled.
    if (auto* eyes = m_eyeLookatController.get())
        eyes->dart = enableDart();
}

void ActorInstance::SetEnableBlink(bool value)
{
    m_enableBlink = value;
    if (auto* eyes = m_eyeLookatController.get())
        eyes->blink = value || (m_controller && m_controller->enabled());
}

// ---- lifecycle ----

void ActorInstance::RegisterTimelineFunctions()
{
    // The callbacks are identified by object and method, so the removal below has to build the
    // same pairs.
    TimelineManager::RegisterPostTimelineUpdate(TimelineManager::PostUpdateFunc::Of(this, &ActorInstance::PostTimelineUpdates));
    TimelineManager::RegisterPostLateTimelineUpdate(
        TimelineManager::PostLateUpdateFunc::Of(this, &ActorInstance::PostLateTimelineUpdates));
}

void ActorInstance::UnregisterTimelineFunctions()
{
    // Registered at most once per lifecycle, but a second removal of a missing key is harmless.
    TimelineManager::UnRegisterPostTimelineUpdate(TimelineManager::PostUpdateFunc::Of(this, &ActorInstance::PostTimelineUpdates));
    TimelineManager::UnRegisterPostLateTimelineUpdate(
        TimelineManager::PostLateUpdateFunc::Of(this, &ActorInstance::PostLateTimelineUpdates));
}

void ActorInstance::PostLoadLate()
{
    // The rig comes first, since the steps at the end attach a pointer to it. It is built before
    // the variations are evaluated; Swap() at the end replaces it if a condition picks another
    // model.
    CreateInstantiated();
    if (m_isMainCharacter)
        if (GameStateManager* states = GameMaster::States())
            states->OnValueChange.SubscribeOnce(this, &ActorInstance::OnVariableChange);
    RegisterTimelineFunctions();
    SceneObject::PostLoadLate();
    m_owningSceneProject = QuorvEngine::AsRegistered<SceneProject>(m_owningProject);
    if (GameMaster* master = Master(); master != nullptr && master->m_eventManager)
        master->m_eventManager->RegisterCallback(c_SwapActor, OmbrelEventManager::EventCallback::Of(this, &ActorInstance::SwapCharacter));
    RegisterEventHandler(EmotionEvent::StaticType(), EventHandler::Of<&ActorInstance::HandleEmotionEvent>(this));
    RegisterEventHandler(DialogEvent::StaticType(), EventHandler::Of<&ActorInstance::HandleDialogEvent>(this));
    if (Entity* rig = Instance())
    {
        auto* pointer = rig->GetComponent<SceneObjectPointer>();
        // The rig may bring a SceneObjectPointer already; it is reused, so that the rig leads back
        // to this one record.
        if (pointer == nullptr)
            pointer = rig->AddComponent<SceneObjectPointer>();
        if (pointer == nullptr)
        {
            Output::ErrorMsg("failed to create SceneObjectPointer");
            return;
        }
        pointer->SceneObject = this;
        // RestoreSwap ignores the logged value and evaluates the variations afresh, so 0 will do.
        BrimorRuntimeLevelBasedOperationsManager::LogEvent(
            rig, BrimorRuntimeLevelBasedOperationsManager::LogCallback::Of(this, &ActorInstance::RestoreSwap), 0);
        if (!BrimorRuntimeLevelBasedOperationsManager::s_currentEntryValues.empty())
            BrimorRuntimeLevelBasedOperationsManager::PerformCheckpoint();
        Swap();
    }
}

// Takes much the same steps as loading, but registers no swap event or level callback and does not
// call Swap(), so the rig stays as CreateInstantiated made it.
void ActorInstance::PostCreate()
{
    CreateInstantiated();
    if (m_isMainCharacter)
        if (GameStateManager* states = GameMaster::States())
            states->OnValueChange.SubscribeOnce(this, &ActorInstance::OnVariableChange);
    RegisterTimelineFunctions();
    SceneObject::PostCreate();
    RegisterEventHandler(EmotionEvent::StaticType(), EventHandler::Of<&ActorInstance::HandleEmotionEvent>(this));
    RegisterEventHandler(DialogEvent::StaticType(), EventHandler::Of<&ActorInstance::HandleDialogEvent>(this));
    if (Entity* rig = Instance())
    {
        auto* pointer = rig->GetComponent<SceneObjectPointer>();
        if (pointer == nullptr)
            pointer = rig->AddComponent<SceneObjectPointer>();
        if (pointer != nullptr)
            pointer->SceneObject = this;
    }
}

void ActorInstance::PropertyChanged(const std::string& propertyName)
{
    SceneObject::PropertyChanged(propertyName);
    if (propertyName == "actor")
        CreateInstantiated();
}

// Drops the rig references first, then the callbacks, then calls the base. The removals repeat the
// object and method pairs used when registering; one left out would leave a call into this object
// behind.
void ActorInstance::UnloadEarly()
{
    if (Entity* node = m_lookAtGO.get())
        QuorvEngine::Destroy(node);
    m_lookAtGO = nullptr;
    m_animation = nullptr;
    m_animRootBone = nullptr;
    m_animNameIndexes.clear();
    for (auto& info : m_anims)
    {
        info->m_stAnim = nullptr;
        info->m_state = nullptr;
    }
    m_anims.clear();
    m_neutralAnimIndex = -1;
    m_animationsPreAdd = 0;
    m_animationsLibraryStartIndex = 0;
    m_BehaviorBlendInState = nullptr;
    m_boxCollider = nullptr;
    // The back pointer is cleared if it still names this actor; a controller that another actor
    // has taken over is left alone.
    if (CharController* controller = m_controller.get(); controller != nullptr && controller->m_actor == this)
        controller->m_actor = nullptr;
    m_controller = nullptr;
    m_transformList.clear();
    m_transformsByName.clear();
    m_transformsBuilt = false;
    m_currentFrame.clear();
    m_baseFrame.clear();
    if (FeatherSetManager* feathers = m_featherSetManager.get())
    {
        // The manager reads the actor's frames; it must not outlive them.
        feathers->SetBaseFrame(nullptr);
        feathers->SetCurrentFrame(nullptr);
        feathers->SetSpeechFrame(nullptr);
    }
    m_EvaluatedActor = nullptr;
    m_previousNonActiveDialogEvent = nullptr;
    m_behaviorEmotion = nullptr;
    m_childTransforms.clear();
    m_startingTransforms.clear();
    UnregisterTimelineFunctions();
    if (m_isMainCharacter)
        if (GameStateManager* states = GameMaster::States())
            states->OnValueChange.Unsubscribe(this, &ActorInstance::OnVariableChange);
    if (GameMaster* master = Master(); master != nullptr && master->m_eventManager)
        master->m_eventManager->RemoveCallback(c_SwapActor, OmbrelEventManager::EventCallback::Of(this, &ActorInstance::SwapCharacter));
    UnregisterEventHandler(EmotionEvent::StaticType(), EventHandler::Of<&ActorInstance::HandleEmotionEvent>(this));
    UnregisterEventHandler(DialogEvent::StaticType(), EventHandler::Of<&ActorInstance::HandleDialogEvent>(this));
    SceneObject::UnloadEarly();
}

void ActorInstance::Unload()
{
    SceneObject::Unload();
    m_owningSceneProject = nullptr;
}

// ---- the rig ----

Entity* ActorInstance::GetGameObjToInstantiate()
{
    try
    {
        ActorModel* model = EvaluatedActor();
        if (model == nullptr)
            return nullptr;
        // A stripAndRelink model has its rig supplied by the data manager's current character
        // asset. If that has no instance, the error is logged and the model's own prefab is tried
        // instead.
        if (model->stripAndRelink)
        {
            GameMaster* master = Master();
            GameDataManager* data = master != nullptr ? master->m_gameDataManager.get() : nullptr;
            if (data != nullptr && data->currentCharacterAsset && data->currentCharacterAsset->instantiated)
                return data->currentCharacterAsset->instantiated.get();
            Output::ErrorMsg(std::string("Current Character was null on data manager: ") + "Null Current Character");
        }
        if (model->m_prefabAsset)
            return QuorvEngine::AsRegistered<Entity>(model->m_prefabAsset->m_asset.get());
        return nullptr;
    }
    catch (const std::exception& failure)
    {
        Output::ErrorMsg(std::string("Actor GetGameObjToInstantiate failed because of an exception: ") + failure.what());
        Output::ErrorMsg("(no stack trace is kept)");
        return nullptr;
    }
}

// Builds or rebuilds the rig: template, base instantiation, then SetupRig and the starting poses.
// Without a rig, the members that pointed into it are cleared.
void ActorInstance::CreateInstantiated()
{
    if (Entity* templateNode = GetGameObjToInstantiate())
    {
        GameStateManager* states = GameMaster::States();
        GameStateModel* model = states != nullptr ? states->GetCurrentModel() : nullptr;
        // The outfit this rig is built for. OnVariableChange compares against it, so writing the
        // same value again causes no rebuild; without a state model it is 0.
        m_lastCharacterOutfitValue = model != nullptr ? model->GetVal("quenna_outfit") : 0;
        SceneObject::CreateInstantiated(templateNode);
        Entity* rig = Instance();
        m_controller = rig != nullptr ? rig->GetComponent<CharController>() : nullptr;
        if (CharController* controller = m_controller.get())
            controller->EvaluateMaterialSwap();
    }
    else
    {
        Output::WarningMsg(FullPathName() + " has a problem with its actor pointer.  Please check it (and its variations)!");
        SceneObject::CreateInstantiated(static_cast<const Entity*>(nullptr));
        m_controller = nullptr;
    }
    if (Entity* rig = Instance())
    {
        SetupRig(rig);
        RecordStartingTransforms();
    }
    else
    {
        m_animation = nullptr;
        m_animRootBone = nullptr;
        m_lookatIk = nullptr;
        m_eyeLookatController = nullptr;
        Skeleton = nullptr;
        m_transformList.clear();
        m_transformsByName.clear();
        m_transformsBuilt = false;
        m_startingTransforms.clear();
    }
    // A fallback for a record without a neutral animation of its own. SetupRig goes further for a
    // model with a dialogue feather set: there the model's animation, if it has one, replaces the
    // record's.
    if (neutralAnimation == nullptr)
        if (ActorModel* model = EvaluatedActor(); model != nullptr && model->neutralAnimation != nullptr)
            neutralAnimation = model->neutralAnimation;
}

void ActorInstance::BuildTransformList()
{
    // The lists hold plain pointers into the rig, so they must be rebuilt from scratch when it
    // changes. With two nodes of the same name try_emplace keeps the first, and as parents come
    // before children, a parent wins over its namesake below.
    m_transformList.clear();
    m_transformsByName.clear();
    if (QuorvEngine::Animation* animation = m_animation.get())
        CollectTransforms(animation->transform(), false, m_transformList);
    for (Transform* node : m_transformList)
        m_transformsByName.try_emplace(node->entity()->name(), node);
    m_transformsBuilt = true;
}

// Wires a fresh rig in steps that build on each other. The animation component has to exist before
// the transform list and the clips, the existing clips are rebound before the speech and emotion
// helpers append theirs, the names are remapped after that, and the feather set samples a base
// frame from the finished list.
void ActorInstance::SetupRig(Entity* rig)
{
    // 1. The animation component; the rig always animates.
    QuorvEngine::Animation* animation = rig->GetComponent<QuorvEngine::Animation>();
    if (animation == nullptr)
    {
        animation = rig->AddComponent<QuorvEngine::Animation>();
        animation->playAutomatically = false;
    }
    animation->cullingType = QuorvEngine::AnimationCullingType::AlwaysAnimate;
    m_animation = animation;

    // 2. A box collider from the bounds, unless the rig brings any collider of its own.
    m_boxCollider = rig->GetComponent<QuorvEngine::BoxCollider>();
    if (!m_boxCollider && rig->GetComponentInChildren<QuorvEngine::Collider>(true) == nullptr)
    {
        const QuorvEngine::Bounds bounds = UtilFunctions::GetEntityAABB(rig);
        // Bounds of 2 by 1.8 by 1 give a box of 1 by 1.8 by 0.5 centred at height 0.9: half the
        // width and depth, full height, standing on the rig's origin.
        Vector3 size = bounds.max() - bounds.min();
        auto* box = rig->AddComponent<QuorvEngine::BoxCollider>();
        box->SetCenter(Vector3(0.0f, size.y / 2.0f, 0.0f));
        size = Vector3(size.x / 2.0f, size.y, size.z / 2.0f);
        box->SetSize(size);
        m_boxCollider = box;
    }

    // 3. Skeleton and animation root bone.
    Skeleton = rig->GetComponentInChildren<OMSkeleton>(true);
    // The bone comes from the skeleton; with no skeleton, or no bone returned, the rig's own node
    // stands in, so m_animRootBone is set for a live rig.
    m_animRootBone = Skeleton ? Skeleton->GetShortestPathBone() : rig->transform();
    if (!m_animRootBone)
        m_animRootBone = rig->transform();

    // 4. Every active transform under the animation component.
    BuildTransformList();

    // 5. Look-at solver, its component and the eye-target node.
    m_lookatIk = rig->GetComponentInChildren<QuorvEngine::LookAtSolver>(true);
    if (QuorvEngine::LookAtSolver* solver = m_lookatIk.get())
    {
        solver->SetEnabled(true);
        m_lookAtComponent = std::make_unique<ActorLookAtComponent>();
        // The eye-target node lives outside the rig, so it is kept over a rebuild and just
        // renamed, since nodeName may have changed. The look-at component, in contrast, starts
        // anew and forgets its old targets.
        if (!m_lookAtGO)
        {
            Entity* node = Entity::Create(nodeName + c_lookAtGONameExtra);
            GameMaster::MoveObjectToEntryScene(node, true);
            m_lookAtGO = node;
        }
        m_lookAtGO->SetName(nodeName + c_lookAtGONameExtra);
    }
    else
    {
        m_lookAtComponent.reset();
    }

    // 6. Eye controller settings.
    m_eyeLookatController = rig->GetComponentInChildren<QuorvEngine::EyeMovementController>(true);
    if (QuorvEngine::EyeMovementController* eyes = m_eyeLookatController.get())
    {
        // While the solver has not been initiated the dart setting is held back, and
        // SetLookAtEnabled returns early as long as m_lookatIniting is set.
        if (m_lookatIk && !m_lookatIk->initiated())
            m_lookatIniting = true;
        eyes->blinkMin = m_blinkMinTime;
        eyes->blinkMax = m_blinkMaxTime;
        eyes->nervousness = m_eyeNervousness;
        eyes->pupilSize = m_pupilDialation;
        eyes->blink = m_enableBlink;
        if (!m_lookatIniting)
            eyes->dart = m_enableDart;
    }

    // 7. The animation list binds to the new animation component.
    for (int32_t i = 0; i < static_cast<int32_t>(m_anims.size()); ++i)
        RefreshClipState(i);

    // 8. Speech and emotion helpers, replaced only when the new model has such sets.
    ActorModel* model = EvaluatedActor();
    m_visemeTempList.clear();
    m_emotionTempList.clear();
    if (model != nullptr)
    {
        model->GetChildrenOfType(m_visemeTempList);
        model->GetChildrenOfType(m_emotionTempList);
    }
    // A model with more than one set of either kind is bad content: that helper is left out with an
    // error, and the rest of the rig is set up as usual.
    if (m_visemeTempList.size() > 1)
    {
        Output::ErrorMsg("ActorSpeechComponent requires exactly 1 VisemeSet below parent ActorModel");
        m_speechComponent.reset();
    }
    else if (!m_visemeTempList.empty())
        m_speechComponent = std::make_unique<ActorSpeechComponent>(m_anims, rig, animation, model);
    if (m_emotionTempList.size() > 1)
    {
        Output::ErrorMsg("actor model should have either 1 or 0 child EmotionSet");
        m_emotionComponent.reset();
    }
    else if (!m_emotionTempList.empty())
        m_emotionComponent = std::make_unique<ActorEmotionComponent>(m_anims, rig, animation, model);
    m_visemeTempList.clear();
    m_emotionTempList.clear();
    // The helpers appended their poses and visemes to the list: the name lookup learns them too.
    RemapFrom(0);

    // 9. The dialogue feather set.
    if (model != nullptr && model->dialogFeatherSet != nullptr)
    {
        FeatherSetManager* feathers = rig->GetComponent<FeatherSetManager>();
        if (feathers == nullptr)
            feathers = rig->AddComponent<FeatherSetManager>();
        m_featherSetManager = feathers;
        if (model->neutralAnimation != nullptr)
            neutralAnimation = model->neutralAnimation;
        // Index -1 means the neutral clip has not been added yet, so a rebuild does not add it a
        // second time.
        if (neutralAnimation != nullptr && m_neutralAnimIndex == -1)
            m_neutralAnimIndex = AddClip(neutralAnimation, 1, AnimationType::kBody, false);
        feathers->SetAnimation(animation);
        feathers->SetFeatherSet(model->dialogFeatherSet);
        // Sampling applies the current animation states to the bones, so the base frame is read
        // from that pose. It is read through m_transformList, which must already belong to this
        // rig.
        animation->Sample();
        m_baseFrame = BoneInfo::CreateFromTransformArray(&m_transformList).value_or(BoneInfo::Frame());
        m_currentFrame = m_baseFrame;
        feathers->SetBaseFrame(&m_baseFrame);
    }
    else
    {
        m_featherSetManager = nullptr;
    }

    // 10. The free-roam controller starts off and knows its actor.
    m_controller = rig->GetComponent<CharController>();
    if (CharController* controller = m_controller.get())
    {
        controller->SetEnabled(false);
        controller->m_actor = this;
        if (m_isMainCharacter)
            if (const int32_t layer = QuorvEngine::LayerMask::NameToLayer("MainCharacter"); layer >= 0)
                rig->SetLayer(layer);
    }

    // 11. Idle and dialogue behaviours.
    if (idleBehaviorComponent != nullptr && idleBehaviorComponent->m_prefabAsset)
        SetupActorBehaviorComponent(idleBehaviorComponent, idleUpdateOnStartOverride);
    if (defaultDialogBehaviorComponent != nullptr && defaultDialogBehaviorComponent->m_prefabAsset)
        SetupActorBehaviorComponent(defaultDialogBehaviorComponent, true);
}

void ActorInstance::RecordStartingTransforms()
{
    Entity* rig = Instance();
    if (rig == nullptr)
        return;
    Transform* rigNode = rig->transform();
    // Entries of a replaced rig are dropped, never touched again.
    std::erase_if(m_startingTransforms, [rigNode](const auto& entry) {
        // A destroyed node reads back as null. The other test drops nodes that still exist but no
        // longer sit in this rig.
        const Transform* node = entry.second.node.get();
        return node == nullptr || (node != rigNode && !node->IsChildOf(rigNode));
    });
    std::vector<Transform*> nodes;
    // Inactive nodes are recorded too, so that they can be reset if they are switched on later.
    CollectTransforms(rigNode, true, nodes);
    for (Transform* node : nodes)
    {
        // The first recorded pose stands, so a later call adds new nodes without replacing older
        // poses by animated ones. Comparing the reference as well as the key catches a new node
        // created at the address of a destroyed one.
        auto found = m_startingTransforms.find(node);
        if (found != m_startingTransforms.end() && found->second.node.get() == node)
            continue;
        m_startingTransforms[node] = StartingTransform{QuorvEngine::Ref<Transform>(node), {node->localPosition(), node->localRotation()}};
    }
}

// Resets the animations, puts the rig back in its starting pose and takes over the root bone's
// pose as the non-library one. The root is read last, so that it gives the restored values rather
// than animated ones. Nodes without a recorded pose are left as they are.
void ActorInstance::ResetAnimTransform()
{
    CallRecorder::Record("ActorInstance.ResetAnimTransform " + nodeName);
    ResetAllAnimations();
    if (Entity* rig = Instance())
    {
        std::vector<Transform*> nodes;
        CollectTransforms(rig->transform(), true, nodes);
        for (Transform* node : nodes)
        {
            auto found = m_startingTransforms.find(node);
            if (found == m_startingTransforms.end() || found->second.node.get() != node)
                continue;
            node->SetLocalPosition(found->second.info.position);
            node->SetLocalRotation(found->second.info.rotation);
        }
    }
    if (Transform* root = m_animRootBone.get())
    {
        m_nonLibraryPosition = root->localPosition();
        m_nonLibraryRotation = root->localRotation();
    }
    else
    {
        m_nonLibraryPosition = Vector3::zero;
        m_nonLibraryRotation = Quaternion::identity;
    }
}

// ---- modes ----

eGameMode ActorInstance::CurrentGameMode() const
{
    GameMaster* master = Master();
    return master != nullptr && master->m_gameModeManager ? master->m_gameModeManager->CurrentMode() : eGameMode::kNone;
}

// Splits on the kind of actor: one with a controller is handed over to it or taken off it, a
// supporting actor without one goes back to idle or to the timeline, and a main character without
// one just gets the eye and look-at changes for free roam.
void ActorInstance::ModeChanged(eGameMode newMode, eGameMode prevMode)
{
    // Mode changes during inactivity are dropped, not stored for later.
    if (!m_active)
        return;
    GameMaster* master = Master();
    QuorvEngine::EyeMovementController* eyes = m_eyeLookatController.get();
    if (newMode == eGameMode::kFreeRoam)
    {
        SetLookAtEnabled(false);
        if (eyes != nullptr)
        {
            if (m_isMainCharacter)
                eyes->dart = true;
            eyes->blink = true;
            // The setters also store these values, so they outlast free roam and go to the next
            // rig.
            SetBlinkMinTime(3.0f);
            SetBlinkMaxTime(6.0f);
        }
    }
    if (CharController* controller = m_controller.get())
    {
        if (IsSteeringMode(newMode))
        {
            if (m_isMainCharacter)
            {
                ResetAllAnimations();
                const bool flying = master != nullptr && master->m_gameModeManager && master->m_gameModeManager->isDebugFlying;
                if (master != nullptr && !flying)
                    master->SetMainCharacter(controller);
                if (newMode == eGameMode::kFreeRoam)
                {
                    if (controller->CurrentAnimSet().IsValid())
                        controller->SetAttachObjActive(true);
                    if (master != nullptr && master->m_rumbleManager)
                        master->m_rumbleManager->OnEnterFreeroam();
                }
            }
            else
            {
                controller->SetEnabled(false);
            }
            AttemptChangeToBehavior(nullptr, 0.0f, false);
        }
        else
        {
            // Cleared if this controller is still the registered one, so another actor's
            // controller is not thrown out.
            if (master != nullptr && master->mainCharacter() == controller)
                master->SetMainCharacter(nullptr);
            controller->SetEnabled(false);
            if (prevMode == eGameMode::kFreeRoam)
            {
                SetLookAtEnabled(false);
                if (eyes != nullptr)
                {
                    eyes->dart = false;
                    eyes->blink = false;
                }
                if (controller->CurrentAnimSet().IsValid())
                    controller->SetAttachObjActive(false);
            }
            // Dialogue keeps the running behaviour; the other modes outside steering end it.
            if (newMode != eGameMode::kDialog)
                AttemptChangeToBehavior(nullptr, 0.0f, false);
        }
    }
    else if (!m_isMainCharacter)
    {
        if (newMode == eGameMode::kFreeRoam)
        {
            if (idleBehaviorComponent != nullptr)
                AttemptChangeToBehavior(idleBehaviorComponent, 0.0f, false);
        }
        else
        {
            ModeReenter(newMode);
            if (eyes != nullptr)
            {
                eyes->dart = false;
                eyes->blink = false;
            }
        }
    }
    // Comes last because the branches above may have switched darting on; a pause overrides them.
    if (master != nullptr && master->Paused() && eyes != nullptr)
        eyes->dart = false;
}

void ActorInstance::ModeReenter(eGameMode mode)
{
    if (mode != eGameMode::kCutscene && mode != eGameMode::kDialog)
        return;
    EventList* events = timelineEvents();
    // A cutscene or dialogue ends the behaviour of an actor that has timeline events, so that they
    // drive it; an actor without events goes on with what it was doing.
    if (events != nullptr && !events->empty())
        AttemptChangeToBehavior(nullptr, 0.0f, false);
}

void ActorInstance::SetInstanceActive(bool act)
{
    SceneObject::SetInstanceActive(act);
    // setMainListener checks m_active, so it is called after the base has dealt with the new
    // state.
    if (act)
        setMainListener();
    // The eye-target node is no child of the rig, so it has to be switched separately.
    if (Entity* node = m_lookAtGO.get())
        node->SetActive(act);
}

void ActorInstance::setMainListener()
{
    if (!m_isMainCharacter || !m_active || Instance() == nullptr || !Skeleton)
        return;
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->registerCharatcerListener(Skeleton->m_mouthRoot.get());
}

// Passes the look-at component's weights and targets to the solver and chooses what the eyes do.
// Nothing happens during a pause or while the solver is being set up.
void ActorInstance::SetLookAtEnabled(bool enabled)
{
    QuorvEngine::LookAtSolver* solver = m_lookatIk.get();
    GameMaster* master = Master();
    if (solver == nullptr || m_lookatIniting || (master != nullptr && master->Paused()))
        return;
    bool switchedOn = false;
    if (solver->initiated())
    {
        const bool wasEnabled = solver->enabled();
        solver->SetEnabled(enabled);
        switchedOn = !wasEnabled && enabled;
    }
    else
    {
        // A solver that has not been initiated is switched on whatever was asked, and this does
        // not count as a switch for the update at the end.
        solver->SetEnabled(true);
    }
    ActorLookAtComponent* lookAt = m_lookAtComponent.get();
    if (lookAt != nullptr)
    {
        solver->positionWeight = lookAt->m_overallWeight;
        solver->bodyWeight = lookAt->m_bodyWeight;
        solver->headWeight = lookAt->m_headWeight;
        solver->eyesWeight = 1.0f;
        solver->clampWeightEyes = lookAt->m_eyesWeightClamp;
        solver->targetPosition = lookAt->m_mainTargetPos;
    }
    if (QuorvEngine::EyeMovementController* eyes = m_eyeLookatController.get())
    {
        Entity* eyeTarget = m_lookAtGO.get();
        if (eyeTarget != nullptr && enabled && lookAt != nullptr)
        {
            // The eyes aim between the two targets. With the main target at x 0, the eye target at
            // x 2 and a weight of 0.25 the point is at x 0.5; weights outside 0 to 1 are clamped,
            // so the point stays on the line between them.
            const float share = QuorvEngine::Mathf::Clamp01(lookAt->m_eyesWeight);
            const Vector3 point = lookAt->m_mainTargetPos + (lookAt->m_eyesTargetPos - lookAt->m_mainTargetPos) * share;
            solver->SetEyeLookAtPosition(point);
            eyeTarget->transform()->SetPosition(point);
        }
        CharController* controller = m_controller.get();
        // The order of the tests decides. The controller's UsingExtra() beats even an enabled
        // look-at, and outside the steering modes a disabled look-at ends here too. What is left
        // with look-at off is a steering mode, where a walking character looks ahead and a
        // standing one looks around.
        if ((!IsSteeringMode(CurrentGameMode()) && !enabled) || (controller != nullptr && controller->UsingExtra()))
            eyes->LookAhead();
        else if (enabled)
            eyes->LookAt(eyeTarget != nullptr ? eyeTarget->transform() : nullptr, -1.0f, 0.075f);
        else if (controller != nullptr && controller->IsWalking())
            eyes->LookAhead();
        else
            eyes->LookAroundIdly();
    }
    // Just on the change from off to on: solving at once applies the new weights and target
    // instead of leaving them for a later update.
    if (switchedOn && solver->initiated())
        solver->UpdateSolver();
}

// ---- behaviours ----

bool ActorInstance::AttemptChangeToBehavior(PlotloomCommon::FWActorBehaviorComponent* behavior, float blendOutTime, bool noBlendPlayNow)
{
    const bool result = SceneObject::AttemptChangeToBehavior(behavior, blendOutTime, noBlendPlayNow);
    // An accepted change to no behaviour also drops the look-at and emotion that
    // FinishChangeToBehavior took from the timeline for it.
    if (behavior == nullptr && result)
    {
        m_updateLookAtFromBehavior = false;
        m_updateEmotionFromBehavior = false;
        m_behaviorEmotion = nullptr;
    }
    return result;
}

// Hands the component to an active controller, or else enables it here. For a blend it first
// stores the present bone poses in the activate record as the starting point. Current look-at and
// emotion events are passed on with or without a blend, and a blend then activates the record at
// the end.
void ActorInstance::FinishChangeToBehavior(ActorBehaviorComponent* component, float blendOutTime, bool /*noBlendPlayNow*/)
{
    if (CharController* controller = m_controller.get(); controller != nullptr && controller->Active())
    {
        controller->StartNewBehavior(component);
        return;
    }
    if (component == nullptr)
        return;
    // Brings the bones to the current animation pose before they are read as the blend's starting
    // point.
    if (QuorvEngine::Animation* animation = m_animation.get())
        animation->Sample();
    ActorBehaviorEntry::BehaviorEntryActivateInfo* record = component->Enable(blendOutTime > 0.0f);
    auto* animRecord = dynamic_cast<ActorBehaviorAnimEntry::AnimBehaviorActivateInfo*>(record);
    if (blendOutTime > 0.0f && component->enabled() && animRecord != nullptr)
    {
        Entity* rig = Instance();
        // The first pose stored under a key stands. Local values are kept, so the blend does not
        // depend on where the actor is.
        auto keep = [animRecord](const std::string& key, Transform* node) {
            if (animRecord->m_transformsToBlend.contains(key))
                return;
            animRecord->m_transformsToBlend.emplace(key, QuorvEngine::Ref<Transform>(node));
            animRecord->m_boneNameToLocalPositions.emplace(key, node->localPosition());
            animRecord->m_boneNameToLocalRotations.emplace(key, node->localRotation());
        };
        size_t found = 0;
        for (const std::string& bone : m_bonesToFind)
        {
            const std::string path = UtilFunctions::GetTransformPathForName(bone, rig, "Reference/Hips");
            if (Transform* node = rig != nullptr ? rig->transform()->Find(path) : nullptr)
            {
                keep(path, node);
                ++found;
            }
        }
        // The manual blend needs all the named bones. If one is missing, its time is not set here;
        // the second transform in the list, the first below the animation node, is stored as well,
        // and with fewer than two transforms the component is disabled.
        if (found == m_bonesToFind.size())
        {
            animRecord->m_manualBlendInTime = blendOutTime;
        }
        else
        {
            m_childTransforms.clear();
            if (QuorvEngine::Animation* animation = m_animation.get())
                CollectTransforms(animation->transform(), false, m_childTransforms);
            if (m_childTransforms.size() < 2)
            {
                component->Disable();
                Output::WarningMsg("Did not find transforms needed for activating behavior component " + component->entity()->name() +
                                   ", behavior component disabled.");
            }
            else
            {
                Transform* second = m_childTransforms[1];
                keep(second->entity()->name(), second);
            }
            m_childTransforms.clear();
        }
    }
    if (record == nullptr || !component->enabled())
        return;
    std::vector<ActorLookatEvent*> lookAts = GetActiveEventsOfType<ActorLookatEvent>(m_timeChangedThisFrame);
    if (!lookAts.empty() && lookAts.front()->enabled())
    {
        m_updateLookAtFromBehavior = true;
        record->m_lookAtEvent = lookAts.front();
        // The record can hold this callback longer than the actor lives. The token is tested
        // before Destroying, because reading a member of a destroyed actor would be undefined.
        auto life = LifeToken();
        record->m_UpdateLookAtCallback = [this, life](ActorLookatEvent* event) {
            if (!life.expired() && !Destroying)
                HandleBehaviorActorLookAt(event);
        };
    }
    std::vector<EmotionEvent*> emotions = GetActiveEventsOfType<EmotionEvent>(m_timeChangedThisFrame);
    if (!emotions.empty() && emotions.front()->enabled())
    {
        m_updateEmotionFromBehavior = true;
        m_behaviorEmotion = emotions.front();
    }
    if (blendOutTime > 0.0f)
    {
        // Activated before the entry is asked for its active state, which SetBlendOut then
        // receives.
        record->Activate();
        if (auto* entry = dynamic_cast<ActorBehaviorAnimEntry*>(component->CurrentEntry()))
            SetBlendOut(entry->GetActiveAnimState());
    }
}

// ---- variations and outfits ----

ActorModel* ActorInstance::GetCurrentActorModel()
{
    GameStateManager* states = GameMaster::States();
    // Children are tried in order and the first whose condition holds decides, even if it has no
    // actor, in which case the result is null. Null is also the answer when no condition holds or
    // there is no state manager.
    for (const auto& child : m_children)
    {
        auto* variation = QuorvEngine::AsRegistered<ActorConditional>(child.get());
        if (variation == nullptr || states == nullptr)
            continue;
        if (states->EvaluateConditional(variation->conditional.get()))
            return variation->actor != nullptr ? variation->actor->actor : nullptr;
    }
    return nullptr;
}

void ActorInstance::Swap()
{
    ActorModel* previous = m_EvaluatedActor;
    m_EvaluatedActor = GetCurrentActorModel();
    // Compared by pointer, so a re-evaluation that picks the same model leaves the rig alone. The
    // new model is stored before the rebuild, which asks EvaluatedActor() what to build.
    if (m_EvaluatedActor != previous)
        CreateInstantiated();
}

void ActorInstance::RestoreSwap(int32_t /*value*/) { Swap(); }

void ActorInstance::SwapCharacter(const std::string& text)
{
    // Takes the first word of the text: from "  guard left" it cuts "guard" and compares that with
    // nodeName, ignoring case. Blank text gives an empty word and does nothing.
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    size_t end = start;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
        ++end;
    if (end > start && EqualsIgnoreCase(std::string_view(text).substr(start, end - start), nodeName))
        Swap();
}

void ActorInstance::OnVariableChange(GameStateObjectModel* objectModel)
{
    auto* variable = QuorvEngine::AsRegistered<GameStateVariableModel>(objectModel);
    GameMaster* master = Master();
    if (variable == nullptr || EvaluatedActor() == nullptr || master == nullptr || master->m_RestartingFromCheckpoint)
        return;
    if (!EqualsIgnoreCase(variable->Name(), "quenna_outfit") || variable->currentValue == m_lastCharacterOutfitValue)
        return;
    GameDataManager* data = master->m_gameDataManager.get();
    if (data != nullptr && data->IsWaitingForCharacterBundle())
    {
        // The flag keeps it to one waiter: further outfit changes while the bundle is loading are
        // covered by the one running, which builds the rig from the state at the time it finishes.
        if (!m_swapWaiting)
        {
            m_swapWaiting = true;
            master->StartCoroutine(CharacterSwapWaiter());
        }
        return;
    }
    OutfitSwap();
}

// Rebuilds the rig for the current outfit and then gives it the state the record has: the listener
// for an enabled actor, inactive for a disabled one. The old bundle is released last, after the
// new rig has been built.
void ActorInstance::OutfitSwap()
{
    CreateInstantiated();
    if (CharController* controller = m_controller.get(); controller != nullptr && !controller->CurrentAnimSet().IsValid())
        controller->SetupAnimSet(controller->CurrentAnimSet());
    if (Enabled())
        setMainListener();
    else
        SetInstanceActive(false);
    if (GameMaster* master = Master(); master != nullptr && master->m_gameDataManager)
        master->m_gameDataManager->UnloadOldAssetBundle();
}

QuorvEngine::Routine ActorInstance::CharacterSwapWaiter()
{
    // The coroutine can outlive the actor, so after a resume the token is tested before a member
    // is touched.
    auto life = LifeToken();
    for (;;)
    {
        // Fetched anew in each pass, as the master or its data manager may be gone after a frame's
        // wait.
        GameMaster* master = Master();
        GameDataManager* data = master != nullptr ? master->m_gameDataManager.get() : nullptr;
        if (data == nullptr || !data->IsWaitingForCharacterBundle())
            break;
        co_await QuorvEngine::NextFrame{};
        if (life.expired() || Destroying)
            co_return;
    }
    // Cleared before the result is looked at, so a failed load does not block later outfit
    // changes.
    m_swapWaiting = false;
    GameMaster* master = Master();
    GameDataManager* data = master != nullptr ? master->m_gameDataManager.get() : nullptr;
    // The catalogue has answered without a bundle: the rig the actor wears stays on.
    if (data == nullptr || !data->currentCharacterAsset || !data->currentCharacterAsset->assetBundle)
    {
        Output::ErrorMsg("ActorInstance.CharacterSwapWaiter: no character bundle came for " + nodeName + ", keeping the current rig");
        co_return;
    }
    OutfitSwap();
}

// ---- queries ----

DataEditor::SceneObject::EventList* ActorInstance::AllTimelineEvents() const { return timelineEvents(); }

// Reads a bone's world position from the current pose; the time is not used. With
// savePrevBoneTransforms the animation is sampled first and the bones are restored afterwards,
// otherwise the pose is read as it stands. Zero is returned for an unknown bone, so it can't be
// told from a bone at the origin.
Vector3 ActorInstance::GetTransformPositionAtTime(float /*time*/, const std::string& name, bool savePrevBoneTransforms)
{
    QuorvEngine::Animation* animation = m_animation.get();
    if (animation == nullptr || Instance() == nullptr)
        return Vector3::zero;
    if (savePrevBoneTransforms)
    {
        // Samples the current states and reads the bone, then puts every bone back as it was.
        BuildTransformList();
        std::optional<BoneInfo::Frame> saved = BoneInfo::CreateFromTransformArray(&m_transformList);
        animation->Sample();
        auto found = m_transformsByName.find(name);
        const Vector3 position = found != m_transformsByName.end() ? found->second->position() : Vector3::zero;
        if (saved)
            BoneInfo::ApplyToTransformArray(&*saved, &m_transformList);
        return position;
    }
    if (!m_transformsBuilt)
    {
        Output::ErrorMsg(fmt::format("ActorInstance: Transform array wasn't properly generated for {0}", nodeName));
        return Vector3::zero;
    }
    auto found = m_transformsByName.find(name);
    return found != m_transformsByName.end() && found->second != nullptr ? found->second->position() : Vector3::zero;
}

ActorLookatEvent* ActorInstance::GetLookAtEventAtTime(float time) const
{
    std::vector<ActorLookatEvent*> active = GetActiveEventsOfType<ActorLookatEvent>(time);
    if (active.size() > 1)
        Output::WarningMsg("Multiple simultaneous ActorLookAtEvents on a single Actor is not currently supported.");
    return active.empty() ? nullptr : active.front();
}

Vector3 ActorInstance::GetLookAtTargetPositionAtTime(float time, bool& targetSet, bool includeOffset) const
{
    // Tells a found target at the origin from no target, as both return zero.
    targetSet = false;
    EventList* events = AllTimelineEvents();
    if (events == nullptr)
        return Vector3::zero;
    for (const auto& event : *events)
    {
        auto* lookAt = QuorvEngine::AsRegistered<ActorLookatEvent>(event.get());
        if (lookAt == nullptr || !lookAt->Active(time) || lookAt->target == nullptr)
            continue;
        Vector3 position;
        auto* targetActor = QuorvEngine::AsRegistered<ActorInstance>(lookAt->target);
        // Bones can be looked up on actors alone, so for another target, an empty subTarget or
        // "(none)" the object's stored position is used. The false leaves the target's pose
        // unsampled, so looking at an actor does not disturb it.
        if (!lookAt->subTarget.empty() && lookAt->subTarget != "(none)" && targetActor != nullptr)
            position = targetActor->GetTransformPositionAtTime(time, lookAt->subTarget, false);
        else
            position = lookAt->target->m_internalLocalPosition;
        targetSet = true;
        if (includeOffset)
            position = position + lookAt->offset();
        return position;
    }
    return Vector3::zero;
}

std::vector<Vector3> ActorInstance::GetEyePositions(float /*time*/) const
{
    std::vector<Vector3> positions;
    const QuorvEngine::LookAtSolver* solver = m_lookatIk.get();
    if (solver == nullptr || Instance() == nullptr)
        return positions;
    // An eye whose node is gone is left out, so the result can be shorter than the solver's list
    // and positions need not match eye numbers.
    for (const auto& eye : solver->eyes)
        if (const Transform* node = eye.get())
            positions.push_back(node->position());
    return positions;
}

// Searches depth first below the root, which is not tested itself. A branch is finished before its
// next sibling: with children A and X, where A also holds an X, the one under A is returned. Null
// means no match.
Transform* ActorInstance::FindDeepChild(Transform* root, const std::string& name)
{
    if (root == nullptr)
        return nullptr;
    for (int32_t i = 0; i < root->childCount(); ++i)
    {
        Transform* child = root->GetChild(i);
        if (child == nullptr)
            continue;
        if (child->entity()->name() == name)
            return child;
        if (Transform* deeper = FindDeepChild(child, name))
            return deeper;
    }
    return nullptr;
}

}  // namespace PlotloomData
