/*
 * Ties a trigger volume in the world to a story record and runs the record's verbs. Attaching
 * sorts those verbs into menu verbs on four positions, verbs for tagged sub-colliders, and verbs
 * that run on entering the hotspot itself; detaching empties the three lists. The trigger
 * callbacks fire the record's behavior events and add the hotspot to, or take it from, the
 * free-roam window. Menu picks, sub-colliders and camera callbacks all end in RunVerb, which
 * passes the verb to the bound record, so nothing runs once the record is gone.
 */
#include "actors/FW_Hotspot.h"

#include <cctype>

#include "actors/FW_ParallelHighlight.h"
#include "actors/HighlightableObjectBase.h"
#include "actors/HotspotObject.h"
#include "camera/FollowCamera.h"
#include "engine/core/InvariantText.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "foundation/util/MathHelpers.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/FreeRoamWindow.h"
#include "screens/HotSpotUI.h"
#include "story/FW_Tag.h"
#include "story/FreeroamGraphObject.h"
#include "story/FreeroamObject.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GraphManager.h"
#include "story/StoryVerb.h"
#include "story/VerbObject.h"
#include "timeline/BehaviorEnterTriggerEvent.h"
#include "timeline/BehaviorExitTriggerEvent.h"
#include "timeline/BehaviorInteractEvent.h"

QUORV_REGISTER_TYPE(FW_Hotspot, "FW_Hotspot", QuorvEngine::Component)
{
    type.Field("m_highlight", &FW_Hotspot::m_highlight);
    type.Field("m_pointAt", &FW_Hotspot::m_pointAt);
    type.Field("m_lookAt", &FW_Hotspot::m_lookAt);
    type.Field("m_tapNavigationPoint", &FW_Hotspot::m_tapNavigationPoint);
    type.Field("m_interactDistanceOverride", &FW_Hotspot::m_interactDistanceOverride);
    type.Field("m_UIOffsetHorizontal", &FW_Hotspot::m_UIOffsetHorizontal);
    type.Field("m_arrow", &FW_Hotspot::m_arrow);
    type.Field("m_pivot", &FW_Hotspot::m_pivot);
    type.Field("m_choiceScale", &FW_Hotspot::m_choiceScale);
    type.Field("m_arrowScale", &FW_Hotspot::m_arrowScale);
    type.Field("m_parallelHighlight", &FW_Hotspot::m_parallelHighlight);
    type.Field("m_LeftInteractAngle", &FW_Hotspot::m_LeftInteractAngle);
    type.Field("m_RightInteractAngle", &FW_Hotspot::m_RightInteractAngle);
}
QUORV_REGISTER_TYPE(FW_HotspotSubCollider, "FW_HotspotSubCollider", QuorvEngine::Component) {}

namespace {

using PlotloomData::VerbObject;
using PlotloomData::GraphObjects::FreeroamGraphObject;

constexpr std::string_view c_layer = "WorldInteraction";

// Null when there is no game master, so callers test the result before use.
GraphManager* StoryGraph()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_graphManager.get() : nullptr;
}

FreeroamGraphObject* CurrentFreeroamNode()
{
    GraphManager* graph = StoryGraph();
    return graph != nullptr ? QuorvEngine::AsRegistered<FreeroamGraphObject>(graph->CurrentGraphNode()) : nullptr;
}

void ContinuousPlay()
{
    if (GraphManager* graph = StoryGraph())
        graph->m_continuousPlayMode = true;
}

bool WalkTest()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->IsQuorvWalkTestWorld();
}

// Puts the node on the interaction layer, or warns and leaves it where it is.
void JoinInteractionLayer(QuorvEngine::Entity& node, std::string_view component)
{
    const int32_t layer = QuorvEngine::LayerMask::NameToLayer(c_layer);
    if (layer < 0)
    {
        CommonTools::Output::WarningMsg(std::string(component) + ": the required layer \"WorldInteraction\" is missing; the node keeps its layer.");
        return;
    }
    node.SetLayer(layer);
}

// The camera block and the mode manager's flag change together; if one of the two objects is
// absent, the other is still set.
void SetHolds(bool held)
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
        return;
    if (FollowCamera* camera = master->followCamera())
        camera->m_isInteractionBlocked = held;
    if (master->m_gameModeManager)
        master->m_gameModeManager->isDebug = held;
}

// Takes only a delay and keeps no pointer to a hotspot, so the hotspot that asked for it may be
// destroyed during the wait.
QuorvEngine::Routine CR_DelayedClearPointAt(float delay)
{
    co_await QuorvEngine::WaitForSeconds{delay};
    FreeRoamWindow::SetHideUI(false);
    // Looked up after the wait, not before, because the master may have gone or changed in the
    // meantime.
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr)
        if (FollowCamera* camera = master->followCamera())
            camera->StopPointingAt();
    SetHolds(false);
    FreeroamGraphObject* node = CurrentFreeroamNode();
    PlotloomData::FreeroamObject* area = node != nullptr ? node->freeroamObject() : nullptr;
    // The area's hotspots are put back in the window only in free look, and only after the UI, the
    // camera and the holds have been released.
    if (area != nullptr && FreeRoamWindow::s_isFreeLook)
        FreeRoamWindow::AddAllTriggers(area->GetAssociatedFWHotspots());
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Life

void FW_Hotspot::Awake()
{
    FreeRoamWindow::OnReady.Subscribe(this, &FW_Hotspot::FreeRoamReady);
    // The tag's m_friendlyName wins and its friendlyName is the fallback. Either one lasts only
    // until a record is attached, which brings its own name.
    if (const FW_Tag* tag = GetComponent<FW_Tag>())
        m_friendlyName = tag->m_friendlyName.empty() ? tag->friendlyName : tag->m_friendlyName;
    // Zero or a negative value means no override was set: -1 becomes 2, while 0.5 stays.
    if (m_interactDistanceOverride <= 0.0f)
        m_interactDistanceOverride = 2.0f;
    Select(false, false);
}

void FW_Hotspot::OnDestroy()
{
    // The HUD's ready notice must not reach a hotspot that is gone.
    FreeRoamWindow::OnReady.Unsubscribe(this, &FW_Hotspot::FreeRoamReady);
    if (FreeRoamWindow::HasTrigger(this))
        FreeRoamWindow::RemoveTrigger(this, true);
}

void FW_Hotspot::Start()
{
    JoinInteractionLayer(*entity(), "FW_Hotspot");
    m_thisCollider = QuorvEngine::Ref<QuorvEngine::Collider>(GetComponent<QuorvEngine::Collider>());
    m_subColliders.clear();
    for (FW_HotspotSubCollider* sub : entity()->GetComponentsInChildren<FW_HotspotSubCollider>())
        m_subColliders.emplace_back(sub);
    HotspotObject* bound = m_hotspotObj.Get();
    // A record can be bound before this point, while m_subColliders was still empty and no tagged
    // verb could find its sub-collider. Binding it again repeats the matching with the list
    // filled. The detach has to come first, because attaching appends to the verb lists and would
    // otherwise enter each verb twice.
    if (bound != nullptr && CurrentFreeroamNode() != nullptr)
    {
        DetachFromHotspotObject(bound);
        AttachToHotspotObject(bound);
    }
    else
    {
        // Without a record or an active free-roam node the collider stays off until something is
        // attached. A walk-test world keeps it on, and a missing master counts as no walk test.
        GameMaster* master = GameMaster::Instance();
        if (m_thisCollider && !(master != nullptr && master->IsQuorvWalkTestWorld()))
            m_thisCollider->SetEnabled(false);
        for (auto& sub : m_subColliders)
            if (sub)
                sub->m_owningHotspot = QuorvEngine::Ref<FW_Hotspot>(this);
    }
    if (!m_pointAt)
        CommonTools::Output::ErrorMsg("FW_Hotspot Setup Error, hotspot {0} does not have a 'Point At' object. Please fix this.", entity()->name());
}

// ---------------------------------------------------------------------------------------------------
// Binding

void FW_Hotspot::JoinInteractionLayer(QuorvEngine::Entity& node, std::string_view component) { ::JoinInteractionLayer(node, component); }

void FW_Hotspot::AttachToHotspotObject(HotspotObject* record)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FW_Hotspot.AttachToHotspotObject " + (record != nullptr ? record->nodeName : std::string("none")));
    // A null record clears the binding and stops there, leaving the verb lists as they were;
    // DetachFromHotspotObject is the call that empties them.
    m_hotspotObj.Set(record);
    if (record == nullptr)
        return;
    m_friendlyName = EnforceNameCapitals(record->nodeName);
    m_nameKey = record->localizationKey;
    m_localizationSheet = record->LocalizationSheet();

    m_gathered.clear();
    HotspotObject::AvailableVerbHelper(record, 0, m_gathered);
    // Backwards, so both trigger lists end up in the reverse of the tree order.
    for (size_t i = m_gathered.size(); i-- > 0;)
    {
        VerbObject* verb = m_gathered[i];
        const StoryVerb* story = verb->storyVerb;
        // Verbs without a story verb or without the trigger flag stay in m_gathered and become the
        // menu verbs below.
        if (story == nullptr || (story->flags & StoryVerb::StoryVerbFlag::kTrigger) != StoryVerb::StoryVerbFlag::kTrigger)
            continue;
        FW_HotspotSubCollider* match = nullptr;
        for (const auto& sub : m_subColliders)
            if (sub && sub->m_tagName == verb->tagReference)
            {
                match = sub.get();
                break;
            }
        // A matched verb switches its sub-collider on, and a verb without a tag goes to the
        // hotspot's own trigger. A verb whose tag matches no sub-collider enters neither list, yet
        // it is still erased below and so does not reach the menu.
        if (match != nullptr)
        {
            match->Enable(true);
            m_nonInteractVerbs.push_back(verb);
        }
        else if (verb->tagReference.empty())
            m_localTriggerVerbs.push_back(verb);
        // Erasing at i moves only entries the backward loop has already visited, so none is
        // skipped.
        m_gathered.erase(m_gathered.begin() + static_cast<std::ptrdiff_t>(i));
    }

    m_isOnlyTriggerLocation = false;
    // The four positions cannot hold a fifth verb, and the search for a free slot further down
    // would never end. On this exit the record stays bound and the trigger verbs sorted so far are
    // kept, but there are no menu verbs.
    if (m_gathered.size() > 4)
    {
        CommonTools::Output::ErrorMsg("Error in FW_Hotspot.AttachToHotspotObj, Too many active verbs have been assigned to hotspot: " + record->nodeName);
        m_gathered.clear();
        return;
    }
    if (m_gathered.empty() && (!m_nonInteractVerbs.empty() || !m_localTriggerVerbs.empty()))
        m_isOnlyTriggerLocation = true;

    bool taken[4] = {false, false, false, false};
    for (VerbObject* verb : m_gathered)
    {
        int32_t slot = verb->verbPosition();
        // Brings any position into 0 to 3, negative ones included: 6 becomes 2, and -1 becomes 3
        // because the remainder -1 is raised by 4.
        if (slot < 0 || slot > 3)
            slot = ((slot % 4) + 4) % 4;
        // A taken slot passes the verb on to the next one, wrapping after 3. Verbs asking for 1, 1
        // and 5 end up on 1, 2 and 3. With at most four verbs a free slot always turns up.
        while (taken[slot])
            slot = (slot + 1) % 4;
        // Written back because Interact finds the chosen verb by comparing this position with the
        // menu option.
        verb->SetVerbPosition(slot);
        const bool storyNamed = verb->storyVerb != nullptr && !verb->storyVerb->nodeName.empty();
        verb->nodeName = EnforceNameCapitals(storyNamed ? verb->storyVerb->nodeName : verb->nodeName);
        m_activeVerbs.push_back(verb);
        taken[slot] = true;
    }
    m_gathered.clear();
    if (m_thisCollider)
        m_thisCollider->SetEnabled(true);

    if (m_activeVerbs.empty())
    {
        if (WalkTest())
        {
            // The list holds plain pointers, so the placeholder verb is owned by a member, created
            // once and used again on later attaches.
            if (!m_dummyVerb)
            {
                m_dummyVerb = std::make_shared<VerbObject>();
                m_dummyVerb->nodeName = "Dummy Verb";
            }
            m_dummyVerb->SetVerbPosition(2);
            m_activeVerbs.push_back(m_dummyVerb.get());
        }
        else
            m_isOnlyTriggerLocation = true;
    }
}

void FW_Hotspot::DetachFromHotspotObject(HotspotObject* record)
{
    // A detach for a record that is no longer bound is ignored, so a late call cannot undo a newer
    // binding. Null passes the test when nothing is bound and simply clears everything again.
    if (m_hotspotObj.Get() != record)
        return;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FW_Hotspot.DetachFromHotspotObject " + (record != nullptr ? record->nodeName : std::string("none")));
    m_activeVerbs.clear();
    m_nonInteractVerbs.clear();
    m_localTriggerVerbs.clear();
    m_hotspotObj.Set(nullptr);
    // Dropping the waiting verb makes a camera tween that ends after the detach do nothing.
    m_callbackVerb = nullptr;
    m_isOnlyTriggerLocation = false;
    if (m_thisCollider)
        m_thisCollider->SetEnabled(false);
    for (auto& sub : m_subColliders)
        if (sub)
            sub->Enable(false);
}

HotspotObject* FW_Hotspot::hotspotObject() const { return m_hotspotObj.Get(); }

void FW_Hotspot::FreeRoamReady()
{
    // An unbound hotspot ignores the notice; CheckFreeRoam works the flag out again on later
    // trigger calls.
    if (m_hotspotObj.Get() != nullptr)
        isFreeRoamReady = true;
}

void FW_Hotspot::CheckFreeRoam()
{
    const bool walkTest = WalkTest();
    // Walk test needs only the name pool, while normal play needs a bound record too.
    if (FreeRoamWindow::s_namePoolReady && (m_hotspotObj.Get() != nullptr || walkTest))
    {
        isFreeRoamReady = true;
        return;
    }
    isFreeRoamReady = false;
    // A failed check has a side effect: it turns the hotspot's own collider off, which
    // OnTriggerEnter looks at afterwards.
    if (!walkTest && m_thisCollider)
        m_thisCollider->SetEnabled(false);
}

// ---------------------------------------------------------------------------------------------------
// Triggers

template <class Event>
void FW_Hotspot::FireFirstBehaviorEvent(std::vector<Event*>& scratch)
{
    // Each caller passes its own member list, whose element type selects the kind of event to
    // check. It is emptied afterwards so that no event pointers linger between calls.
    if (HotspotObject* record = m_hotspotObj.Get())
        record->CheckBehaviorEvents(scratch);
    scratch.clear();
}

void FW_Hotspot::OnTriggerEnter(QuorvEngine::Collider* /*other*/)
{
    CheckFreeRoam();
    if (m_hotspotObj.Get() != nullptr)
    {
        // With a record bound, behavior events and the local verb run even when free roam is not
        // ready; readiness only decides whether the hotspot joins the window.
        FireFirstBehaviorEvent(m_behTriggerTempList);
        EvaulateLocalNonInteractVerb();
        // The collider is off here if CheckFreeRoam has just failed outside walk test, or if
        // running the verb led to a detach. In both cases the hotspot must not be added.
        if (m_thisCollider && !m_thisCollider->enabled())
            return;
    }
    if (!isFreeRoamReady)
    {
        CommonTools::Output::Msg("FW_Hotspot: the trigger cannot be added to free roam: the FreeRoamWindow is not ready or no HotspotObject is bound.");
        return;
    }
    if (!FreeRoamWindow::HasTrigger(this))
        FreeRoamWindow::AddTrigger(this, false);
}

void FW_Hotspot::OnTriggerStay(QuorvEngine::Collider* /*other*/)
{
    // Catches up when the enter call came before free roam was ready. Once the hotspot is listed,
    // later calls end here.
    if (FreeRoamWindow::HasTrigger(this))
        return;
    CheckFreeRoam();
    if (isFreeRoamReady)
        FreeRoamWindow::AddTrigger(this, false);
}

void FW_Hotspot::OnTriggerExit(QuorvEngine::Collider* /*other*/)
{
    // Relies on the readiness found by an earlier call instead of checking again, so leaving does
    // not switch the collider off. The exit events below fire whether or not the hotspot was
    // listed.
    if (isFreeRoamReady && FreeRoamWindow::HasTrigger(this))
        FreeRoamWindow::RemoveTrigger(this, false);
    if (m_hotspotObj.Get() != nullptr)
        FireFirstBehaviorEvent(m_behExitTempList);
}

void FW_Hotspot::EvaulateLocalNonInteractVerb()
{
    if (WalkTest() || m_localTriggerVerbs.empty())
        return;
    if (CurrentFreeroamNode() == nullptr)
    {
        CommonTools::Output::ErrorMsg("Error in FW_HotspotSubCollider: No freeroamGraph is currently active!");
        return;
    }
    ContinuousPlay();
    VerbObject* verb = m_localTriggerVerbs.front();
    // Each entry runs one verb, and each verb runs once per attach. The list is in reverse order,
    // so gathered verbs A and B run as B on the first entry and A on the second. The verb is
    // removed before it runs because running it may detach the record and clear the list.
    m_localTriggerVerbs.erase(m_localTriggerVerbs.begin());
    RunVerb(verb, true);
}

void FW_Hotspot::RunVerb(VerbObject* verb, bool usePointAt)
{
    if (HotspotObject* record = m_hotspotObj.Get())
        record->Interact(verb, this, usePointAt);
}

// ---------------------------------------------------------------------------------------------------
// Interaction

void FW_Hotspot::Interact(eInteractMenu option)
{
    if (WalkTest() || m_isOnlyTriggerLocation)
        return;
    // Fired before the verb is looked up, so these events happen even when no verb sits on the
    // chosen position.
    FireFirstBehaviorEvent(m_behInteractTempList);
    ContinuousPlay();
    for (VerbObject* verb : m_activeVerbs)
    {
        if (verb->verbPosition() != static_cast<int32_t>(option))
            continue;
        // Recognised by its localization key, not its displayed name. Both counts go up before the
        // verb runs, so whatever it starts already sees the new totals.
        if (verb->localizationKey == "VERB_SPEAK")
        {
            GameMaster* master = GameMaster::Instance();
            GameStateManager* state = master != nullptr ? master->m_gameStateManager.get() : nullptr;
            if (GameStateModel* model = state != nullptr ? state->GetCurrentModel() : nullptr)
                ++model->m_npcsTalkedToSinceLastBoundary;
            if (state != nullptr)
                state->SetFloatValue("i32_Tnpcs", state->GetFloatValue("i32_Tnpcs", 0.0f) + 1.0f);
        }
        RunVerb(verb, true);
        // Leaving at once matters, since the verb may have rebound the hotspot and changed the
        // list being looped over.
        return;
    }
    CommonTools::Output::ErrorMsg("Error in FW_Hotspot.Interact(), could not find verb matching interacted position.");
}

bool FW_Hotspot::Interact(std::string_view tag)
{
    if (WalkTest())
        return false;
    FireFirstBehaviorEvent(m_behInteractTempList);
    ContinuousPlay();
    for (auto it = m_nonInteractVerbs.begin(); it != m_nonInteractVerbs.end(); ++it)
    {
        VerbObject* verb = *it;
        if (verb->tagReference != tag)
            continue;
        // Takes the verb out first, so each one runs once per attach. With two verbs on a tag, the
        // first two calls run one each and the third returns false, which makes the sub-collider
        // switch itself off.
        m_nonInteractVerbs.erase(it);
        RunVerb(verb, true);
        return true;
    }
    return false;
}

void FW_Hotspot::Select(bool select, bool fromInteractUI)
{
    // A trigger-only hotspot has nothing to pick, so it never lights up and its label stays
    // hidden. Elsewhere the label shows only while the hotspot is not selected.
    const bool shown = select && !m_isOnlyTriggerLocation;
    if (HotSpotUI* label = m_nameUI.get())
    {
        if (m_isOnlyTriggerLocation)
            label->Visible(false, false);
        else
            label->Visible(!select, fromInteractUI);
    }
    if (HighlightableObjectBase* highlight = m_highlight.get())
        highlight->m_isSelected = shown;
    if (FW_ParallelHighlight* relay = m_parallelHighlight.get())
    {
        relay->m_send = true;
        relay->Trigger(shown);
    }
}

bool FW_Hotspot::GetAngleInteractValid(float angle) const
{
    // Equal limits mean no restriction, so every angle is accepted.
    if (m_LeftInteractAngle == m_RightInteractAngle)
        return true;
    const float left = MathHelpers::NormalizeAngle(m_LeftInteractAngle, 360.0f);
    const float right = MathHelpers::NormalizeAngle(m_RightInteractAngle, 360.0f);
    const float a = MathHelpers::NormalizeAngle(angle, 360.0f);
    // A left limit above the right one means the range crosses zero. With 315 and 45, an angle of
    // 350 passes and 180 fails, and the limits themselves pass. In the plain case below they do
    // not: with 30 and 90, 60 passes but 30 fails.
    if (left > right)
        return !(right < a && a < left);
    return left < a && a < right;
}

void FW_Hotspot::FinishedPointAtAmbient()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
        return;
    FollowCamera* camera = master->followCamera();
    // Started on the master, not on this hotspot, and without a camera the hold time is 0.
    master->StartCoroutine(CR_DelayedClearPointAt(camera != nullptr ? camera->m_ambientLookHoldTime : 0.0f));
}

void FW_Hotspot::ReleaseAmbientLock()
{
    FreeRoamWindow::RemoveTrigger(this, true);
    FreeRoamWindow::AddTrigger(this, true);
    SetHolds(false);
    GameMaster* master = GameMaster::Instance();
    FollowCamera* camera = master != nullptr ? master->followCamera() : nullptr;
    // Any other specificTween value leaves the camera pointing, though the holds above are
    // released either way.
    if (camera != nullptr && camera->specificTween() == -1)
        camera->StopPointingAt();
}

void FW_Hotspot::FinishedExitCameraTween()
{
    if (m_callbackVerb == nullptr)
        return;
    VerbObject* verb = m_callbackVerb;
    // Cleared before the call so that a verb which sets a new callback keeps it, and a second
    // tween end does not run the old verb again.
    m_callbackVerb = nullptr;
    RunVerb(verb, false);
}

std::string FW_Hotspot::EnforceNameCapitals(std::string_view input) const
{
    if (input.empty())
        return {};
    // Applies only when the whole text matches. Inside a longer name the normal rule holds, so "my
    // rv" becomes "My Rv".
    if (QuorvEngine::EqualsIgnoreCase(input, "rv"))
        return "RV";
    std::string out(input);
    // The casts to unsigned char are needed because toupper and tolower are undefined for negative
    // values, which a plain char can hold for non-ASCII bytes.
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    for (size_t i = 1; i < out.size(); ++i)
        out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
    // The character before the last is not looked at, so a one-letter last word stays lower case.
    for (size_t i = 1; i + 2 < out.size(); ++i)
        if (whitespaceCharacters.find(out[i]) != std::string::npos)
            out[i + 1] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i + 1])));
    return out;
}

int FW_Hotspot::GetIndexInParent(const QuorvEngine::Transform* parent, const QuorvEngine::Transform* child)
{
    // Positions count from 1, so the third child gives 3. A null parent, or a transform that is
    // not a direct child, gives -1.
    if (parent == nullptr)
        return -1;
    for (int32_t i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i) == child)
            return i + 1;
    return -1;
}

// ---------------------------------------------------------------------------------------------------
// Sub-colliders

void FW_HotspotSubCollider::Start()
{
    JoinInteractionLayer(*entity(), "FW_HotspotSubCollider");
    m_thisCollider = QuorvEngine::Ref<QuorvEngine::Collider>(GetComponent<QuorvEngine::Collider>());
    // Outside walk test the collider begins disabled; Enable turns it on when the hotspot finds a
    // trigger verb for this tag.
    if (m_thisCollider && !WalkTest())
        m_thisCollider->SetEnabled(false);
    if (const FW_Tag* tag = GetComponent<FW_Tag>())
        m_tagName = tag->m_friendlyName.empty() ? tag->friendlyName : tag->m_friendlyName;
    else
        CommonTools::Output::WarningMsg("FW_HotspotSubCollider: {0} has no FW_Tag sibling component!", entity()->name());
    // An owner that is already set, for instance by the hotspot's Start, is kept; the search
    // through the parents is only the fallback.
    if (!m_owningHotspot)
    {
        m_owningHotspot = QuorvEngine::Ref<FW_Hotspot>(entity()->GetComponentInParent<FW_Hotspot>());
        if (!m_owningHotspot)
            CommonTools::Output::ErrorMsg("FW_HotspotSubCollider: {0} does not have an FW_Hotspot set and none could be found in its parents",
                                          entity()->name());
    }
}

void FW_HotspotSubCollider::Enable(bool state)
{
    // Enable can be called by the hotspot before this component's Start has run, so the collider
    // is fetched here when it is still unset.
    if (!m_thisCollider)
        m_thisCollider = QuorvEngine::Ref<QuorvEngine::Collider>(GetComponent<QuorvEngine::Collider>());
    if (!m_thisCollider)
    {
        CommonTools::Output::ErrorMsg("FW_HotspotSubCollider: {0} does not have an collider setup", entity()->name());
        return;
    }
    m_thisCollider->SetEnabled(state);
}

void FW_HotspotSubCollider::OnTriggerEnter(QuorvEngine::Collider* /*other*/)
{
    FW_Hotspot* owner = m_owningHotspot.get();
    // False means no verb is left for this tag, or that a walk test is on. The collider then goes
    // off and stays quiet until Enable(true) is called, as a later attach does on a match.
    if (owner != nullptr && !owner->Interact(m_tagName))
        Enable(false);
}
