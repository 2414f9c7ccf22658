/*
 * Shows and hides the corner notices and decides when the window may close. Starting a notice
 * switches its node on and then opens the window; those in the top left corner first clear
 * whatever else stands there. Awake hooks TweenFinished onto the longest tween of each animation,
 * so the end of an animation asks for the close, and the end of a save asks through the same
 * method. Update polls the save manager while the saving flag is set. Closing the window resets
 * all three corners together with their flags.
 */
#include "screens/ConsequenceWindow.h"

#include <algorithm>
#include <filesystem>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UISpriteAnimation.h"
#include "engine/ui/UITweener.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "save/GameDataSaveManager.h"
#include "story/GraphManager.h"
#include "storydata/SceneProject.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(ConsequenceWindow, "ConsequenceWindow", COverlayWindow)
{
    type.Field("m_majorChoice", &ConsequenceWindow::m_majorChoice);
    type.Field("m_majorChoiceMsg", &ConsequenceWindow::m_majorChoiceMsg);
    type.Field("m_majorChoiceTweens", &ConsequenceWindow::m_majorChoiceTweens);
    type.Field("m_majorChoiceTweenOuts", &ConsequenceWindow::m_majorChoiceTweenOuts);
    type.Field("m_minorChoice", &ConsequenceWindow::m_minorChoice);
    type.Field("m_minorChoiceMsg", &ConsequenceWindow::m_minorChoiceMsg);
    type.Field("m_minorChoiceTweenOuts", &ConsequenceWindow::m_minorChoiceTweenOuts);
    type.Field("m_newDialog", &ConsequenceWindow::m_newDialog);
    type.Field("m_newDialogMsg", &ConsequenceWindow::m_newDialogMsg);
    type.Field("m_newDialogTweens", &ConsequenceWindow::m_newDialogTweens);
    type.Field("m_learnedChoiceAnim", &ConsequenceWindow::m_learnedChoiceAnim);
    type.Field("m_saving", &ConsequenceWindow::m_saving);
    type.Field("m_savingAnim", &ConsequenceWindow::m_savingAnim);
    type.Field("m_noMap", &ConsequenceWindow::m_noMap);
    type.Field("m_noMapTween", &ConsequenceWindow::m_noMapTween);
}

namespace {

using Groups = std::vector<Ref<CTweensResetter>>;

// Compares the node's own flag, not its state in the hierarchy, so asking for a state the node
// already has makes no SetActive call. A missing node is ignored.
void Show(const Ref<Entity>& node, bool show)
{
    if (node && node->activeSelf() != show)
        node->SetActive(show);
}

template <class T>
void ShowWidget(const Ref<T>& widget, bool show)
{
    if (widget && widget->entity() != nullptr && widget->entity()->activeSelf() != show)
        widget->entity()->SetActive(show);
}

// Looks at the whole hierarchy: a node whose own flag is on still counts as not shown while a
// parent is inactive. That is why the notices test it after OpenWindow.
bool Shown(const Ref<Entity>& node) { return node && node->activeInHierarchy(); }

void RestartAll(const Groups& groups)
{
    for (const Ref<CTweensResetter>& group : groups)
        if (group)
            group->ResetTweens(true);
}

void RewindAll(const Groups& groups)
{
    for (const Ref<CTweensResetter>& group : groups)
        if (group)
            group->ResetTweens(false);
}

void StopAll(const Groups& groups)
{
    for (const Ref<CTweensResetter>& group : groups)
        if (group)
            group->EnableTweens(false);
}

// Measures every tween of the groups against the longest held so far (a later one wins only when
// strictly longer), enabling or disabling groups and tweens on the way.
void Measure(const Groups& groups, bool enable, UITweener*& longest)
{
    for (const Ref<CTweensResetter>& group : groups)
    {
        if (!group)
            continue;
        group->SetEnabled(enable);
        for (const Ref<UITweener>& tween : group->m_tweens)
        {
            if (!tween)
                continue;
            tween->SetEnabled(enable);
            // With durations 0.5, 0.8 and 0.8 the second tween is kept, as the third is not
            // strictly longer.
            if (longest == nullptr || tween->duration() > longest->duration())
                longest = tween.get();
        }
    }
}

}  // namespace

void ConsequenceWindow::Awake()
{
    COverlayWindow::Awake();
    ResetWindow();
    GatherLongestTweens();
}

void ConsequenceWindow::GatherLongestTweens()
{
    // Clears the list, but not the callbacks already added to the tweens, so a second run would
    // make each finished tween call TweenFinished twice. Awake is the one caller here.
    m_longestTweens.clear();
    const auto finisher = [this](UITweener* tween) {
        if (tween == nullptr)
            return;
        // The callback holds a Ref instead of a bare this and tests it before the call.
        tween->onFinished.emplace_back([self = Ref<ConsequenceWindow>(this)]() {
            if (self)
                self->TweenFinished();
        });
        m_longestTweens.emplace_back(tween);
    };
    UITweener* longest = nullptr;
    // The entry's longest tween joins the list without a callback: its end must not close the
    // window, since the indicator stays up until the choice is made. With an entry of 1.0 and an
    // exit of 0.6 the shared search keeps the entry tween, which is then listed twice and gets the
    // callback; with an exit of 1.4 the exit tween gets it.
    Measure(m_majorChoiceTweens, true, longest);
    if (longest != nullptr)
        m_longestTweens.emplace_back(longest);
    // The exit animation's search goes on from the entry's longest.
    Measure(m_majorChoiceTweenOuts, false, longest);
    finisher(longest);
    longest = nullptr;
    Measure(m_minorChoiceTweenOuts, false, longest);
    finisher(longest);
    longest = nullptr;
    Measure(m_newDialogTweens, false, longest);
    finisher(longest);
    if (m_noMapTween)
    {
        longest = nullptr;
        for (const Ref<UITweener>& tween : m_noMapTween->m_tweens)
            if (tween)
            {
                tween->SetEnabled(false);
                if (longest == nullptr || tween->duration() > longest->duration())
                    longest = tween.get();
            }
        finisher(longest);
    }
}

void ConsequenceWindow::PlayCue() const
{
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->Play(ZaltAudioManager::ZaltPlayParams("Consequence", "Global", nullptr, ZaltAudioManager::ePriorityLevel::High, 1.0f, 0, 1.0f, false, "",
                                                     0.0f, "", "", nullptr),
                    0, 0.0f, false);
}

bool ConsequenceWindow::ShouldShowText() const
{
    GameMaster* master = GameMaster::Instance();
    const LevelManager* levels = master != nullptr ? master->levelManager() : nullptr;
    const PlotloomData::SceneProject* scene = levels != nullptr ? levels->GetFirstLoadedScene() : nullptr;
    if (scene == nullptr)
        return false;
    // Reduces the scene to its bare lowercase file name, so "Scenes/E1_S01_A.scene" becomes
    // "e1_s01_a" and matches. Only this side is lowercased, so the entries of m_dialogScenes must
    // be lowercase themselves.
    const std::string name = ToLowerInvariant(std::filesystem::path(scene->nodeName).stem().string());
    for (const std::string& dialogScene : m_dialogScenes)
        if (dialogScene == name)
            return true;
    return false;
}

bool ConsequenceWindow::TopLeftActive() const { return Shown(m_majorChoice) || Shown(m_minorChoice) || Shown(m_newDialog); }

// ------------------------------------------------------------------------------- the notices

void ConsequenceWindow::MajorChoiceStarted()
{
    CallRecorder::Record("ConsequenceWindow.MajorChoiceStarted");
    // Must be read before ResetTopLeft, which hides the indicator and would make every call look
    // like the first.
    const bool wasUp = Shown(m_majorChoice);
    ResetTopLeft();
    RestartAll(m_majorChoiceTweens);
    RewindAll(m_majorChoiceTweenOuts);
    Show(m_majorChoice, true);
    ShowWidget(m_majorChoiceMsg, ShouldShowText());
    OpenWindow(false);
    // Each option of a major choice announces it; the log notes the indicator once.
    if (!wasUp && Shown(m_majorChoice))
        CommonTools::Output::Msg(std::string("ConsequenceWindow: major choice indicator up") + (ShouldShowText() ? " with its text" : ""));
}

void ConsequenceWindow::MajorChoiceMade()
{
    CallRecorder::Record("ConsequenceWindow.MajorChoiceMade");
    // The node stays on so that the exit animation can be seen; the next top-left notice or the
    // closing of the window hides it.
    StopAll(m_majorChoiceTweens);
    RestartAll(m_majorChoiceTweenOuts);
    PlayCue();
    if (Shown(m_majorChoice))
        CommonTools::Output::Msg("ConsequenceWindow: major choice made");
}

void ConsequenceWindow::MinorChoiceMade()
{
    CallRecorder::Record("ConsequenceWindow.MinorChoiceMade");
    ResetTopLeft();
    Show(m_minorChoice, true);
    ShowWidget(m_minorChoiceMsg, ShouldShowText());
    RestartAll(m_minorChoiceTweenOuts);
    PlayCue();
    OpenWindow(false);
}

void ConsequenceWindow::NewDialogAvailable(std::string_view message)
{
    m_lastDialogMessage = message;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("ConsequenceWindow.NewDialogAvailable " + m_lastDialogMessage);
    GameMaster* master = GameMaster::Instance();
    GraphManager* graph = master != nullptr ? master->m_graphManager.get() : nullptr;
    DataEditor::Graph::EditableDataObjectGraphed* node = graph != nullptr ? graph->CurrentGraphNode() : nullptr;
    // This test has to come before ResetTopLeft, which empties the list. As the list is emptied
    // before each push, it holds one node at most: calls for nodes A, A, B, A announce A, skip the
    // repeat, then announce B and A again. Without a graph the node is null, and null is
    // remembered like any other.
    if (std::find(m_dialogUnlocked.begin(), m_dialogUnlocked.end(), node) != m_dialogUnlocked.end())
        return;
    ResetTopLeft();
    m_dialogUnlocked.push_back(node);
    // Fast-forwarding to a checkpoint: the node counts as announced, nothing shows.
    if (graph != nullptr && graph->TraversalSkipping())
        return;
    if (OmbrelUiLabel* label = m_newDialogMsg.get())
    {
        label->SetText(std::string());
        label->SetTextKey(ShouldShowText() ? "GLOBAL_CODE_NEW_DIALOG_UNLOCKED" : "");
    }
    Show(m_newDialog, true);
    if (UISpriteAnimation* animation = m_learnedChoiceAnim.get())
    {
        animation->ResetToBeginning();
        animation->SetEnabled(true);
    }
    RestartAll(m_newDialogTweens);
    OpenWindow(false);
    CommonTools::Output::Msg("ConsequenceWindow: new dialogue notice");
}

void ConsequenceWindow::ShowMapNotAvailable()
{
    // With a notice node its real visibility decides; the flag counts only when there is no node.
    if (m_noMap ? Shown(m_noMap) : m_mapNotAvailableShowing)
        return;
    m_mapNotAvailableShowing = true;
    CallRecorder::Record("ConsequenceWindow.ShowMapNotAvailable");
    // Off and then on, because Show does nothing for a node whose own flag is already set; this
    // way the node is always activated anew.
    Show(m_noMap, false);
    Show(m_noMap, true);
    OpenWindow(false);
}

void ConsequenceWindow::SaveStarted()
{
    if (m_currentlySaving)
        return;
    CallRecorder::Record("ConsequenceWindow.SaveStarted");
    // ResetBottomLeft also clears m_currentlySaving, so the flag can be set only after it.
    ResetBottomLeft();
    m_currentlySaving = true;
    Show(m_saving, true);
    if (UISpriteAnimation* animation = m_savingAnim.get())
        animation->ResetToBeginning();
    OpenWindow(false);
}

void ConsequenceWindow::SaveFinished()
{
    CallRecorder::Record("ConsequenceWindow.SaveFinished");
    if (!m_currentlySaving)
        return;
    // Clears the saving flag first; TweenFinished returns early while it is set and the window
    // would stay open.
    ResetBottomLeft();
    TweenFinished();
}

void ConsequenceWindow::TweenFinished()
{
    if (m_currentlySaving)
        return;
    // A tween holds the window open only while it is enabled and its entity is active in the
    // hierarchy, so the tween of a hidden notice does not count. If a save ends during the
    // minor-choice animation, the window stays and that tween's own callback closes it later.
    for (const Ref<UITweener>& tween : m_longestTweens)
        if (tween && tween->enabled() && tween->entity() != nullptr && tween->entity()->activeInHierarchy())
            return;
    CloseWindow();
}

void ConsequenceWindow::Update()
{
    if (!m_currentlySaving)
        return;
    GameMaster* master = GameMaster::Instance();
    // A missing game master or save manager counts as a finished save, so the indicator cannot
    // hang when there is nothing left to ask.
    if (master == nullptr || !master->m_saveManager || !master->m_saveManager->IsProcessingSaveOperation())
        SaveFinished();
}

void ConsequenceWindow::Back()
{
    CWindowManager* windows = CWindowManager::Singleton();
    if (windows == nullptr)
        return;
    const CWindowManager::WindowSet& set = windows->CurrentSet();
    // The test runs before the decrement, so a set of three visits 2, 1, 0 and the unsigned index
    // never goes below zero in the body.
    for (size_t i = set.size(); i-- > 0;)
    {
        if (set[i].get() != this)
            continue;
        // Starts just under this window and stops at the nearest open one, so one window at most
        // receives the key. If none below is open, the key is dropped.
        for (size_t below = i; below-- > 0;)
            if (CWindow* window = set[below].get(); window != nullptr && windows->IsWindowOpen(window))
            {
                window->Back();
                return;
            }
        return;
    }
}

// ----------------------------------------------------------------------------------- resets

void ConsequenceWindow::ResetTopLeft()
{
    Show(m_majorChoice, false);
    Show(m_minorChoice, false);
    Show(m_newDialog, false);
    ShowWidget(m_majorChoiceMsg, false);
    ShowWidget(m_minorChoiceMsg, false);
    // Forgets the announced dialogue node along with the notice, so the same node can be announced
    // again after another top-left notice or a close.
    m_dialogUnlocked.clear();
}

void ConsequenceWindow::ResetBottomLeft()
{
    Show(m_saving, false);
    m_currentlySaving = false;
}

void ConsequenceWindow::ResetBottomRight()
{
    Show(m_noMap, false);
    m_mapNotAvailableShowing = false;
}

void ConsequenceWindow::ResetWindow()
{
    COverlayWindow::ResetWindow();
    ResetTopLeft();
    ResetBottomLeft();
    ResetBottomRight();
}

void ConsequenceWindow::_Close()
{
    // Resetting after the base close also drops the saving flag, so Update stops polling and a
    // later SaveStarted is accepted.
    COverlayWindow::_Close();
    ResetWindow();
}
