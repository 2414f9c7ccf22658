// The backtalk challenge's side of the dialogue window: bar, pips, hourglass, portraits and results.
#include <algorithm>
#include <cctype>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITweener.h"
#include "foundation/output/Output.h"
#include "foundation/util/CUtilFunctions.h"
#include "screens/BacktalkManager.h"
#include "screens/DialogWindow.h"
#include "ui/widgets/CTweenResetter.h"

using namespace QuorvEngine;

namespace {

// The test reads the node's own active flag, whatever the state of its parents, and a node already
// in the wanted state is left alone. A null reference is passed over, so callers hand in asset
// fields without testing them.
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

// A missing widget counts as hidden, and one under a hidden parent still counts as shown.
// UpdateBacktalk uses this to tell whether the countdown sprites, and with them the timer sound,
// have already been started.
template <class T>
bool Shown(const Ref<T>& widget)
{
    return widget && widget->entity() != nullptr && widget->entity()->activeSelf();
}

void SetValue(const Ref<UISlider>& slider, float value)
{
    if (slider && slider->value() != value)
        slider->SetValue(value);
}

// Set forward, rewound and stopped, every tween's node back at scale 1.
void RewindGroup(const Ref<CTweensResetter>& group, bool forward)
{
    if (!group)
        return;
    group->SetDirection(forward);
    group->ResetTweens(false);
    // The scale is set directly as well, so no node keeps the size its tween had reached when it
    // was stopped.
    for (const Ref<UITweener>& tween : group->m_tweens)
        if (tween && tween->entity() != nullptr)
            tween->entity()->transform()->SetLocalScale(Vector3::one);
}

void Restart(const Ref<CTweensResetter>& group)
{
    if (group)
        group->ResetTweens(true);
}

void Rewind(const Ref<CTweensResetter>& group)
{
    if (group)
        group->ResetTweens(false);
}

void SetFace(const Ref<UISprite>& sprite, std::string_view name)
{
    if (sprite && sprite->spriteName() != name)
        sprite->SetSpriteName(std::string(name));
}

void Relayout(const Ref<UITable>& table)
{
    if (!table)
        return;
    table->SetEnabled(true);
    table->Reposition();
}

std::string LowerCase(std::string text)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Shows the first count pips of a row, all emptied; warns when the row is short.
void SetupPips(const std::vector<Ref<UISlider>>& pips, int32_t count, const Ref<UITable>& table, const char* colour)
{
    for (size_t i = 0; i < pips.size(); ++i)
    {
        SetValue(pips[i], 0.0f);
        // The comparison is signed, so a count of zero or below hides the whole row.
        ShowWidget(pips[i], static_cast<int32_t>(i) < count);
    }
    // The layout follows the switching, so the table works with the pips that are now shown.
    Relayout(table);
    if (static_cast<int32_t>(pips.size()) < count)
        CommonTools::Output::WarningMsg("Backtalk UI does not handle " + std::to_string(count) + " " + colour + " points");
}

}  // namespace

void DialogWindow::AwakeBacktalk()
{
    for (const auto* groups : {&m_btGreenTweens, &m_btRedTweens})
        for (const Ref<CTweensResetter>& group : *groups)
            if (group)
            {
                // The pip groups are disabled and left in reverse until SetupBacktalk or
                // ResetBacktalk turns them forward again.
                group->SetEnabled(false);
                RewindGroup(group, false);
            }
    for (const auto* groups : {&m_resultTweens, &m_winResultTweens, &m_loseResultTweens})
        for (const Ref<CTweensResetter>& group : *groups)
            if (group)
            {
                group->SetEnabled(false);
                // Only the shared result groups are rewound at wake; the win and lose groups are
                // just disabled here and get their rewind in ResetBacktalk.
                if (groups == &m_resultTweens)
                    Rewind(group);
            }
    if (m_btTimerTween)
    {
        m_btTimerTween->SetEnabled(false);
        Rewind(m_btTimerTween);
    }
    if (m_btTimerSprites.empty() && m_btParent)
        CommonTools::Output::WarningMsg(WindowName() + ": the backtalk hourglass has no timer sprites");
}

void DialogWindow::OpenBacktalk()
{
    if (!m_btParent || !m_btParent->activeSelf())
        return;
    Relayout(m_btRedTable);
    Relayout(m_btGreenTable);
}

void DialogWindow::PlayCue(std::string_view cue)
{
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->Play(ZaltAudioManager::ZaltPlayParams(std::string(cue), "Global", nullptr, ZaltAudioManager::ePriorityLevel::High, 1.0f, 0, 1.0f,
                                                     false, "", 0.0f, "", "", nullptr),
                    0, 0.0f, false);
}

void DialogWindow::FreeTimerToken()
{
    // Clearing the pointer makes repeated calls harmless, which matters because UpdateBacktalk
    // calls this on every update without a running countdown.
    if (m_timerToken != nullptr)
        ZaltAudioManager::FreeToken(m_timerToken, m_timerTokenID);
    m_timerToken = nullptr;
}

void DialogWindow::SetupBacktalk()
{
    BacktalkManager* backtalk = Backtalk();
    if (backtalk == nullptr)
        return;
    // One point's share of the whole bar: 5 possible points give 0.2. The floor of 1 prevents a
    // division by zero when no points are possible.
    m_btV2PerItem = 1.0f / static_cast<float>(std::max(backtalk->PointsPossible(), 1));
    // The reset comes before any widget is switched on, so nothing it clears can undo the layout
    // built below.
    ResetWindow();
    Show(m_btParent, true);
    const int32_t version = BTVersion();
    // Version 1 shows only the bar. Versions 2 and 3 share the pips and hourglass set up in the
    // other branch and differ later, in UpdateBacktalk.
    if (version == 1)
    {
        ShowWidget(m_btGreenTable, false);
        ShowWidget(m_btRedTable, false);
        ShowWidget(m_btTimer, false);
        ShowWidget(m_backtalkBar, true);
    }
    else
    {
        SetFace(m_btTimerSprite, c_timerFG);
        if (m_btTimerSprite2)
            m_btTimerSprite2->SetAlpha(0.0f);
        if (m_btTimerSprite)
            m_btTimerSprite->SetAlpha(1.0f);
        SetValue(m_btTimer, 0.0f);
        ShowWidget(m_btTimer, true);
        ShowWidget(m_btTimerBG, true);
        ShowWidget(m_btGreenTable, true);
        ShowWidget(m_btRedTable, true);
        ShowWidget(m_backtalkBar, false);
        // The sprite name is built from the opponent's name, so "Marla" looks for "marla_icon".
        const std::string icon = LowerCase(backtalk->Opponent()) + "_icon";
        for (const Ref<UISprite>& portrait : m_btOpponentSprite)
            if (portrait)
            {
                CUtilFunctions::SetSprite(portrait.get(), icon, true);
                portrait->entity()->transform()->SetLocalScale(Vector3::one);
            }
        for (const Ref<UISprite>& portrait : m_btPlayerSprite)
            if (portrait)
                portrait->entity()->transform()->SetLocalScale(Vector3::one);
        // The winning point has no pip, because UpdatePoints shows it on the hourglass. With 5
        // possible and 3 required there are 2 green pips and 5 - 3 = 2 red ones; a third loss
        // would put the goal out of reach.
        m_greenPoints = backtalk->RequiredPoints() - 1;
        SetupPips(m_btGreenPoints, m_greenPoints, m_btGreenTable, "green");
        m_redPoints = backtalk->PointsPossible() - backtalk->RequiredPoints();
        SetupPips(m_btRedPoints, m_redPoints, m_btRedTable, "red");
        for (const auto* groups : {&m_btGreenTweens, &m_btRedTweens})
            for (const Ref<CTweensResetter>& group : *groups)
                if (group)
                    group->SetDirection(true);
    }
    UpdateBacktalk();
}

// Brings the progress display up to date with the manager and does nothing outside a challenge.
// Each version has its own path: the bar's percentage, partly filled green pips, or the countdown.
void DialogWindow::UpdateBacktalk()
{
    BacktalkManager* backtalk = Backtalk();
    if (backtalk == nullptr || !backtalk->InBacktalk())
        return;
    const int32_t version = BTVersion();
    if (version == 1)
    {
        SetValue(m_backtalkBar, backtalk->CurrentPercent());
        return;
    }
    if (version == 2)
    {
        // Each pip covers one share of the percentage. With a share of 0.2 and 0.5 reached, pips 0
        // and 1 clamp to 1 and pip 2 gets (0.5 - 0.4) / 0.2 = 0.5. Pips beyond the current point
        // are not touched.
        for (int32_t i = 0; i < static_cast<int32_t>(m_btGreenPoints.size()) && i <= backtalk->m_points; ++i)
            SetValue(m_btGreenPoints[static_cast<size_t>(i)],
                     std::clamp((backtalk->CurrentPercent() - m_btV2PerItem * static_cast<float>(i)) / m_btV2PerItem, 0.0f, 1.0f));
        return;
    }
    // The hourglass face doubles as the state: once a result icon has replaced it, the countdown
    // no longer writes to the slider.
    const bool timerFace = m_btTimerSprite && m_btTimerSprite->spriteName() == c_timerFG;
    if (timerFace && backtalk->m_pointsTimer.Running())
    {
        // The display runs out one grace period before the real timer. A timer set to 4.25 counts
        // over 4 seconds, so after 1 second the value is 0.75. A timer no longer than the grace
        // period shows 0.
        const float duration = backtalk->m_pointsTimer.TimeSet() - c_choiceGracePeriod;
        const float value = std::clamp(duration > 0.0f ? 1.0f - backtalk->m_pointsTimer.TimeElapsed() / duration : 0.0f, 0.0f, 1.0f);
        SetValue(m_btTimer, value);
        for (const Ref<UISprite>& sprite : m_btTimerSprites)
        {
            if (!sprite)
                continue;
            // The sound starts only as a sprite goes from hidden to shown, so later updates of the
            // same countdown do not restart it.
            if (!Shown(sprite))
            {
                ShowWidget(sprite, true);
                if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
                    m_timerTokenID = audio->PlaySound(ZaltAudioManager::ZaltPlayParams("BTTimer", "Global", nullptr, ZaltAudioManager::ePriorityLevel::High,
                                                                                       1.0f, 0, 1.0f, false, "", 0.0f, "", "", nullptr),
                                                      m_timerToken, m_timerTokenID, 0, 0.0f, false);
            }
            if (sprite->fillAmount() != value)
                sprite->SetFillAmount(value);
        }
        return;
    }
    // Without a running countdown the slider is empty under the hourglass face and stays full
    // under a result icon.
    SetValue(m_btTimer, timerFace ? 0.0f : 1.0f);
    if (!m_btTimerSprites.empty() && Shown(m_btTimerSprites.front()))
        for (const Ref<UISprite>& sprite : m_btTimerSprites)
            ShowWidget(sprite, false);
    FreeTimerToken();
}

// Matches the green pips to the points won and plays the winning result when the goal is met.
void DialogWindow::UpdatePoints(int32_t points)
{
    BacktalkManager* backtalk = Backtalk();
    if (backtalk == nullptr)
        return;
    for (int32_t i = 0; i < m_greenPoints && i < static_cast<int32_t>(m_btGreenPoints.size()); ++i)
    {
        const Ref<UISlider>& pip = m_btGreenPoints[static_cast<size_t>(i)];
        if (!pip)
            continue;
        // Pips that are already full are skipped: going from 1 point to 2 fills only pip 1 and
        // plays one cue. A falling score empties pips silently.
        if (i < points && pip->value() < 1.0f)
        {
            pip->SetValue(1.0f);
            if (static_cast<size_t>(i) < m_btGreenTweens.size() && m_btGreenTweens[static_cast<size_t>(i)])
            {
                m_btGreenTweens[static_cast<size_t>(i)]->SetDirection(true);
                Restart(m_btGreenTweens[static_cast<size_t>(i)]);
            }
            PlayCue("Check");
        }
        else if (i >= points && pip->value() > 0.0f)
            pip->SetValue(0.0f);
    }
    // Only an exact match plays the result, so a total past the goal does not start it again.
    if (points != backtalk->RequiredPoints())
        return;
    SetValue(m_btTimer, 1.0f);
    SetFace(m_btTimerSprite, c_goalWonFG);
    SetFace(m_btTimerSprite2, c_goalWonFG);
    Restart(m_btTimerTween);
    ShowWidget(m_btTimerBG, false);
    for (const auto* groups : {&m_resultTweens, &m_winResultTweens})
        for (const Ref<CTweensResetter>& group : *groups)
            Restart(group);
    PlayCue("Check");
}

void DialogWindow::UpdatePointsLost(int32_t pointsLost)
{
    BacktalkManager* backtalk = Backtalk();
    if (backtalk == nullptr)
        return;
    for (int32_t i = 0; i < static_cast<int32_t>(m_btRedPoints.size()); ++i)
    {
        const Ref<UISlider>& pip = m_btRedPoints[static_cast<size_t>(i)];
        // Red pips fill from the high end: with two of them, the first loss fills pip 1 and the
        // second pip 0. They are emptied only by a new setup or a reset.
        if (!pip || i < m_redPoints - pointsLost || pip->value() >= 1.0f)
            continue;
        pip->SetValue(1.0f);
        if (static_cast<size_t>(i) < m_btRedTweens.size() && m_btRedTweens[static_cast<size_t>(i)])
        {
            m_btRedTweens[static_cast<size_t>(i)]->SetDirection(true);
            Restart(m_btRedTweens[static_cast<size_t>(i)]);
        }
        PlayCue("X");
    }
    // This is the first loss that makes the goal unreachable: with 5 possible and 3 required it is
    // the third, since only 2 points are then left to win.
    if (pointsLost != backtalk->PointsPossible() - backtalk->RequiredPoints() + 1)
        return;
    SetValue(m_btTimer, 1.0f);
    const std::string icon = LowerCase(backtalk->Opponent()) + "_icon";
    SetFace(m_btTimerSprite, icon);
    SetFace(m_btTimerSprite2, icon);
    for (const Ref<UISprite>& sprite : m_btTimerSprites)
        ShowWidget(sprite, false);
    Restart(m_btTimerTween);
    ShowWidget(m_btTimerBG, false);
    for (const auto* groups : {&m_resultTweens, &m_loseResultTweens})
        for (const Ref<CTweensResetter>& group : *groups)
            Restart(group);
    PlayCue("X");
}

void DialogWindow::SetBTTarget(float choiceValue)
{
    // Only the sign of the value matters: green above zero, red below, white at zero. Version 2
    // keeps its bar untouched.
    if (BTVersion() == 2 || !m_backtalkBar || !m_backtalkBar->foregroundWidget)
        return;
    const Color colour = choiceValue > 0.0f ? Color(0.0f, 1.0f, 0.0f, 1.0f) : (choiceValue < 0.0f ? Color(1.0f, 0.0f, 0.0f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 1.0f));
    if (m_backtalkBar->foregroundWidget->color() != colour)
        m_backtalkBar->foregroundWidget->SetColor(colour);
}

void DialogWindow::BacktalkEnded(bool waitToClose)
{
    if (waitToClose)
    {
        StartCoroutine(CR_WaitToClose());
        return;
    }
    ShowWidget(m_choiceUI, false);
    // Another challenge may have begun during the delay, and its widgets must then stay visible.
    if (!InBacktalk())
        Show(m_btParent, false);
}

// Holds the window open for eight seconds, then comes back to BacktalkEnded with false, which
// takes the immediate branch and so starts no second wait.
Routine DialogWindow::CR_WaitToClose()
{
    m_waitingToClose = true;
    co_await WaitForSeconds{8.0f};
    m_waitingToClose = false;
    BacktalkEnded(false);
}

void DialogWindow::ResetBacktalk()
{
    Show(m_btParent, false);
    SetValue(m_backtalkBar, 0.0f);
    ShowWidget(m_backtalkBar, false);
    SetBTTarget(0.0f);
    for (const auto* pips : {&m_btGreenPoints, &m_btRedPoints})
        for (const Ref<UISlider>& pip : *pips)
            SetValue(pip, 0.0f);
    SetValue(m_btTimer, 0.0f);
    ShowWidget(m_btTimerBG, false);
    ShowWidget(m_btGreenTable, false);
    ShowWidget(m_btRedTable, false);
    // The pip groups are turned forward and their nodes rescaled, while the result groups below
    // are only rewound.
    for (const auto* groups : {&m_btGreenTweens, &m_btRedTweens})
        for (const Ref<CTweensResetter>& group : *groups)
            RewindGroup(group, true);
    for (const auto* groups : {&m_resultTweens, &m_winResultTweens, &m_loseResultTweens})
        for (const Ref<CTweensResetter>& group : *groups)
            Rewind(group);
    Rewind(m_btTimerTween);
}
